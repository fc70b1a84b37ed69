/*
 * Reads DEP and PMTCTL statements into entries of the definition under construction. The small
 * parsers return nothing for a form they do not accept, and check_dep and check_pmtctl turn that
 * into a message on the statement's line and go on with the next value. Whether the named
 * parameters exist is left to the later check of the whole definition, when all keywords are
 * known. PMTCTL statements must arrive in source order, because one without a label takes its
 * label from the builder, where the previous one left it.
 */
#include "cmd/check/dep_pmtctl.hpp"

#include "cmd/check/value_forms.hpp"
#include "cmd/rules/rule_registry.hpp"
#include "support/unsigned_number.hpp"

namespace cmd {

namespace {

using cmdlex::cmd_render_token;
using cmdlex::cmd_render_tokens;
using cmdlex::Token;
using cmdlex::TokenList;

// A parameter named alone: &K, or the keyword K itself, as in DEP CTL(FROMWHS) PARM((TOWHS)).
std::optional<DepTerm> keyword_term(const Token& value) {
  if (const auto* variable = value.as<cmdlex::Variable>()) return DepTerm{variable->name, std::nullopt};
  if (const auto* word = value.as<cmdlex::Word>(); word && is_keyword_name(word->text))
    return DepTerm{word->text, std::nullopt};
  return std::nullopt;
}

// Takes one item as a parameter named alone and three as a relation: &K *EQ X gives K with the
// relation's code and the text X. In a relation the parameter must be written as a variable; a
// bare keyword is accepted only when it stands alone.
std::optional<DepTerm> term_of_items(const TokenList& items) {
  if (items.size() == 1) return keyword_term(items[0]);
  const auto* variable = items.empty() ? nullptr : items[0].as<cmdlex::Variable>();
  if (!variable) return std::nullopt;
  if (items.size() != 3) return std::nullopt;
  auto code = cmdlex::cmd_relation_code(cmd_render_token(items[1]));
  if (!code) return std::nullopt;
  return DepTerm{variable->name, DepRelation{*code, cmd_render_token(items[2])}};
}

std::optional<NbrTrue> relation_count(const Token& op, const Token& number) {
  const auto* n = number.as<cmdlex::Number>();
  if (!n) return std::nullopt;
  auto code = cmdlex::cmd_relation_code(cmd_render_token(op));
  // The bound of 0xFFFF lets the count fit the 16-bit field it is cast to.
  auto count = support::read_unsigned(n->text, 0xFFFF);
  if (!code || !count) return std::nullopt;
  return NbrTrue{NbrTrue::kRelation, *code, static_cast<std::uint16_t>(*count)};
}

void report(DefinitionBuilder& b, const cmdlex::CmdStatement& s, RuleId rule,
            std::initializer_list<std::string_view> details) {
  b.push_line_diagnostic(rule_message(rule, details), s.line);
}

// The PMTCTL COND condition of one value, or none.
std::optional<PmtctlCondition> condition(const Token& value) {
  // The two special words carry code 0 and the word itself as the value. They are accepted bare or
  // alone in parentheses, with the same result.
  auto special = [](const Token& t) -> std::optional<PmtctlCondition> {
    if (is_word(t, "*SPCFD") || is_word(t, "*UNSPCFD")) return PmtctlCondition{0, t.as<cmdlex::Word>()->text};
    return std::nullopt;
  };
  if (auto c = special(value)) return c;
  const auto* group = value.as<cmdlex::Group>();
  if (!group) return std::nullopt;
  if (group->items.size() == 1) return special(group->items[0]);
  // A relation here has two items, not three as in DEP, because the parameter it tests is named by
  // the statement's CTL.
  if (group->items.size() != 2) return std::nullopt;
  auto code = cmdlex::cmd_relation_code(cmd_render_token(group->items[0]));
  if (!code) return std::nullopt;
  return PmtctlCondition{*code, cmd_render_token(group->items[1])};
}

} // namespace

std::optional<DepTerm> parse_dep_term(const Token& value) {
  if (const auto* group = value.as<cmdlex::Group>()) return term_of_items(group->items);
  return keyword_term(value);
}

std::optional<NbrTrue> parse_nbrtrue(const TokenList& values) {
  if (values.size() == 1) {
    if (is_word(values[0], "*ALL")) return NbrTrue{NbrTrue::kAll, 0, 0};
    if (is_word(values[0], "*NONE")) return NbrTrue{NbrTrue::kNone, 0, 0};
    const auto* group = values[0].as<cmdlex::Group>();
    // The relation may come as one group of two items or, below, as two separate values; both give
    // the same result.
    if (group && group->items.size() == 2) return relation_count(group->items[0], group->items[1]);
    return std::nullopt;
  }
  if (values.size() == 2) return relation_count(values[0], values[1]);
  return std::nullopt;
}

void check_dep(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement) {
  DepDefinition dep;
  dep.line = statement.line;
  for (const cmdlex::CmdParam& param : statement.params) {
    const TokenList& v = param.values;
    auto value_bad = [&](std::string_view text) { report(builder, statement, RuleId::ValueBad, {param.keyword, text}); };
    if (param.keyword == "CTL") {
      if (v.size() == 1 && is_word(v[0], "*ALWAYS")) {
        // *ALWAYS is stored as no controlling term, and it also clears one set by an earlier CTL
        // of the same statement.
        dep.ctl.reset();
      } else if (v.size() == 1) {
        if (auto term = parse_dep_term(v[0])) dep.ctl = std::move(*term);
        else value_bad(cmd_render_token(v[0]));
      } else if (auto term = v.size() == 3 ? term_of_items(v) : std::nullopt) {
        dep.ctl = std::move(*term);
      } else {
        value_bad(cmd_render_tokens(v));
      }
    } else if (param.keyword == "PARM") {
      // Each value is judged alone: a refused one gives its message and the others are still
      // added.
      for (const Token& t : v) {
        if (auto term = parse_dep_term(t)) dep.parms.push_back(std::move(*term));
        else value_bad(cmd_render_token(t));
      }
    } else if (param.keyword == "MSGID") {
      dep.msgid = single_text(v);
    } else if (param.keyword == "NBRTRUE") {
      if (auto n = parse_nbrtrue(v)) dep.nbrtrue = *n;
      else value_bad(cmd_render_tokens(v));
    } else {
      report(builder, statement, RuleId::KeywordUnknown, {param.keyword, "DEP"});
    }
  }
  builder.definition.deps.push_back(std::move(dep));
}

void check_pmtctl(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement) {
  PmtctlDefinition pmtctl;
  pmtctl.line = statement.line;
  if (statement.label) {
    const std::string& label = *statement.label;
    // Labels are shared with the ELEM and QUAL groups, so a name used there is a duplicate here
    // too. Repeating a PMTCTL label on a later statement is also reported; further statements of a
    // group leave the label out.
    if (builder.group_labels.contains(label) || builder.pmtctl_labels.contains(label))
      report(builder, statement, RuleId::LabelDup, {label});
    pmtctl.label = label;
  } else if (!builder.pmtctl_label) {
    report(builder, statement, RuleId::GroupOrphan, {"PMTCTL"});
  } else {
    pmtctl.label = *builder.pmtctl_label;
  }
  for (const cmdlex::CmdParam& param : statement.params) {
    const TokenList& v = param.values;
    auto value_bad = [&](std::string_view text) { report(builder, statement, RuleId::ValueBad, {param.keyword, text}); };
    if (param.keyword == "CTL") {
      // A CTL that yields no single text leaves the name empty without a message here; check_whole
      // later looks the name up among the parameter keywords.
      pmtctl.ctl = single_text(v).value_or(std::string());
    } else if (param.keyword == "COND") {
      for (const Token& t : v) {
        if (auto c = condition(t)) pmtctl.conds.push_back(std::move(*c));
        else value_bad(cmd_render_token(t));
      }
    } else if (param.keyword == "LGLREL") {
      // An absent text equals neither word and so falls through to the message.
      auto single = single_text(v);
      if (single == "*AND") pmtctl.lglrel = 0;
      else if (single == "*OR") pmtctl.lglrel = 1;
      else {
        value_bad(cmd_render_tokens(v));
        // The value 2 stands for no relation, which check_whole demands of the first PMTCTL of
        // each label. Setting it discards what an earlier LGLREL of this statement stored.
        pmtctl.lglrel = 2;
      }
    } else if (param.keyword == "NBRTRUE") {
      if (auto n = parse_nbrtrue(v)) pmtctl.nbrtrue = *n;
      else value_bad(cmd_render_tokens(v));
    } else {
      report(builder, statement, RuleId::KeywordUnknown, {param.keyword, "PMTCTL"});
    }
  }
  // Both uses of the label must come before the entry is moved away below. After a statement
  // reported as an orphan the builder holds a label too, so the unlabelled ones that follow are
  // not reported again.
  builder.pmtctl_label = pmtctl.label;
  builder.pmtctl_labels.insert(pmtctl.label);
  builder.definition.pmtctls.push_back(std::move(pmtctl));
}

} // namespace cmd
