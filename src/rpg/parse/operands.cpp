/*
 * Turns the tokens of one operation into expression trees. A cursor is laid over the tokens, the
 * expression parser moves it forward, and the token it still points at afterwards decides whether
 * a leftover message is raised. parse_operands picks the form to read by operation code and treats
 * a code it does not list as one whole expression. Messages are appended to the caller's vector
 * while the pieces that did parse are kept, so a faulty operation can still yield a partial
 * result.
 */
#include "rpg/parse/operands.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace rpg {

namespace {

// The cursor borrows the tokens, so they must outlive it. The end position gives messages and
// nodes a place once the tokens have run out.
ExprCursor cursor_over(std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col, bool builtins = false) {
  ExprCursor c;
  c.tokens = tokens;
  c.end_line = end_line;
  c.end_col = end_col;
  c.allow_opcode_builtins = builtins;
  return c;
}

Expr list_at(std::vector<Expr> items, std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col) {
  // An empty list has no first token to take its position from, so it is placed at the end
  // position instead.
  Expr list(ExprKind::List, tokens.empty() ? end_line : tokens.front().line, tokens.empty() ? end_col : tokens.front().col);
  list.items = std::move(items);
  return list;
}

// A token left after the operand: RNF0633 for ")", else RNF5377.
void report_leftover(const Token& left, std::vector<CompileMessage>& messages) {
  // Callers pass just the first token left over, so a run of surplus tokens gives one message, not
  // one per token.
  messages.push_back(CompileMessage{{}, left.is_op(")") ? "RNF0633" : "RNF5377", left.line, left.col, 20});
}

// %FIELDS with one or more subfield names: plain names, or qualified ones for the subfields of a
// nested structure.
bool names_subfields(const Expr& fields) {
  // The test for empty items is needed because all_of is true for an empty range, which would let
  // %FIELDS without names through.
  if (fields.kind != ExprKind::BuiltIn || fields.items.empty()) return false;
  return std::all_of(fields.items.begin(), fields.items.end(), [](const Expr& name) {
    return name.kind == ExprKind::Name &&
           std::none_of(name.path.begin(), name.path.end(), [](const PathStep& step) { return step.is_index; });
  });
}

// SORTA's array, or %SUBARR of it, and for an array of data structures optionally %FIELDS with
// the subfields that order the elements, the first one first; %FIELDS is the statement's clause.
void sort_operands(Operands& out, std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col,
                   std::vector<CompileMessage>& messages) {
  if (tokens.empty()) return;
  ExprCursor c = cursor_over(tokens, end_line, end_col);
  out.extended = parse_expr(c, 0, messages);
  if (!out.extended) return;
  if (const Token* next = c.current(); next && next->kind == TokenKind::BuiltIn && next->text == "%FIELDS") {
    // Anything but a list of names leaves %FIELDS where the operand should have ended.
    std::size_t at = c.pos;
    // The attempt collects its messages apart from the caller's. When it fails they are dropped
    // and the cursor goes back to %FIELDS, so the check below reports that one token as left over.
    std::vector<CompileMessage> own;
    std::optional<Expr> fields = parse_expr(c, 6, own);
    if (fields && own.empty() && names_subfields(*fields)) out.clauses.push_back(Clause{"%FIELDS", std::move(*fields)});
    else c.pos = at;
  }
  if (const Token* left = c.current()) report_leftover(*left, messages);
}

} // namespace

std::optional<Expr> parse_whole_expression(std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col,
                                           std::vector<CompileMessage>& messages) {
  ExprCursor c = cursor_over(tokens, end_line, end_col);
  std::optional<Expr> e = parse_expr(c, 0, messages);
  if (!e) return std::nullopt;
  if (const Token* left = c.current()) report_leftover(*left, messages);
  return e;
}

std::optional<Expr> parse_assignment(ExprCursor& c, std::vector<CompileMessage>& messages) {
  // The position is read before parsing moves the cursor, because the Assign node is placed at the
  // start of its target.
  const Token* first = c.current();
  std::uint32_t line = first ? first->line : c.end_line;
  std::uint16_t col = first ? first->col : c.end_col;
  // Level 6 instead of 0 has to end the target before the assignment operator; at a level that
  // takes "=" as a comparison, the operator would be swallowed into the target.
  std::optional<Expr> target = parse_expr(c, 6, messages);
  if (!target) return std::nullopt;
  // The index found here is cast to AssignOp below, so the order must match that enum: "*=" is
  // index 3. An index equal to the size, 6, means no operator was found.
  static constexpr std::array<std::string_view, 6> ops{"=", "+=", "-=", "*=", "/=", "**="};
  const Token* op = c.current();
  std::size_t which = ops.size();
  if (op && op->kind == TokenKind::Op)
    for (std::size_t i = 0; i < ops.size(); ++i)
      if (op->text == ops[i]) which = i;
  if (which == ops.size()) {
    messages.push_back(CompileMessage{{}, "RNF5347", op ? op->line : c.end_line, op ? op->col : c.end_col, 30});
    return std::nullopt;
  }
  ++c.pos;
  std::optional<Expr> value = parse_expr(c, 0, messages);
  if (!value) return std::nullopt;
  return Expr::assign(AssignOp(which), std::move(*target), std::move(*value), line, col);
}

std::vector<Expr> parse_operand_list(std::span<const Token> tokens, std::uint32_t line, std::uint16_t end_col,
                                     std::vector<CompileMessage>& messages) {
  std::vector<Expr> out;
  for (std::span<const Token> part : split_at_colons(tokens)) {
    // An empty part still takes a slot, so "a : : c" gives three entries with Omitted in the
    // middle. A part that fails to parse adds no entry, so the entries after it move up by one.
    if (part.empty()) {
      out.emplace_back(ExprKind::Omitted, line, end_col);
    } else if (std::optional<Expr> e = parse_whole_expression(part, line, end_col, messages)) {
      out.push_back(std::move(*e));
    }
  }
  return out;
}

// What extended holds depends on the opcode: an Assign node, a List or a plain expression. It
// stays empty when nothing could be read.
Operands parse_operands(std::string_view opcode, std::span<const Token> tokens, std::uint32_t end_line,
                        std::uint16_t end_col, std::vector<CompileMessage>& messages) {
  Operands out;
  if (opcode == "FOR") {
    struct Part {
      std::string keyword;
      std::size_t from, to;
    };
    // Parts are half-open index ranges, and the first one, without a keyword, is the index. For "i
    // = 1 TO 10 BY 2" the seven tokens give [0,3), then TO with [4,5) and BY with [6,7).
    std::vector<Part> parts{{"", 0, 0}};
    // Words inside parentheses do not split. The count is signed because a surplus ")" takes it
    // below zero.
    long depth = 0;
    // TO, DOWNTO and BY are FOR's words only where a name cannot stand: right after an operand or
    // ")". Elsewhere (first, after a qualifying ".", an operator, "(" or one of the words) they
    // are names.
    bool after_operand = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.is_op("(")) ++depth;
      else if (t.is_op(")")) --depth;
      if (depth == 0 && after_operand && t.kind == TokenKind::Name &&
          (t.text == "TO" || t.text == "DOWNTO" || t.text == "BY")) {
        parts.back().to = i;
        parts.push_back({std::string(t.text), i + 1, i + 1});
        depth = 0;
        after_operand = false;
        continue;
      }
      after_operand = t.is_operand() || t.is_op(")");
      parts.back().to = i + 1;
    }
    // The start value is optional: FOR i TO 10 counts from the index's own value.
    std::span<const Token> index = tokens.subspan(0, parts.front().to);
    bool has_start = std::any_of(index.begin(), index.end(), [](const Token& t) { return t.is_op("="); });
    // Without "=" and with at least one of the words, the index is read as a plain expression.
    // With neither, it goes to parse_assignment, which reports the missing operator.
    if (parts.size() > 1 && !has_start) {
      out.extended = parse_whole_expression(index, end_line, end_col, messages);
    } else {
      ExprCursor c = cursor_over(index, end_line, end_col);
      out.extended = parse_assignment(c, messages);
      // The leftover check is skipped after a failed assignment, since the cursor may still stand
      // on the token that was just reported.
      if (const Token* left = out.extended ? c.current() : nullptr) report_leftover(*left, messages);
    }
    for (std::size_t k = 1; k < parts.size(); ++k) {
      // A word that ends the tokens has from and to equal to tokens.size(), which subspan accepts
      // as an empty part.
      std::span<const Token> part = tokens.subspan(parts[k].from, parts[k].to - parts[k].from);
      if (std::optional<Expr> e = parse_whole_expression(part, end_line, end_col, messages))
        out.clauses.push_back(Clause{parts[k].keyword, std::move(*e)});
    }
  } else if (opcode == "EVAL" || opcode == "EVALR" || opcode == "EVAL-CORR") {
    ExprCursor c = cursor_over(tokens, end_line, end_col);
    out.extended = parse_assignment(c, messages);
    if (const Token* left = c.current()) messages.push_back(CompileMessage{{}, "RNF5377", left->line, left->col, 30});
  } else if (opcode == "SND-MSG" || opcode == "XML-SAX" || opcode == "XML-INTO" || opcode == "DATA-GEN" ||
             opcode == "DATA-INTO") {
    // These operations write their operands side by side without a separator, so expressions are
    // read until the tokens run out. The first failure ends the loop, and the operands read before
    // it are kept.
    ExprCursor c = cursor_over(tokens, end_line, end_col, true);
    std::vector<Expr> items;
    while (c.current()) {
      std::optional<Expr> e = parse_expr(c, 0, messages);
      if (!e) break;
      items.push_back(std::move(*e));
    }
    out.extended = list_at(std::move(items), tokens, end_line, end_col);
  } else if (opcode == "SORTA") {
    sort_operands(out, tokens, end_line, end_col, messages);
  } else if (opcode == "ON-EXCP" || opcode == "WHEN-IN" || opcode == "ON-ERROR") {
    // The list is set even when there are no tokens, unlike the fallback below, which leaves
    // extended empty.
    out.extended = list_at(parse_operand_list(tokens, end_line, end_col, messages), tokens, end_line, end_col);
  } else if (!tokens.empty()) {
    out.extended = parse_whole_expression(tokens, end_line, end_col, messages);
  }
  return out;
}

} // namespace rpg
