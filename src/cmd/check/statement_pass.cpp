/*
 * Records one statement of a command definition in the shared DefinitionBuilder. check_statement
 * picks a step by name: CMD fills the command's own fields, PARM appends a parameter, ELEM and
 * QUAL build labelled groups, and DEP and PMTCTL go to their own checkers. Statements must arrive
 * in source order, because cmd_seen and the last group decide how the next one is treated.
 * Problems are filed with the statement's line and don't stop the work. Labels named by parameter
 * types are not followed here; that is left to resolve_type_labels, which needs the collected
 * groups.
 */
#include "cmd/check/statement_pass.hpp"

#include <algorithm>

#include "cmd/check/dep_pmtctl.hpp"
#include "cmd/check/parm_keywords.hpp"
#include "cmd/check/value_forms.hpp"
#include "cmd/rules/rule_registry.hpp"
#include "support/unsigned_number.hpp"

namespace cmd {

namespace {

using cmdlex::cmd_render_token;
using cmdlex::Token;
using cmdlex::TokenList;

struct BitWord {
  std::string_view word;
  std::uint16_t bits;
};

// Words are matched exactly against these tables, and *ALL stands for a whole mask instead of one
// bit.
constexpr BitWord kModeBits[] = {{"*ALL", kModeAll}, {"*PROD", 0x1}, {"*DEBUG", 0x2}, {"*SERVICE", 0x4}};
constexpr BitWord kAllowBits[] = {{"*ALL", kAllowAll}, {"*BATCH", 0x1}, {"*INTERACT", 0x2}, {"*BPGM", 0x4},
                                  {"*IPGM", 0x8},      {"*BREXX", 0x10}, {"*IREXX", 0x20},   {"*EXEC", 0x40},
                                  {"*BMOD", 0x80},     {"*IMOD", 0x100}};

void report(DefinitionBuilder& b, const cmdlex::CmdStatement& s, RuleId rule,
            std::initializer_list<std::string_view> details = {}) {
  b.push_line_diagnostic(rule_message(rule, details), s.line);
}

// The union of the bits of the values' words; each other value is "value-bad".
template <std::size_t N>
std::uint16_t bit_set(DefinitionBuilder& b, const cmdlex::CmdStatement& s, const cmdlex::CmdParam& param,
                      const BitWord (&words)[N]) {
  // Bits are combined with OR, so a repeated word changes nothing: MODE(*PROD *DEBUG) gives 0x1 |
  // 0x2 = 0x3. If no word is known the result is 0, and the caller stores that over the earlier
  // value.
  std::uint16_t bits = 0;
  for (const Token& t : param.values) {
    std::string text = cmd_render_token(t);
    bool known = false;
    for (const BitWord& w : words)
      if (w.word == text) {
        bits |= w.bits;
        known = true;
      }
    if (!known) report(b, s, RuleId::ValueBad, {param.keyword, text});
  }
  return bits;
}

// A single text that means "none" under the word, else the value; no single text is none too.
std::optional<std::string> text_unless(const std::optional<std::string>& single, std::string_view none_word) {
  if (!single || *single == none_word) return std::nullopt;
  return single;
}

// A single value among the words; anything else is "value-bad".
void check_choice(DefinitionBuilder& b, const cmdlex::CmdStatement& s, const cmdlex::CmdParam& param,
                  std::initializer_list<std::string_view> words) {
  std::optional<std::string> single = single_text(param.values);
  if (single && std::find(words.begin(), words.end(), *single) != words.end()) return;
  report(b, s, RuleId::ValueBad, {param.keyword, cmdlex::cmd_render_tokens(param.values)});
}

// Like text_unless, but the value is also split into object and library by qualified_value.
std::optional<QualifiedName> name_unless(const std::optional<std::string>& single, std::string_view none_word) {
  if (!single || *single == none_word) return std::nullopt;
  return qualified_value(*single);
}

void cmd_keyword(DefinitionBuilder& b, const cmdlex::CmdStatement& s, const cmdlex::CmdParam& param) {
  CommandDefinition& d = b.definition;
  const std::string& k = param.keyword;
  // Empty unless there is exactly one value. Most branches then store "none" without a diagnostic,
  // while MSGF keeps what it had and MAXPOS reports it.
  std::optional<std::string> single = single_text(param.values);
  if (k == "TEXT") {
    d.text = description_text(param.values);
  } else if (k == "PROMPT") {
    d.prompt = description_text(param.values);
  } else if (k == "MODE") {
    // The single mode bits end at 0x4 and fit eight bits; the ALLOW bits reach 0x100, so that
    // field must stay wider.
    d.mode = static_cast<std::uint8_t>(bit_set(b, s, param, kModeBits));
  } else if (k == "ALLOW") {
    d.allow = bit_set(b, s, param, kAllowBits);
  } else if (k == "MSGF") {
    if (single) d.msgf = qualified_value(*single);
  } else if (k == "HLPID") {
    d.hlpid = text_unless(single, "*NONE");
  } else if (k == "MAXPOS") {
    // Three outcomes are kept apart: no single value is "value-bad", *NONE and *NOMAX remove the
    // limit, and a number is read with 99 as its upper bound, which also makes the narrowing to
    // eight bits fit.
    if (!single) report(b, s, RuleId::ValueBad, {k, ""});
    else if (*single == "*NONE" || *single == "*NOMAX") d.maxpos.reset();
    else if (auto n = support::read_unsigned(*single, 99)) d.maxpos = static_cast<std::uint8_t>(*n);
    else report(b, s, RuleId::MaxposValue, {*single});
  } else if (k == "PRDLIB") {
    d.prdlib = text_unless(single, "*NONE");
  } else if (k == "CURLIB") {
    d.curlib = text_unless(single, "*NOCHG");
  } else if (k == "VLDCKR") {
    d.vldckr = name_unless(single, "*NONE");
  } else if (k == "PMTFILE") {
    // The file, alone or followed by how it is read (*STATIC or *DYNAMIC); only the file is kept.
    const TokenList& v = param.values;
    // Two values count only if the second is a known reading word; otherwise single is used, which
    // is empty for two values, so no file is kept.
    bool with_reading = v.size() == 2 && (is_word(v[1], "*STATIC") || is_word(v[1], "*DYNAMIC"));
    d.pmtfile = name_unless(with_reading ? std::optional<std::string>(cmd_render_token(v[0])) : single, {});
  } else if (k == "THDSAFE") {
    // Reset first, so *NO, several values and an unknown word all end as 0; only the unknown word
    // is reported.
    d.thdsafe = 0;
    if (single == "*COND") d.thdsafe = 1;
    else if (single == "*YES") d.thdsafe = 2;
    else if (single && *single != "*NO") report(b, s, RuleId::ValueBad, {k, *single});
  } else if (k == "PMTOVRPGM") {
    d.pmtovrpgm = name_unless(single, {});
  } else if (k == "HLPPNLGRP") {
    d.hlppnlgrp = name_unless(single, "*NONE");
  } else if (k == "ALWLMTUSR") {
    // Checked for a valid word, but the value is not stored in the definition.
    check_choice(b, s, param, {"*YES", "*NO"});
  } else if (k == "MLTTHDACN") {
    check_choice(b, s, param, {"*SYSVAL", "*RUN", "*MSG", "*NORUN"});
  } else if (k == "AUT") {
    // A public authority, or the name of an authorization list.
    const auto* list = param.values.size() == 1 ? param.values[0].as<cmdlex::Word>() : nullptr;
    // A word without a leading asterisk is taken as a list name and passes unchecked.
    if (!list || list->text.starts_with('*'))
      check_choice(b, s, param, {"*LIBCRTAUT", "*CHANGE", "*ALL", "*USE", "*EXCLUDE"});
  } else if (k == "HLPSHELF" || k == "HLPSCHIDX" || k == "EXECBATCH" || k == "PRDLIB2") {
    // accepted; nothing of them is kept
  } else {
    report(b, s, RuleId::KeywordUnknown, {k, "CMD"});
  }
}

void cmd_step(DefinitionBuilder& b, const cmdlex::CmdStatement& s) {
  // Parameters and groups are tested as well as cmd_seen because an ELEM or QUAL group can come
  // first without setting the flag. The keywords of a misplaced or second CMD are still applied,
  // over the earlier values.
  if (b.cmd_seen || !b.definition.parms.empty() || !b.groups.empty()) report(b, s, RuleId::CmdFirst);
  b.cmd_seen = true;
  for (const cmdlex::CmdParam& param : s.params) cmd_keyword(b, s, param);
}

void parm_step(DefinitionBuilder& b, const cmdlex::CmdStatement& s) {
  if (!b.cmd_seen) {
    report(b, s, RuleId::CmdFirst);
    // Setting the flag limits the complaint to the first PARM; a CMD that comes later is still
    // reported by cmd_step.
    b.cmd_seen = true;
  }
  b.definition.parms.push_back(check_parm_keywords(b, s, ParmMode::Parm));
}

void element_step(DefinitionBuilder& b, const cmdlex::CmdStatement& s) {
  // The keywords are checked before the grouping, so their diagnostics come ahead of
  // "group-orphan" or "label-dup", and they are filed even if the record is then dropped.
  ParmDefinition p = check_parm_keywords(b, s, ParmMode::Element);
  bool is_qual = s.name == "QUAL";
  if (!s.label) {
    // Without a label the statement joins the last group, provided both are ELEM or both are QUAL.
    // An unlabelled ELEM after a QUAL group is an orphan and its record is discarded.
    if (!b.groups.empty() && b.groups.back().is_qual == is_qual) b.groups.back().members.push_back(std::move(p));
    else report(b, s, RuleId::GroupOrphan, {s.name});
    return;
  }
  const std::string& label = *s.label;
  // Group and PMTCTL labels share one set of names. A duplicate is reported but still opens its
  // own group, so the unlabelled statements after it have a place to go; on lookup the later group
  // wins.
  if (b.group_labels.contains(label) || b.pmtctl_labels.contains(label)) report(b, s, RuleId::LabelDup, {label});
  b.group_labels.insert(label);
  LabelGroup group{label, {}, s.line, is_qual};
  group.members.push_back(std::move(p));
  b.groups.push_back(std::move(group));
}

} // namespace

std::string description_text(const TokenList& values) {
  if (values.size() == 1) {
    // Only bare words mean "no text"; a quoted '*NONE' reaches the next test and keeps its text.
    if (is_word(values[0], "*NONE") || is_word(values[0], "*BLANK")) return {};
    if (const auto* quoted = values[0].as<cmdlex::Quoted>()) return quoted->text;
  }
  return cmdlex::cmd_render_tokens(values);
}

// Names are compared exactly, so one in another case or spelling ends as "statement-unknown" and
// changes nothing else in the builder.
void check_statement(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement) {
  const std::string& name = statement.name;
  if (name == "PMTCTL") check_pmtctl(builder, statement);
  else if (name == "PARM") parm_step(builder, statement);
  else if (name == "ELEM" || name == "QUAL") element_step(builder, statement);
  else if (name == "CMD") cmd_step(builder, statement);
  else if (name == "DEP") check_dep(builder, statement);
  else report(builder, statement, RuleId::StatementUnknown, {name});
}

} // namespace cmd
