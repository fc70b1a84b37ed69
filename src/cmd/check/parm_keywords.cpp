/*
 * Turns the keywords of one PARM, ELEM or QUAL statement into a ParmDefinition.
 * check_parm_keywords starts from a default record, wraps the current keyword in a KeywordCheck
 * and looks up its handler by name in a static table. The handler reads the raw tokens, the single
 * text or the joined text, whichever suits its form, and writes into the record that the whole
 * loop shares. Values that don't fit become diagnostics on the builder, and the loop goes on with
 * the next keyword. Whether a parameter has a name is judged after the loop, because KWD may stand
 * anywhere in the statement.
 */
#include "cmd/check/parm_keywords.hpp"

#include <algorithm>
#include <unordered_map>

#include "cmd/check/value_forms.hpp"
#include "cmd/rules/rule_registry.hpp"
#include "support/unsigned_number.hpp"

namespace cmd {

namespace {

using cmdlex::Token;
using cmdlex::TokenList;

// The limit for numbers kept in 16-bit fields; the narrowing casts after read_unsigned rely on it.
constexpr std::uint32_t k16Bit = 0xFFFF;

// The working state of one keyword. It lives for one turn of the loop in check_parm_keywords and
// holds references, so a handler must not keep it. parm is the same record for all keywords of the
// statement, which is how a handler replaces what an earlier occurrence stored.
struct KeywordCheck {
  DefinitionBuilder& builder;
  const cmdlex::CmdStatement& statement;
  const cmdlex::CmdParam& param;
  ParmDefinition& parm;
  ParmMode mode;
  // Set when the keyword has exactly one value. With none or several it is empty, and handlers
  // differ in whether that is an error or means the default.
  std::optional<std::string> single; // the single text
  std::string joined;                // the joined text

  const TokenList& values() const { return param.values; }
  void report(RuleId rule, std::initializer_list<std::string_view> details) {
    builder.push_line_diagnostic(rule_message(rule, details), statement.line);
  }
  void value_bad(std::string_view text) { report(RuleId::ValueBad, {param.keyword, text}); }
  // Without a single text the diagnostic carries an empty one, so MIN(1 2) is reported without its
  // values. Handlers whose form allows two values use value_bad_joined instead.
  void value_bad_single() { value_bad(single ? std::string_view(*single) : std::string_view()); }
  void value_bad_joined() { value_bad(joined); }
  // Anything but a lone *YES word, *NO included, counts as no and is not reported.
  bool yes() const { return values().size() == 1 && is_word(values().front(), "*YES"); }
  // The index of the single text among the words, or none (also without a single text).
  std::optional<std::uint8_t> single_among(std::initializer_list<std::string_view> words) const {
    if (!single) return std::nullopt;
    std::uint8_t i = 0;
    for (std::string_view w : words) {
      if (*single == w) return i;
      ++i;
    }
    return std::nullopt;
  }
};

using Handler = void (*)(KeywordCheck&);

void kwd(KeywordCheck& k) {
  if (k.mode == ParmMode::Element) return k.report(RuleId::ElemKwd, {});
  // Several values leave the name empty, which the check after the loop then reports as a missing
  // KWD.
  k.parm.kwd = k.single.value_or(std::string());
}

void len(KeywordCheck& k) {
  const TokenList& v = k.values();
  if (v.size() != 1 && v.size() != 2) return k.value_bad_joined();
  auto length = support::read_unsigned(cmdlex::cmd_render_token(v[0]), 0xFFFFFFFF);
  // Starting at 0 makes LEN(10) mean length 10 with 0 decimals, while LEN(10 2) gives 10 and 2. A
  // second value that can't be read empties this, so one test below covers both numbers.
  std::optional<std::uint32_t> decimals = 0;
  if (v.size() == 2) decimals = support::read_unsigned(cmdlex::cmd_render_token(v[1]), 0xFFFFFFFF);
  if (!length || !decimals) return k.value_bad_joined();
  // The decimals are capped because the field has eight bits: 300 is stored as 255, where the bare
  // cast would wrap it to 44.
  k.parm.len = Length{1, *length, static_cast<std::uint8_t>(std::min<std::uint32_t>(*decimals, 255))};
}

void rel(KeywordCheck& k) {
  const TokenList& v = k.values();
  std::optional<std::uint8_t> code;
  if (v.size() == 2) code = cmdlex::cmd_relation_code(cmdlex::cmd_render_token(v[0]));
  // The code is empty both for a wrong number of values and for an unknown operator. Passing this
  // test therefore also proves that v[1] exists.
  if (!code) return k.value_bad_joined();
  k.parm.rel = Relation{*code, cmdlex::cmd_render_token(v[1])};
}

// Serves MIN and MAX, which differ in the field they pass. A bad value leaves that field as it
// was.
void min_max(KeywordCheck& k, std::uint16_t& field) {
  auto n = k.single ? support::read_unsigned(*k.single, k16Bit) : std::nullopt;
  if (!n) return k.value_bad_single();
  field = static_cast<std::uint16_t>(*n);
}

void type(KeywordCheck& k) {
  if (k.single) {
    if (auto code = type_code(*k.single)) {
      k.parm.type = ParmType{*code, {}};
      return;
    }
    // Known type codes were tried first, so a remaining word with an asterisk is an error and any
    // other is a label. It is recorded as kElemLabel for now; resolve_type_labels changes the code
    // to kQualLabel when the group turns out to hold QUAL statements.
    if (!k.single->starts_with('*')) {
      k.parm.type = ParmType{kElemLabel, *k.single};
      return;
    }
  }
  k.value_bad_single();
}

void file(KeywordCheck& k) {
  // The position in this list is the stored code, from 0 for *NO to 5 for *UNSPFD, so reordering
  // the words would change the record.
  auto code = k.single_among({"*NO", "*IN", "*OUT", "*UPD", "*INOUT", "*UNSPFD"});
  // A missing single text is not reported; it falls through to code 0, the same as *NO.
  if (!code && k.single) k.value_bad_single();
  k.parm.file = code.value_or(0);
}

// Stores 0 for *YES alone or with *INT2, 1 for *YES with *INT4 and 2 for *NO. Any other form is
// reported and then stored as 2, overriding an earlier VARY.
void vary(KeywordCheck& k) {
  const TokenList& v = k.values();
  std::string first = v.empty() ? std::string() : cmdlex::cmd_render_token(v[0]);
  std::string second = v.size() == 2 ? cmdlex::cmd_render_token(v[1]) : std::string();
  if (v.size() == 1 && first == "*YES") k.parm.vary = 0;
  else if (v.size() == 1 && first == "*NO") k.parm.vary = 2;
  else if (v.size() == 2 && first == "*YES" && second == "*INT2") k.parm.vary = 0;
  else if (v.size() == 2 && first == "*YES" && second == "*INT4") k.parm.vary = 1;
  else {
    k.value_bad_joined();
    k.parm.vary = 2;
  }
}

void range(KeywordCheck& k) {
  const TokenList& v = k.values();
  if (v.size() != 2) return k.value_bad_joined();
  // Both bounds are kept as text; their order and type are not compared here.
  k.parm.range = std::pair(cmdlex::cmd_render_token(v[0]), cmdlex::cmd_render_token(v[1]));
}

void values(KeywordCheck& k) {
  // Clearing first makes a repeated VALUES replace the earlier list instead of extending it.
  k.parm.values.clear();
  for (const Token& t : k.values()) k.parm.values.push_back(cmdlex::cmd_render_token(t));
}

// Serves SPCVAL and SNGVAL. A bare value or a group of one has no replacement, and a group of two
// is a value with its replacement: *ALL (*NONE X) gives *ALL with none and *NONE with X.
void special_values(KeywordCheck& k, std::vector<SpecialValue>& list) {
  list.clear();
  for (const Token& t : k.values()) {
    const auto* group = t.as<cmdlex::Group>();
    if (!group) {
      list.push_back(SpecialValue{cmdlex::cmd_render_token(t), std::nullopt});
    } else if (group->items.size() == 1) {
      list.push_back(SpecialValue{cmdlex::cmd_render_token(group->items[0]), std::nullopt});
    } else if (group->items.size() == 2) {
      list.push_back(SpecialValue{cmdlex::cmd_render_token(group->items[0]), cmdlex::cmd_render_token(group->items[1])});
    } else {
      // An empty group or one of three or more items is reported and left out; the other entries
      // stay in the list.
      k.value_bad(cmdlex::cmd_render_token(t));
    }
  }
}

void choice(KeywordCheck& k) {
  k.parm.choice = Choice{};
  if (k.values().empty()) return;
  // Only the first value counts. The special names are matched on words alone, so a quoted '*NONE'
  // is kept as ordinary text.
  const Token& first = k.values().front();
  if (const auto* word = first.as<cmdlex::Word>()) {
    if (word->text == "*VALUES") k.parm.choice = Choice{Choice::Kind::Values, {}};
    else if (word->text == "*NONE") k.parm.choice = Choice{Choice::Kind::None, {}};
    else if (word->text == "*PGM") k.parm.choice = Choice{Choice::Kind::Pgm, {}};
    else k.parm.choice = Choice{Choice::Kind::Text, word->text};
  } else if (const auto* quoted = first.as<cmdlex::Quoted>()) {
    k.parm.choice = Choice{Choice::Kind::Text, quoted->text};
  } else {
    k.value_bad(cmdlex::cmd_render_token(first));
  }
}

void pmtctl(KeywordCheck& k) {
  // Several values count as *NONE. Any other text is taken as a label without looking it up here.
  if (!k.single || *k.single == "*NONE") k.parm.pmtctl = PmtctlRef{};
  else if (*k.single == "*PMTRQS") k.parm.pmtctl = PmtctlRef{PmtctlRef::Kind::Pmtrqs, {}};
  else k.parm.pmtctl = PmtctlRef{PmtctlRef::Kind::Label, *k.single};
}

// Three letters or digits, the first a letter, then four hexadecimal digits: USR0001, CPD0A1F.
bool is_message_id(std::string_view text) {
  auto alnum = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  // The length test must come first, since text[0] and the loop up to index 6 rely on it.
  // Lowercase letters are refused.
  if (text.size() != 7 || !(text[0] >= 'A' && text[0] <= 'Z')) return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!(i < 3 ? alnum(text[i]) : hex(text[i]))) return false;
  return true;
}

// The prompt: a quoted text, or the identifier of its message in the prompt file (which the CMD
// statement or the command's creation names; without one the identifier is the text), either
// followed by an additional prompt number; or *NONE.
void prompt(KeywordCheck& k) {
  const TokenList& v = k.values();
  // Stays empty for a word that is not a message identifier, *NONE included, which leads to the
  // last two branches below.
  std::optional<std::string> text;
  if (!v.empty()) {
    if (const auto* quoted = v[0].as<cmdlex::Quoted>()) text = quoted->text;
    else if (const auto* id = v[0].as<cmdlex::Word>(); id && is_message_id(id->text)) text = id->text;
  }
  if (text && v.size() == 1) {
    k.parm.prompt = PromptText{*text, 0, 0};
  } else if (text && v.size() == 2 && v[1].as<cmdlex::Number>()) {
    auto number = support::read_unsigned(v[1].as<cmdlex::Number>()->text, k16Bit);
    // The middle field tells whether a number was given. One that can't be read within 16 bits is
    // dropped without a diagnostic, and the text is kept.
    k.parm.prompt = number ? PromptText{*text, 1, static_cast<std::uint16_t>(*number)} : PromptText{*text, 0, 0};
  } else if ((v.size() == 1 || v.size() == 2) && is_word(v[0], "*NONE")) {
    k.parm.prompt.reset();
  } else {
    k.value_bad_joined();
  }
}

void listdspl(KeywordCheck& k) {
  // Resetting first means that *LEN, several values and a bad value all end with the default,
  // whatever an earlier LISTDSPL stored.
  k.parm.listdspl = ListDisplay{};
  if (!k.single || *k.single == "*LEN") return;
  // *INT2 and *INT4: list displacements of two or four bytes.
  if (*k.single == "*INT2") k.parm.listdspl = ListDisplay{1, 2};
  else if (*k.single == "*INT4") k.parm.listdspl = ListDisplay{1, 4};
  else if (auto n = support::read_unsigned(*k.single, k16Bit)) k.parm.listdspl = ListDisplay{1, static_cast<std::uint16_t>(*n)};
  else k.value_bad_single();
}

void dspinput(KeywordCheck& k) {
  // As with FILE, the position is the stored code: 0 for *YES, 1 for *PROMPT, 2 for *NO.
  auto code = k.single_among({"*YES", "*PROMPT", "*NO"});
  if (!code && k.single) k.value_bad_single();
  k.parm.dspinput = code.value_or(0);
}

// Serves CHOICEPGM and PMTCTLPGM. Without a single text the field is emptied, just as for *NONE.
void program(KeywordCheck& k, std::optional<QualifiedName>& field) {
  if (!k.single || *k.single == "*NONE") field.reset();
  else field = qualified_value(*k.single);
}

void inlpmtlen(KeywordCheck& k) {
  using L = InitialPromptLength;
  if (!k.single) k.parm.inlpmtlen = L{L::kCalc, 0};
  else if (*k.single == "*CALC") k.parm.inlpmtlen = L{L::kCalc, 0};
  else if (*k.single == "*PWD") k.parm.inlpmtlen = L{L::kPwd, 0};
  else if (auto n = support::read_unsigned(*k.single, k16Bit)) k.parm.inlpmtlen = L{L::kNumber, static_cast<std::uint16_t>(*n)};
  else {
    k.value_bad_single();
    // A bad value gets its own kind, which keeps it apart from *CALC, the result when there is no
    // single text.
    k.parm.inlpmtlen = L{L::kNotGiven, 0};
  }
}

// Built on the first call and then reused. The keys are views of string literals, so they outlive
// the table, and the lambdas capture nothing, which lets them convert to Handler. Comparing an
// empty single with a word gives false, so CASE and PASSVAL need no test for it.
const std::unordered_map<std::string_view, Handler>& handlers() {
  static const std::unordered_map<std::string_view, Handler> table = {
      {"KWD", kwd},
      {"LEN", len},
      {"DFT", [](KeywordCheck& k) { k.parm.dft = k.joined; }},
      {"REL", rel},
      {"MIN", [](KeywordCheck& k) { min_max(k, k.parm.min); }},
      {"MAX", [](KeywordCheck& k) { min_max(k, k.parm.max); }},
      {"PGM", [](KeywordCheck& k) { k.parm.pgm = k.yes(); }},
      {"TYPE", type},
      {"RSTD", [](KeywordCheck& k) { k.parm.rstd = k.yes(); }},
      {"FILE", file},
      {"FULL", [](KeywordCheck& k) { k.parm.full = k.yes(); }},
      {"EXPR", [](KeywordCheck& k) { k.parm.expr = k.yes(); }},
      {"VARY", vary},
      {"CASE", [](KeywordCheck& k) { k.parm.case_mixed = k.single == "*MIXED"; }},
      {"RANGE", range},
      {"RTNVAL", [](KeywordCheck& k) { k.parm.rtnval = k.yes(); }},
      {"VALUES", values},
      {"SPCVAL", [](KeywordCheck& k) { special_values(k, k.parm.spcval); }},
      {"SNGVAL", [](KeywordCheck& k) { special_values(k, k.parm.sngval); }},
      {"ALWVAR", [](KeywordCheck& k) { k.parm.alwvar = k.yes(); }},
      {"DTAARA", [](KeywordCheck& k) { k.parm.dtaara = k.yes(); }},
      {"CHOICE", choice},
      {"PMTCTL", pmtctl},
      {"PROMPT", prompt},
      {"PASSATR", [](KeywordCheck& k) { k.parm.passatr = k.yes(); }},
      {"PASSVAL", [](KeywordCheck& k) { k.parm.passval_null = k.single == "*NULL"; }},
      {"KEYPARM", [](KeywordCheck& k) { k.parm.keyparm = k.yes(); }},
      {"ALWUNPRT", [](KeywordCheck& k) { k.parm.alwunprt = k.yes(); }},
      {"LISTDSPL", listdspl},
      {"CONSTANT", [](KeywordCheck& k) { k.parm.constant = k.joined; }},
      {"DSPINPUT", dspinput},
      {"CHOICEPGM", [](KeywordCheck& k) { program(k, k.parm.choicepgm); }},
      {"PMTCTLPGM", [](KeywordCheck& k) { program(k, k.parm.pmtctlpgm); }},
      {"INLPMTLEN", inlpmtlen},
  };
  return table;
}

} // namespace

ParmDefinition check_parm_keywords(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement, ParmMode mode) {
  ParmDefinition parm;
  parm.line = statement.line;
  for (const cmdlex::CmdParam& param : statement.params) {
    KeywordCheck check{builder, statement, param, parm, mode, single_text(param.values),
                       cmdlex::cmd_render_tokens(param.values)};
    auto handler = handlers().find(param.keyword);
    if (handler == handlers().end()) check.report(RuleId::KeywordUnknown, {param.keyword, statement.name});
    else handler->second(check);
  }
  // Applies to PARM alone, since the KWD handler refuses the keyword on ELEM and QUAL.
  if (mode == ParmMode::Parm && parm.kwd.empty())
    builder.push_line_diagnostic(rule_message(RuleId::KwdRequired), statement.line);
  return parm;
}

} // namespace cmd
