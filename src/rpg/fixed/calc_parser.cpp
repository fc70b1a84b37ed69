// Fixed-form calculations: the conditioning lines and the operation line of one C group, read
// entry by entry, each entry checked, mended or the specification dropped as its message says.
#include <algorithm>
#include <span>

#include "msgcat/text_chars.hpp"
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/indicators.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/lex/lexer.hpp"
#include "rpg/ops/extenders.hpp"
#include "rpg/ops/opcodes.hpp"
#include "rpg/parse/operands.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

// Operation codes the table knows that only free form may use.
constexpr std::string_view kFreeOnly[] = {"SND-MSG", "WHEN-IS", "WHEN-IN", "ON-EXIT", "FOR-EACH", "DATA-GEN"};

// Bases that need a factor 1 (those written with a relation need one too).
constexpr std::string_view kFactor1Required[] = {"TAG",   "COMP",  "SCAN",   "BEGSR",  "CHAIN",
                                                            "CHECK", "KLIST", "PLIST",  "SETGT",  "SETLL",
                                                            "CHECKR", "DEFINE", "LOOKUP"};

// Whole operation codes that take no factor 1.
constexpr std::string_view kFactor1NotTaken[] = {
    "IF",     "DOU",    "DOW",    "END",    "FOR",    "MVR",    "ELSE",    "EVAL",    "EXSR",   "FEOD",
    "GOTO",   "ITER",   "OPEN",   "READ",   "SQRT",   "TIME",   "WHEN",    "BITON",   "CALLP",  "CLOSE",
    "ENDCS",  "ENDDO",  "ENDIF",  "ENDSL",  "EVALR",  "EXFMT",  "LEAVE",   "MOVEA",   "OTHER",  "READC",
    "READP",  "SETON",  "SORTA",  "TESTB",  "TESTN",  "TESTZ",  "WRITE",   "XFOOT",   "Z-ADD",  "Z-SUB",
    "BITOFF", "ELSEIF", "ENDFOR", "ENDMON", "EXCEPT", "RETURN", "SELECT",  "SETOFF",  "UNLOCK", "UPDATE",
    "DEALLOC", "LEAVESR", "MONITOR"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string upper_trimmed(const LogicalLine& line, std::uint64_t from, std::uint64_t to) {
  // The range is cut out first and trimmed after, so an entry counts wherever it stands within its
  // columns, and a blank range gives an empty string.
  return support::ascii_upper(msgcat::trim(column_range(line.text, from, to)));
}

bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Blank, or an optional "+" and digits whose value is at most 63.
bool decimals_valid(std::string_view text) {
  // Only a wholly blank entry passes as empty; a lone "+" is left with no digits and fails below.
  if (text.empty()) return true;
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), ascii_digit)) return false;
  // Leading zeros are skipped before the length test, so std::stoi never sees more than two digits
  // and cannot overflow: "0063" becomes "63" and passes, "64" fails on value, "100" on length, and
  // "000" passes as zero.
  std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos || (text.size() - first <= 2 && std::stoi(std::string(text.substr(first))) <= 63);
}

// Factor 1, factor 2 or the result field: columns from-to of the line as a list of operands. Digits
// run into a name (12ABC) are reported and blanked, so the rest keeps its columns.
std::vector<Expr> parse_factor(ParseState& state, const LogicalLine& line, std::uint16_t from, std::uint16_t to) {
  if (blank_columns(line.text, from, to)) return {};
  std::string text = columns(line.text, from, to);
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::size_t end = start;
  while (end < text.size() && ascii_digit(text[end])) ++end;
  if (end > start && end < text.size() && ascii_letter(text[end])) {
    // A digit run followed by E is left alone when a sign or digit comes next, since it reads as a
    // floating-point literal: 12E5 and 1E+3 stay whole, while 12EA is reported and becomes blanks
    // followed by EA.
    bool exponent = (text[end] == 'E' || text[end] == 'e') && end + 1 < text.size() &&
                    (text[end + 1] == '+' || text[end + 1] == '-' || ascii_digit(text[end + 1]));
    if (!exponent) {
      state.report("RNF0289", line.number, from, 20);
      std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
    }
  }
  // The segment is given the column its text starts at, so token positions refer to the source
  // line and not to the cut-out factor.
  const Lexed tokens = lex({SourceSegment{text, line.number, from}}, state.messages);
  return parse_operand_list(tokens.tokens(), line.number, to, state.messages);
}

// True for LR and for L with one digit, the levels a following calculation with a blank level
// takes over.
bool carries_level(std::string_view level) {
  return level == "LR" || (level.size() == 2 && level[0] == 'L' && ascii_digit(level[1]));
}

} // namespace

// Reads one C group and stores at most one statement. The group must hold at least one line. A
// missing or unusable operation code returns early and stores nothing; the other errors are
// reported, and the statement is still stored with the entry cleared, replaced or kept.
void parse_calc_spec(ParseState& state, SpecLines lines) {
  static const Form& form = spec_form("C");
  std::size_t op_index = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!blank_columns(lines[i]->text, 12, 80)) {
      op_index = i;
      break;
    }
  }
  const LogicalLine& op_line = *lines[op_index];
  Statement s;

  for (std::size_t i = 0; i <= op_index; ++i) {
    const LogicalLine& line = *lines[i];
    std::string level = upper_trimmed(line, 7, 8);
    // Only the first line can give the level; on later lines these columns matter only as AN or
    // OR.
    if (i == 0 && level != "AN" && level != "OR") s.level = level;
    std::string entry = columns(line.text, 9, 11);
    // Anything but blank or N in column 9 is reported and then read as blank, so the indicator in
    // columns 10-11 still counts, without negation.
    if (!blank_columns(line.text, 9, 9) && entry[0] != 'N' && entry[0] != 'n') {
      state.report("RNF5006", line.number, 9, 20);
      entry = " " + columns(line.text, 10, 11);
    }
    std::optional<IndicatorCond> cond = indicator_entry(entry);
    if (!cond) continue;
    if (!calculation_indicator_valid(cond->indicator)) {
      state.report("RNF5007", line.number, 10, 20);
      continue;
    }
    // Conditions are an OR of AND groups: lines with 01, AN 02 and OR 03 give {01, 02} and {03}.
    // An AN with no group before it, perhaps because the earlier indicator was rejected, opens one
    // itself.
    if (level == "AN" && !s.conditions.empty()) s.conditions.back().push_back(std::move(*cond));
    else s.conditions.push_back({std::move(*cond)});
  }

  std::string entry = upper_trimmed(op_line, 26, 35);
  // CHAIN(E) splits into opcode CHAIN and extender E; a missing closing parenthesis is accepted.
  std::size_t paren = entry.find('(');
  if (paren == std::string::npos) {
    s.opcode = entry;
  } else {
    s.opcode = std::string(msgcat::trim(std::string_view(entry).substr(0, paren)));
    std::string_view ext = std::string_view(entry).substr(paren + 1);
    while (!ext.empty() && ext.back() == ')') ext.remove_suffix(1);
    s.extender = std::string(msgcat::trim(ext));
  }
  if (!s.extender.empty()) {
    if (s.extender.find_first_not_of("ADEHMNPRTZ") != std::string::npos) {
      state.report("RNF5048", op_line.number, 26, 20);
      s.extender.clear();
    } else if (!allowed_extenders(s.opcode, s.extender)) {
      // The column just after the parenthesis, for a code starting in column 26: CHAIN fills
      // 26-30, the parenthesis is 31 and the extender 32. The bound is checked before the value is
      // narrowed to 16 bits.
      std::size_t column = 27 + s.opcode.size();
      state.report("RNF5049", op_line.number, static_cast<std::uint16_t>(column > 65535 ? 27 : column), 20);
      s.extender.clear();
    }
  }
  if (s.opcode.empty()) {
    state.report("RNF5013", op_line.number, 26, 30, {""});
    return;
  }
  if (!opcode_known(s.opcode) || listed(kFreeOnly, s.opcode)) {
    state.report("RNF5014", op_line.number, 26, 30, {s.opcode});
    return;
  }

  s.factor1 = parse_factor(state, op_line, 12, 25);
  if (s.factor1.empty()) {
    SplitOpcode split = split_opcode(s.opcode);
    if (!split.suffix.empty() || listed(kFactor1Required, split.base)) state.report("RNF5009", op_line.number, 12, 30);
  } else if (listed(kFactor1NotTaken, s.opcode)) {
    // The factor is reported but stays in the statement.
    state.report("RNF5010", op_line.number, 12, 20);
  }

  bool extended = takes_extended_factor2(s.opcode);
  if (!extended) {
    check_right_aligned(state.messages, form.fields, op_line.text, op_line.number, "len");
    check_right_aligned(state.messages, form.fields, op_line.text, op_line.number, "decimals");
    s.factor2 = parse_factor(state, op_line, 36, 49);
    s.result = parse_factor(state, op_line, 50, 63);
    s.len = std::string(msgcat::trim(field_text(form.fields, op_line.text, "len")));
    s.decimals = std::string(msgcat::trim(field_text(form.fields, op_line.text, "decimals")));
    if (!decimals_valid(s.decimals)) {
      state.report("RNF5044", op_line.number, 69, 20);
      // A bad entry becomes zero decimals, not blank.
      s.decimals = "0";
    }
    struct Resulting {
      std::string Statement::*slot;
      const char* name;
      std::uint16_t column;
    };
    // One loop serves the three resulting indicators through member pointers; a rejected value is
    // stored as empty.
    for (const Resulting& r : {Resulting{&Statement::hi, "hi", 71}, Resulting{&Statement::lo, "lo", 73},
                               Resulting{&Statement::eq, "eq", 75}}) {
      std::string value = field_value(form.fields, op_line.text, r.name);
      if (value == "1P") {
        state.report("RNF5270", op_line.number, r.column, 20);
        value.clear();
      } else if (!value.empty() && !calculation_indicator_valid(value)) {
        state.report("RNF5051", op_line.number, r.column, 20);
        value.clear();
      }
      s.*r.slot = std::move(value);
    }
    // Tested after bad indicators were cleared, so a SETON whose only indicator is invalid gets
    // RNF5051 and this message too.
    if ((s.opcode == "SETON" || s.opcode == "SETOFF") && s.hi.empty() && s.lo.empty() && s.eq.empty())
      state.report("RNF5053", op_line.number, 71, 30);
  } else {
    std::vector<SourceSegment> segments;
    // The operand runs from the operation line through all the lines after it, each adding columns
    // 36-80 under its own line number.
    for (std::size_t i = op_index; i < lines.size(); ++i)
      segments.push_back(
          SourceSegment{msgcat::trim_end(column_range(lines[i]->text, 36, 80)), lines[i]->number, 36});
    const Lexed tokens = lex(segments, state.messages);
    Operands operands = parse_operands(s.opcode, tokens.tokens(), lines.back()->number, 80, state.messages);
    s.extended = std::move(operands.extended);
    s.clauses = std::move(operands.clauses);
  }

  // The previous calculation is looked up in the list of the open procedure, or else of the main
  // program, so a level does not pass from one to the other.
  const std::vector<Statement>& list =
      state.open_procedure ? state.open_procedure->statements : state.program.statements;
  if (!list.empty() && s.level.empty() && s.opcode != "BEGSR" && carries_level(list.back().level)) {
    state.report("RNF5002", op_line.number, 7, 20);
    // The level taken over is stored with this statement, so a run of blank levels after L1 all
    // become L1, each with its own message.
    s.level = list.back().level;
  }
  s.line = op_line.number;
  s.column = 26;
  s.fixed_factor2 = !extended;
  store_statement(state, std::move(s));
}

} // namespace rpg
