/*
 * Turns a free-form unit into at most one stored Statement, or hands it on when it declares
 * something. The leading tokens are joined into a statement word, the declaration parser gets the
 * first chance at it, and what remains is taken as embedded SQL, an operation, or an assignment or
 * call written without an operation code. Operands are parsed first and filed afterwards, so a
 * unit that is rejected leaves only messages in the ParseState. The opcode has to be in the
 * Statement before its operands are distributed, because the opcode decides which factor each
 * operand goes to.
 */
#include "rpg/parse/free_unit.hpp"
#include "rpg/parse/declarations.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "msgcat/text_chars.hpp"
#include "rpg/ops/extenders.hpp"
#include "rpg/ops/opcodes.hpp"
#include "rpg/parse/operands.hpp"
#include "support/utf8.hpp"
#include "support/word_set.hpp"

namespace rpg {

namespace {

// A word has to be listed here for statement_word to join it. Otherwise its dash is left in the
// operand tokens as a minus sign.
constexpr std::array<std::string_view, 31> kHyphenated{
    "DCL-F",    "DCL-S",    "DCL-C",    "Z-ADD",    "Z-SUB",    "DCL-DS",   "END-DS",   "DCL-PR",
    "END-PR",   "DCL-PI",   "END-PI",   "CTL-OPT",  "ON-EXCP",  "ON-EXIT",  "SND-MSG",  "WHEN-IS",
    "WHEN-IN",  "XML-SAX",  "DCL-SUBF", "DCL-PARM", "DCL-PROC", "END-PROC", "DCL-ENUM", "END-ENUM",
    "ON-ERROR", "FOR-EACH", "XML-INTO", "DATA-GEN", "END-EXEC", "EVAL-CORR", "DATA-INTO"};

// The hyphenated words by length, and where each length starts among them: a statement word
// is compared only with the entries of its length.
constexpr std::size_t kLongestHyphenated = 9;
// The sort is not stable, which does no harm: entries of equal length are told apart by a full
// comparison, so their order among themselves does not matter.
constexpr std::array<std::string_view, kHyphenated.size()> kHyphenatedByLength = [] {
  std::array<std::string_view, kHyphenated.size()> sorted = kHyphenated;
  std::sort(sorted.begin(), sorted.end(), [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  return sorted;
}();
// Entry n is the index of the first word with at least n characters, so the words of length n lie
// in [from[n], from[n + 1]). The five words of length 5 occupy 0 to 4, giving from[5] = 0 and
// from[6] = 5. The extra last slot, from[10] = 31, closes the range of the longest words.
constexpr std::array<std::size_t, kLongestHyphenated + 2> kHyphenatedFrom = [] {
  std::array<std::size_t, kLongestHyphenated + 2> from{};
  for (std::size_t length = 0; length <= kLongestHyphenated + 1; ++length) {
    std::size_t i = 0;
    while (i < kHyphenatedByLength.size() && kHyphenatedByLength[i].size() < length) ++i;
    from[length] = i;
  }
  return from;
}();
// The last entry after sorting is the longest, so adding a longer word stops the build here until
// the constant is raised.
static_assert(kHyphenatedByLength.back().size() == kLongestHyphenated);

// These words are refused as free-form operations, yet they may still name a variable or
// procedure; parse_free_unit settles that before operation can report them. Z-ADD and Z-SUB also
// stand in the hyphenated list, since otherwise they would never arrive as one word.
constexpr std::array<std::string_view, 52> kFixedOnly{
    "ADD",   "ADDDUR", "ALLOC", "BITOFF", "BITON", "CALL",   "CALLB",  "CAT",     "CHECK", "CHECKR", "COMP",
    "DEFINE", "DIV",   "DO",    "END",    "ENDCS", "EXTRCT", "GOTO",   "KFLD",    "KLIST", "LOOKUP", "MHHZO",
    "MHLZO", "MLHZO",  "MLLZO", "MOVE",   "MOVEA", "MOVEL",  "MULT",   "MVR",     "OCCUR", "PARM",   "PLIST",
    "REALLOC", "SCAN", "SETOFF", "SETON", "SHTDN", "SQRT",   "SUB",    "SUBDUR",  "SUBST", "TAG",    "TESTB",
    "TESTN", "TESTZ",  "TIME",  "XFOOT",  "XLATE", "Z-ADD",  "Z-SUB",  "CAS"};

// The operands of these go through parse_operands into the extended expression and the clauses.
// The known words outside this list have theirs spread over factor 1, factor 2 and the result.
constexpr std::array<std::string_view, 23> kExpressionOperand{
    "IF",      "DOU",     "DOW",      "WHEN",     "CALLP",    "SORTA",     "ELSEIF",    "SELECT",
    "RETURN",  "ON-EXCP", "WHEN-IS",  "WHEN-IN",  "XML-SAX",  "SND-MSG",   "ON-EXIT",   "ON-ERROR",
    "XML-INTO", "DATA-GEN", "DATA-INTO", "FOR",   "EVAL",     "EVALR",     "EVAL-CORR"};

// Every statement looks its word up in these lists.
constexpr support::WordSet kFixedOnlySet(kFixedOnly);
constexpr support::WordSet kExpressionOperandSet(kExpressionOperand);


bool assignment_op(const Token& t) {
  return t.kind == TokenKind::Op &&
         (t.text == "=" || t.text == "+=" || t.text == "-=" || t.text == "*=" || t.text == "/=" || t.text == "**=");
}

// Only operators outside parentheses count: ARR(I) = 5 is an assignment, while F(A = B) is not,
// because its equals sign sits at depth 1.
bool has_assignment(std::span<const Token> tokens) {
  long depth = 0;
  for (const Token& t : tokens) {
    if (t.is_op("(")) ++depth;
    else if (t.is_op(")")) --depth;
    else if (depth == 0 && assignment_op(t)) return true;
  }
  return false;
}

// A parenthesised list and nothing after it: an argument list, however short ("()", "(1)").
bool spans_rest(std::span<const Token> tokens) {
  // The list must close on the last token. In (1) + (2) the first parenthesis closes at index 2 of
  // seven tokens, so the answer is false.
  if (tokens.size() < 2 || !tokens.front().is_op("(")) return false;
  long depth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].is_op("(")) ++depth;
    else if (tokens[i].is_op(")") && --depth == 0) return i + 1 == tokens.size();
  }
  return false;
}

// The token points into the unit's own tokens and serves to place a message, so an Extender must
// not outlive the unit.
struct Extender {
  std::string letters;
  const Token* token;
};

// Whether the token stands right after the operation code, with no blank between: where an
// extender is written. (The code is one run of characters: statement_word joins only touching
// parts.) Columns stop at 65535, as the lexer's do.
bool touches_opcode(const Token& t, const Unit& unit, std::string_view word) {
  // The sum is made in 64 bits so that it cannot wrap before it is capped. For EVAL at column 8
  // the parenthesis must stand at column 12.
  const std::uint64_t after = std::min<std::uint64_t>(std::uint64_t(unit.first_column) + word.size(), 65535);
  return t.line == unit.first_line && t.col == after;
}

// The extender written right after the operation code. A parenthesised list after a blank is the
// first operand instead (SETLL (key) file).
std::optional<Extender> parse_extender(std::span<const Token> tokens, const Unit& unit, std::string_view word) {
  if (tokens.size() < 3 || !tokens[0].is_op("(") || !touches_opcode(tokens[0], unit, word) ||
      tokens[1].kind != TokenKind::Name || !tokens[2].is_op(")"))
    return std::nullopt;
  // One letter outside this set makes the name an operand: (E) can be an extender, (KEY) cannot
  // because of its K. Whether the operation takes these letters is decided later, in operation.
  for (char c : tokens[1].text)
    if (std::string_view("ADEHMNPRTZ").find(c) == std::string_view::npos) return std::nullopt;
  return Extender{std::string(tokens[1].text), &tokens[1]};
}

bool is_special(const Expr& e, std::string_view word) {
  return e.kind == ExprKind::Special && e.text == word && !e.index();
}

// The end position is the unit's own even when the tokens are only those left after the operation
// code.
ExprCursor unit_cursor(std::span<const Token> tokens, const Unit& unit) {
  ExprCursor c;
  c.tokens = tokens;
  c.end_line = unit.end_line;
  c.end_col = unit.end_column;
  return c;
}

Statement statement_at(const Unit& unit, std::string opcode) {
  Statement s;
  s.opcode = std::move(opcode);
  s.line = unit.first_line;
  s.column = unit.first_column;
  return s;
}

// Files a statement that so far holds only what statement_at and the extender gave it, finished
// by `finish` in its place: a whole Statement is large to move.
template <typename Finish>
void place_statement(ParseState& state, Statement&& s, Finish finish) {
  // Without a place for the statement, finish is not run and the operands it holds are dropped.
  Statement* placed = new_statement(state, s.line, s.column);
  if (!placed) return;
  placed->opcode = std::move(s.opcode);
  placed->extender = std::move(s.extender);
  placed->line = s.line;
  placed->column = s.column;
  // This comes last because finish may read the opcode, as distribute_operands does.
  finish(*placed);
}

void implied_statement(ParseState& state, const Unit& unit) {
  std::span<const Token> tokens = unit.tokens;
  ExprCursor c = unit_cursor(tokens, unit);
  bool assignment = has_assignment(tokens);
  // The operator found outside parentheses picks the parser, since an equals sign can also be a
  // comparison within an expression.
  std::optional<Expr> e = assignment ? parse_assignment(c, state.messages) : parse_expr(c, 0, state.messages);
  if (!e) return;
  // Leftover tokens are reported, but by themselves they do not keep the statement from being
  // stored.
  if (const Token* left = c.current()) state.report(left->is_op(")") ? "RNF0633" : "RNF5377", left->line, left->col, 20);
  // Without an assignment only a name can stand as a statement, as the procedure to call. Anything
  // else is reported and nothing is stored.
  if (!assignment && e->kind != ExprKind::Name) {
    state.report("RNF0955", unit.first_line, unit.first_column, 30);
    return;
  }
  Statement* s = new_statement(state, unit.first_line, unit.first_column);
  if (!s) return;
  // The implied operation is written out, so such a statement carries the same opcode as one spelt
  // with EVAL or CALLP.
  s->opcode = assignment ? "EVAL" : "CALLP";
  s->line = unit.first_line;
  s->column = unit.first_column;
  s->extended = std::move(e);
}

// Tries the slot the number would have if lines counted from 1 without gaps, then falls back to a
// binary search, which needs the lines in ascending order. Requiring at least 1 keeps number - 1
// from wrapping. The result is null when no line has the number.
const LogicalLine* line_numbered(const std::vector<LogicalLine>& lines, std::uint32_t number) {
  if (number >= 1 && number <= lines.size() && lines[number - 1].number == number) return &lines[number - 1];
  auto found = std::lower_bound(lines.begin(), lines.end(), number,
                                [](const LogicalLine& l, std::uint32_t n) { return l.number < n; });
  return found != lines.end() && found->number == number ? &*found : nullptr;
}

// The caller must have seen both EXEC and SQL, since tokens[2] is read whenever the count is not
// exactly two.
void embedded_sql(ParseState& state, const Unit& unit) {
  Statement s = statement_at(unit, "EXEC SQL");
  std::span<const Token> tokens = unit.tokens;
  if (tokens.size() == 2) {
    s.factor2.push_back(Expr::literal(LiteralKind::Character, "", unit.end_line, unit.end_column));
  } else {
    const Token& third = tokens[2];
    std::string text(third.line > unit.first_line ? third.line - unit.first_line : 0, '\n');
    static const std::vector<LogicalLine> none;
    // The text is cut from the source lines instead of being rebuilt from tokens, which keeps the
    // spacing inside it.
    text += sql_text(state.lines ? *state.lines : none, third.line, third.col, unit.end_line, unit.end_column);
    s.factor2.push_back(Expr::literal(LiteralKind::Character, std::move(text), third.line, third.col));
  }
  store_statement(state, std::move(s));
}

void operation(ParseState& state, const Unit& unit, std::string_view word, std::size_t taken) {
  std::span<const Token> rest = std::span<const Token>(unit.tokens).subspan(taken);
  Statement s = statement_at(unit, std::string(word));
  if (std::optional<Extender> ext = parse_extender(rest, unit, word)) {
    // Letters the operation does not take are reported and left out of the statement. The three
    // tokens are consumed either way, so they are not read again as an operand.
    if (allowed_extenders(word, ext->letters)) s.extender = ext->letters;
    else state.report("RNF5049", ext->token->line, ext->token->col, 20);
    rest = rest.subspan(3);
  } else if ((word == "EVAL" || word == "EVALR" || word == "EVAL-CORR" || word == "CALLP") && rest.size() > 2 &&
             rest[0].is_op("(") && touches_opcode(rest[0], unit, word) && rest[1].kind == TokenKind::Name &&
             rest[2].is_op(")")) {
    // For these four words a touching parenthesised name is treated as a wrong extender, not as an
    // operand, and parsing goes on behind it.
    state.report("RNF5048", rest[1].line, rest[1].col, 20);
    rest = rest.subspan(3);
  }
  // A relation suffix or a fixed-form base ends the parse here, before any operand is read, and no
  // statement is stored.
  SplitOpcode split = split_opcode(word);
  if (!split.suffix.empty() || fixed_form_only(split.base)) {
    state.report("RNF5346", unit.first_line, unit.first_column, 30, {std::string(word)});
    return;
  }
  if (kExpressionOperandSet.contains(word)) {
    Operands operands = parse_operands(word, rest, unit.end_line, unit.end_column, state.messages);
    place_statement(state, std::move(s), [&](Statement& placed) {
      placed.extended = std::move(operands.extended);
      placed.clauses = std::move(operands.clauses);
    });
    return;
  }
  ExprCursor c = unit_cursor(rest, unit);
  std::vector<Expr> operands;
  bool key_list = word == "CHAIN" || word == "SETLL" || word == "SETGT" || word == "READE" || word == "READPE" ||
                  word == "DELETE";
  // Operands follow one another without separators, so each call takes one expression and leaves
  // the cursor at the next. A failed parse ends the loop and keeps the operands read so far.
  while (const Token* first = c.current()) {
    std::optional<Expr> e = parse_expr(c, 0, state.messages);
    if (!e) break;
    // A single key in parentheses parses as a plain expression. Wrapping it gives CHAIN (K) FILE a
    // list of one item, the same shape as a list of several keys, and only the first operand can
    // be the key.
    if (key_list && operands.empty() && first->is_op("(") && e->kind != ExprKind::List) {
      Expr list(ExprKind::List, first->line, first->col);
      list.items.push_back(std::move(*e));
      e = std::move(list);
    }
    operands.push_back(std::move(*e));
  }
  if (word == "DSPLY" && operands.size() > 3) {
    state.report("RNF5377", operands[3].line, operands[3].column, 20);
    return;
  }
  if (word == "CLEAR" || word == "RESET") {
    // The special words *NOKEY and *ALL are not counted, so CLEAR *NOKEY *ALL REC has one ordinary
    // operand and passes, while CLEAR A B is reported at B and not stored.
    std::size_t ordinary = 0;
    for (const Expr& e : operands) {
      if (is_special(e, "*NOKEY") || is_special(e, "*ALL")) continue;
      if (++ordinary == 2) {
        state.report("RNF5377", e.line, e.column, 20);
        return;
      }
    }
  }
  place_statement(state, std::move(s), [&](Statement& placed) { distribute_operands(placed, std::move(operands)); });
}

} // namespace

bool fixed_form_only(std::string_view word) { return kFixedOnlySet.contains(word); }

// Extends the first name by a dash and a name for as long as they touch and the joined spelling is
// in the table. With DCL at column 8, a dash at 11 and S at 12, the result is DCL-S with three
// tokens taken.
StatementWord statement_word(std::span<const Token> tokens) {
  StatementWord out;
  if (tokens.empty() || tokens[0].kind != TokenKind::Name) return out;
  out.word = tokens[0].text;
  out.taken = 1;
  std::uint32_t line = tokens[0].line;
  std::uint32_t end = std::uint32_t(tokens[0].col) + out.word.size();
  while (out.taken + 2 <= tokens.size()) {
    const Token& dash = tokens[out.taken];
    const Token& name = tokens[out.taken + 1];
    if (!dash.is_op("-") || dash.line != line || dash.col != end || name.kind != TokenKind::Name ||
        name.line != line || name.col != end + 1)
      break;
    // The entry spelt word-name, compared in its parts rather than joined into a string.
    const std::string_view first = out.word, second = name.text;
    const std::string_view* entry = nullptr;
    const std::size_t length = first.size() + 1 + second.size();
    // A joined length of 5 searches entries 0 to 4. A length above 9 starts at 31 and ends at
    // from[10], also 31, so nothing is compared and no index leaves the table.
    for (std::size_t k = length <= kLongestHyphenated ? kHyphenatedFrom[length] : kHyphenatedByLength.size();
         k < kHyphenatedFrom[std::min(length, kLongestHyphenated) + 1]; ++k) {
      const std::string_view& e = kHyphenatedByLength[k];
      // The entry has exactly the joined length, so a matching start, dash and end prove the whole
      // word equal. The single-character tests come first to discard most entries cheaply.
      if (e[first.size()] == '-' && e.front() == first.front() && e.back() == second.back() && e.starts_with(first) &&
          e.ends_with(second)) {
        entry = &e;
        break;
      }
    }
    // An unlisted pair is left apart: A-B yields the word A with one token taken, and the dash
    // stays for the expression parser.
    if (!entry) break;
    out.word = *entry;
    out.taken += 2;
    end = std::uint32_t(name.col) + name.text.size();
  }
  return out;
}

std::optional<std::string> declared_name(const Token* token) {
  if (!token) return std::nullopt;
  if (token->kind == TokenKind::Name) return std::string(token->text);
  if (token->kind == TokenKind::Special && token->text == "*N") return std::string(token->text);
  return std::nullopt;
}

std::size_t parse_free_unit(ParseState& state, const std::vector<Unit>& units, std::size_t index) {
  const Unit& unit = units[index];
  StatementWord w = statement_word(unit.tokens);
  std::string_view word = w.word;
  // A declaration may use up several units, so its own next index is returned. The other paths use
  // up exactly one.
  if (std::optional<std::size_t> next = parse_declaration(state, units, index, w)) return *next;

  std::span<const Token> tokens = unit.tokens;
  if (word.empty()) {
    implied_statement(state, unit);
  } else if (word == "EXEC" && tokens.size() >= 2 && tokens[1].is_name("SQL")) {
    embedded_sql(state, unit);
  } else if (!opcode_known(word)) {
    // A word that is no operation code is taken as the name of a variable or procedure.
    implied_statement(state, unit);
  } else {
    std::span<const Token> rest = tokens.subspan(w.taken);
    const Token* next = rest.empty() ? nullptr : &rest.front();
    // An operation code may also be the name of an item. It is one when an assignment operator or
    // a dot follows, when a fixed-form or suffixed word has an argument list that ends the unit,
    // or when a parenthesis that is no extender is followed by an assignment, as in READ(I) = 1.
    bool names_item = false;
    if (next && next->kind == TokenKind::Op && (assignment_op(*next) || next->text == ".")) names_item = true;
    else if (next && next->is_op("(") && (fixed_form_only(word) || !split_opcode(word).suffix.empty()) && spans_rest(rest))
      names_item = true;
    else if (next && next->is_op("(") && !kExpressionOperandSet.contains(word) && !parse_extender(rest, unit, word) && has_assignment(rest))
      names_item = true;
    if (names_item) implied_statement(state, unit);
    else operation(state, unit, word, w.taken);
  }
  return index + 1;
}

// Each operand is moved out of the vector into its field, in written order. The opcode must
// already be set, and w refers to it throughout.
void distribute_operands(Statement& s, std::vector<Expr> ops) {
  const std::string& w = s.opcode;
  auto move_range = [&](std::vector<Expr>& to, std::size_t from, std::size_t end) {
    for (std::size_t i = from; i < end; ++i) to.push_back(std::move(ops[i]));
  };
  std::size_t n = ops.size();
  if (w == "ACQ" || w == "REL" || w == "POST" || w == "NEXT" || w == "DELETE") {
    // A lone operand is the object itself and goes to factor 2. With two, the first becomes factor
    // 1: DELETE FILE fills only factor 2, while DELETE (K) FILE puts the key in factor 1.
    if (n == 1) {
      move_range(s.factor2, 0, 1);
    } else if (n >= 2) {
      move_range(s.factor1, 0, 1);
      move_range(s.factor2, 1, 2);
      move_range(s.result, 2, n);
    }
  } else if (w == "READ" || w == "READC" || w == "READP" || w == "WRITE" || w == "EXFMT" || w == "UPDATE") {
    move_range(s.factor2, 0, std::min<std::size_t>(n, 1));
    if (n > 1) move_range(s.result, 1, n);
  } else if (w == "CHAIN" || w == "READE" || w == "READPE" || w == "SETLL" || w == "SETGT" || w == "DSPLY") {
    // The positions are fixed: CHAIN (K) FILE DS gives key, file and data structure in factor 1,
    // factor 2 and the result. A single operand, as DSPLY may have, lands in factor 1.
    move_range(s.factor1, 0, std::min<std::size_t>(n, 1));
    if (n > 1) move_range(s.factor2, 1, 2);
    if (n > 2) move_range(s.result, 2, n);
  } else if (w == "TEST") {
    if (n > 0) {
      // The last operand is the field tested, and whatever stands before it goes to factor 1.
      move_range(s.factor1, 0, n - 1);
      move_range(s.result, n - 1, n);
    }
  } else if (w == "CLEAR" || w == "RESET") {
    for (Expr& e : ops) {
      // The order matters for *ALL: it goes to factor 2 only while the result is still empty, so
      // after an ordinary operand it joins the result instead.
      if (is_special(e, "*NOKEY")) s.factor1.push_back(std::move(e));
      else if (is_special(e, "*ALL") && s.result.empty()) s.factor2.push_back(std::move(e));
      else s.result.push_back(std::move(e));
    }
  } else if (w == "IN" || w == "OUT") {
    // *LOCK is recognised wherever it stands among the operands.
    for (Expr& e : ops) (is_special(e, "*LOCK") ? s.factor1 : s.factor2).push_back(std::move(e));
  } else if (w == "BEGSR" || w == "DUMP" || w == "COMMIT") {
    move_range(s.factor1, 0, n);
  } else if (w == "DEALLOC") {
    move_range(s.result, 0, n);
  } else {
    move_range(s.factor2, 0, n);
  }
}

std::string sql_text(const std::vector<LogicalLine>& lines, std::uint32_t start_line, std::uint16_t start_col,
                     std::uint32_t end_line, std::uint16_t end_col) {
  std::string text;
  // The end line is included. A start line of 0 yields an empty text.
  for (std::uint32_t number = start_line; number <= end_line && number != 0; ++number) {
    if (number > start_line) text += '\n';
    // A number with no line still adds its newline, so the lines of the text keep matching those
    // of the source.
    const LogicalLine* line = line_numbered(lines, number);
    if (line) {
      SourceSegment segment = free_segment(*line);
      std::u32string chars;
      // Columns count characters, not bytes, so the line is decoded before it is cut.
      for (std::size_t pos = 0; pos < segment.text.size();) chars.push_back(support::next_utf8_char(segment.text, pos));
      // Columns become offsets into the segment: a start at column 20 in a segment that begins at
      // column 8 skips 12 characters. A start before the segment skips none.
      std::size_t from = number == start_line && start_col > segment.start_col ? start_col - segment.start_col : 0;
      std::size_t to = chars.size();
      // The end column is exclusive and capped at the line's length; one at or before the
      // segment's start leaves nothing of the line.
      if (number == end_line) to = end_col > segment.start_col ? std::min<std::size_t>(to, end_col - segment.start_col) : 0;
      std::string cut;
      if (from < to) {
        bool quoted = false;
        for (std::size_t i = from; i < to; ++i) {
          if (chars[i] == U'\'') quoted = true;
          if (!quoted && chars[i] == U'/' && i + 1 < to && chars[i + 1] == U'/') break;
          support::append_utf8(cut, chars[i]);
        }
      }
      text += msgcat::trim(cut);
    }
    // Stopping here keeps the increment from wrapping to 0.
    if (number == UINT32_MAX) break;
  }
  // Only blanks are removed at the ends. Newlines stay, because they carry the line count.
  std::string_view all = text;
  while (!all.empty() && all.front() == ' ') all.remove_prefix(1);
  while (!all.empty() && all.back() == ' ') all.remove_suffix(1);
  return std::string(all);
}

} // namespace rpg
