#include "cmd/check/check_definition.hpp"

#include <string>
#include <unordered_set>
#include <utility>

#include "cmd-lex/ascii.hpp"
#include "cmd-lex/lines.hpp"
#include "cmd-lex/statement.hpp"
#include "cmd/check/attrs.hpp"
#include "cmd/check/statement_pass.hpp"
#include "cmd/check/type_labels.hpp"
#include "cmd/check/value_forms.hpp"
#include "cmd/rules/rule_registry.hpp"

namespace cmd {

namespace {

using cmdlex::CmdStatement;

void add_with_line(std::vector<CmdMessage>& out, CmdMessage message, std::uint64_t line) {
  out.push_back(with_line_prefix(std::move(message), line));
}

// The keywords that a statement's leading values take by position, in order, as the command
// prompter writes them: PARM KWD TYPE LEN, ELEM and QUAL TYPE LEN.
std::span<const std::string_view> positional_keywords(std::string_view statement) {
  static constexpr std::string_view kParm[] = {"KWD", "TYPE", "LEN"};
  static constexpr std::string_view kElement[] = {"TYPE", "LEN"};
  if (statement == "PARM") return kParm;
  if (statement == "ELEM" || statement == "QUAL") return kElement;
  return {};
}

// Stage 3.
std::vector<CmdMessage> check_whole(const CommandDefinition& d) {
  std::vector<CmdMessage> out;
  auto report = [&](RuleId rule, std::initializer_list<std::string_view> details = {}) {
    out.push_back(rule_message(rule, details));
  };
  // A message about one statement is placed on it.
  auto report_at = [&](std::uint64_t line, RuleId rule, std::initializer_list<std::string_view> details) {
    add_with_line(out, rule_message(rule, details), line);
  };
  if (d.parms.size() > 99) report(RuleId::TooManyParms);
  if (d.maxpos && d.parms.size() < *d.maxpos) report(RuleId::MaxposOver, {std::to_string(*d.maxpos)});

  std::unordered_set<std::string_view> pmtctl_labels;
  for (const PmtctlDefinition& p : d.pmtctls) pmtctl_labels.insert(p.label);
  std::unordered_set<std::string_view> all_keywords;
  for (const ParmDefinition& p : d.parms) all_keywords.insert(p.kwd);

  std::unordered_set<std::string_view> seen;
  // The statements of an ELEM or QUAL group are checked for every parameter that uses the group,
  // and for every place where a group names them, so one fault of such a statement would be told
  // once per use, each time naming another parameter: its statement keeps the first message of
  // each identifier. The parameter's own statement is checked once and keeps all of its messages.
  ToldMessages member_messages;
  bool other_met = false;
  for (const ParmDefinition& p : d.parms) {
    const std::string& k = p.kwd;
    if (!is_keyword_name(k)) report_at(p.line, RuleId::KwdBad, {k});
    else if (!seen.insert(k).second) report_at(p.line, RuleId::KwdDup, {k});
    if (p.keyparm && other_met) report_at(p.line, RuleId::KeyparmOrder, {k});
    if (!p.keyparm || other_met) other_met = true;
    check_attrs(p, k, 1, pmtctl_labels, member_messages, out);
  }
  for (const DepDefinition& dep : d.deps) {
    auto check_name = [&](const std::string& name) {
      if (!all_keywords.contains(name)) report_at(dep.line, RuleId::DepKwd, {name});
    };
    if (dep.ctl) check_name(dep.ctl->keyword);
    for (const DepTerm& t : dep.parms) check_name(t.keyword);
    if (dep.nbrtrue.kind == NbrTrue::kRelation && dep.nbrtrue.count > dep.parms.size())
      report_at(dep.line, RuleId::DepNbrtrue, {std::to_string(dep.nbrtrue.count)});
  }
  std::unordered_set<std::string_view> labels_met;
  for (const PmtctlDefinition& p : d.pmtctls) {
    if (!all_keywords.contains(p.ctl)) report_at(p.line, RuleId::PmtctlCtl, {p.ctl});
    if (labels_met.insert(p.label).second && p.lglrel != 2) report_at(p.line, RuleId::LglrelFirst, {p.label});
  }
  return out;
}

} // namespace

StatementReading cmd_read_statements(std::string_view source) {
  std::vector<std::string_view> records = cmdlex::cmd_split_records(source);
  cmdlex::JoinedLines joined = cmdlex::cmd_join_lines(records);
  StatementReading out;
  for (const cmdlex::LogicalLine& line : joined.lines) {
    // A statement that a comment never closed has lost its end: the comment's message says it.
    // Asked only of a statement that fails.
    auto cut = [&] { return cmdlex::cmd_cut_by_comment(joined, line); };
    auto head = cmdlex::cmd_parse_line(line.text);
    if (!head) {
      if (!cut())
        for (CmdMessage& m : head.error().messages) add_with_line(out.messages, std::move(m), line.first);
      continue;
    }
    CmdStatement statement{head->name, {}, head->label, line.first};
    std::span<const std::string_view> places = positional_keywords(statement.name);
    bool keyword_met = false;
    for (cmdlex::Token& token : head->rest) {
      if (auto* keyword = token.as<cmdlex::Keyword>()) {
        keyword_met = true;
        statement.params.push_back(cmdlex::CmdParam{std::move(keyword->name), std::move(keyword->value), false});
      } else if (!keyword_met && statement.params.size() < places.size()) {
        // A value by position: a parenthesised one gives its elements, as LEN (5 0) does.
        cmdlex::TokenList values;
        if (auto* group = token.as<cmdlex::Group>()) values = std::move(group->items);
        else values.push_back(std::move(token));
        statement.params.push_back(
            cmdlex::CmdParam{std::string(places[statement.params.size()]), std::move(values), true});
      } else if (!cut()) {
        add_with_line(out.messages, rule_message(RuleId::ValueBad, {statement.name, cmdlex::cmd_render_token(token)}),
                      line.first);
      }
    }
    out.statements.push_back(std::move(statement));
    out.records.emplace_back(line.first, line.last);
  }
  for (cmdlex::JoinDiagnostic& d : joined.diagnostics) add_with_line(out.messages, std::move(d.message), d.record);
  return out;
}

std::expected<CommandDefinition, std::vector<CmdMessage>> cmd_check_definition(std::string_view name,
                                                                                std::string_view source) {
  return cmd_check_statements(name, cmd_read_statements(source));
}

std::expected<CommandDefinition, std::vector<CmdMessage>> cmd_check_statements(std::string_view name,
                                                                                const StatementReading& reading) {
  // A line with a value written without keyword gives a message here, so when the stage has none
  // every statement kept all its tokens.
  if (!reading.messages.empty()) return std::unexpected(reading.messages);

  DefinitionBuilder builder;
  builder.definition.name = cmdlex::ascii_upper(name);
  for (const CmdStatement& s : reading.statements) check_statement(builder, s);
  if (!builder.cmd_seen) builder.diagnostics.push_back(rule_message(RuleId::CmdMissing));
  resolve_type_labels(builder.definition.parms, builder.groups, builder.pmtctl_labels, builder.diagnostics);
  if (!builder.diagnostics.empty()) return std::unexpected(std::move(builder.diagnostics));

  std::vector<CmdMessage> whole = check_whole(builder.definition);
  if (!whole.empty()) return std::unexpected(std::move(whole));
  return std::move(builder.definition);
}

} // namespace cmd
