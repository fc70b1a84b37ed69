/*
 * Parses by precedence climbing: parse_expr reads an operand through parse_unary, then folds
 * binary operators onto it while they bind tightly enough. Below that, parse_primary picks the
 * form by token kind, and parentheses, argument lists and indexes lead back up to parse_expr. One
 * cursor is shared by all of them; its position only moves forward, and its depth counts the open
 * nesting levels. An empty result means the expression is abandoned with the cursor left where
 * reading stopped, while some milder errors are reported and still yield a node.
 */
#include "rpg/parse/expr_parser.hpp"

#include <string_view>

namespace rpg {

namespace {

using Messages = std::vector<CompileMessage>;

void report(Messages& m, const char* id, std::uint32_t line, std::uint16_t col, std::uint8_t severity,
            std::vector<std::string> args = {}) {
  m.push_back(CompileMessage{std::move(args), id, line, col, severity});
}

// Once the tokens have run out, the message goes to the end position the caller put in the cursor,
// as for a closing parenthesis missing at the end.
void report_here(const ExprCursor& c, Messages& m, const char* id, std::uint8_t severity) {
  if (const Token* t = c.current()) report(m, id, t->line, t->col, severity);
  else report(m, id, c.end_line, c.end_col, severity);
}

// One nesting level, opened at a construct's first token; refused past the limit.
class Level {
public:
  // With 63 levels open one more is granted; with 64 the message is raised and the depth stays as
  // it was. The caller has to test the object and give up, since construction itself does not stop
  // the parse.
  Level(ExprCursor& c, Messages& m, std::uint32_t line, std::uint16_t col) : c_(c) {
    if (c.depth >= kMaxNesting) {
      report(m, "RNF0386", line, col, 30);
      return;
    }
    ++c.depth;
    open_ = true;
  }
  // A copy would lower the depth a second time for one opened level.
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  ~Level() {
    if (open_) --c_.depth;
  }
  explicit operator bool() const { return open_; }

private:
  ExprCursor& c_;
  bool open_ = false;
};

struct BinaryInfo {
  BinaryOp op;
  unsigned prec;
};

// A higher precedence binds tighter, from 0 for OR to 5 for **. The words are looked up only where
// an operator may stand, so a name such as IN is still read as an operand in operand position.
std::optional<BinaryInfo> binary_of(const Token& t) {
  if (t.kind == TokenKind::Name) {
    if (t.text == "OR") return BinaryInfo{BinaryOp::Or, 0};
    if (t.text == "AND") return BinaryInfo{BinaryOp::And, 1};
    if (t.text == "IN") return BinaryInfo{BinaryOp::In, 2};
    return std::nullopt;
  }
  if (t.kind != TokenKind::Op) return std::nullopt;
  // By the operator's characters; this runs after every operand.
  std::string_view op = t.text;
  if (op.size() == 1) {
    switch (op[0]) {
    case '=': return BinaryInfo{BinaryOp::Eq, 2};
    case '<': return BinaryInfo{BinaryOp::Lt, 2};
    case '>': return BinaryInfo{BinaryOp::Gt, 2};
    case '+': return BinaryInfo{BinaryOp::Add, 3};
    case '-': return BinaryInfo{BinaryOp::Sub, 3};
    case '*': return BinaryInfo{BinaryOp::Mul, 4};
    case '/': return BinaryInfo{BinaryOp::Div, 4};
    default: return std::nullopt;
    }
  }
  if (op == "<>") return BinaryInfo{BinaryOp::Ne, 2};
  if (op == "<=") return BinaryInfo{BinaryOp::Le, 2};
  if (op == ">=") return BinaryInfo{BinaryOp::Ge, 2};
  if (op == "**") return BinaryInfo{BinaryOp::Pow, 5};
  return std::nullopt;
}

// Digits with an optional fraction, E, an optional sign and digits; a decimal comma is refused.
bool valid_float(std::string_view text) {
  std::size_t i = 0, digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Digits are counted on both sides of the point, so .5E3 and 1.E3 pass, while E5 has none and
  // 1,5E3 stops at the comma.
  if (digits == 0 || i >= text.size() || text[i] != 'E') return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t exp = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exp;
  return exp > 0 && i == text.size();
}

std::optional<Expr> parse_unary(ExprCursor& c, Messages& m);
std::optional<Expr> parse_primary(ExprCursor& c, Messages& m);

// Applies a following ** to an operand that already carries its sign or NOT: -A ** 2 gives
// Pow(Neg(A), 2). With stacked signs the innermost one takes the power, so - -A ** 2 gives
// Neg(Pow(Neg(A), 2)).
std::optional<Expr> power_tail(ExprCursor& c, Messages& m, Expr node) {
  const Token* t = c.current();
  if (!t || !t->is_op("**")) return node;
  ++c.pos;
  const Token* first = c.current();
  Level level(c, m, first ? first->line : c.end_line, first ? first->col : c.end_col);
  if (!level) return std::nullopt;
  std::optional<Expr> rhs = parse_expr(c, 5, m);
  if (!rhs) return std::nullopt;
  return Expr::binary(BinaryOp::Pow, std::move(node), std::move(*rhs), t->line, t->col);
}

std::optional<Expr> parse_unary(ExprCursor& c, Messages& m) {
  const Token* t = c.current();
  if (!t) {
    report(m, "RNF0637", c.end_line, c.end_col, 30);
    return std::nullopt;
  }
  // These cannot begin an operand, on the left or after another operator. Other misplaced
  // operators, such as =, go on to parse_primary and get its message.
  if (t->is_op("*") || t->is_op("/") || t->is_op("**")) {
    report(m, "RNF7421", t->line, t->col, 30);
    return std::nullopt;
  }
  bool is_not = t->is_name("NOT");
  if (is_not || t->is_op("-") || t->is_op("+")) {
    ++c.pos;
    bool minus = t->is_op("-");
    if (!is_not) {
      // A sign directly before a number becomes part of the literal, placed at the sign: - 5 gives
      // the text -5, and + 5 gives 5 with no Plus node.
      if (const Token* number = c.current(); number && number->kind == TokenKind::Number) {
        ++c.pos;
        return power_tail(c, m,
                          Expr::literal(LiteralKind::Numeric, minus ? "-" + std::string(number->text) : std::string(number->text), t->line, t->col));
      }
    }
    std::optional<Expr> operand;
    {
      // Each sign or NOT recurses, so each needs a level. The block closes it before power_tail
      // opens one of its own for the right side.
      Level level(c, m, t->line, t->col);
      if (!level) return std::nullopt;
      operand = parse_unary(c, m);
    }
    if (!operand) return std::nullopt;
    // The operand is a single unary operand, not a whole comparison: NOT A = B gives Eq(Not(A),
    // B).
    UnaryOp op = is_not ? UnaryOp::Not : minus ? UnaryOp::Neg : UnaryOp::Plus;
    return power_tail(c, m, Expr::unary(op, std::move(*operand), t->line, t->col));
  }
  return parse_primary(c, m);
}

std::optional<Expr> parse_builtin(ExprCursor& c, Messages& m, const Token& t) {
  std::string_view name = t.text;
  const Token* next = c.current();
  bool paren = next && next->is_op("(");
  // An empty pair of parentheses passes on to the general path below. With anything else inside,
  // the rest of the run is given up by moving the cursor to its end, and the name survives without
  // arguments, so an enclosing parenthesis will then find its own closing one missing.
  if (name == "%THIS" || name == "%PARMS" || name == "%SHTDN") {
    const Token* after = c.peek(1);
    if (paren && after && !after->is_op(")")) {
      report(m, "RNF0312", next->line, next->col, 20);
      report(m, "RNF5377", next->line, next->col, 20);
      c.pos = c.tokens.size();
      Expr e(ExprKind::BuiltIn, next->line, next->col);
      e.text = name;
      // Where the caller does not allow these, the message is raised but one argument is still
      // parsed, so errors inside it are reported too and the cursor moves past it. The argument is
      // kept under the name %DROPPED in place of the written one.
      return e;
    }
  } else if (!c.allow_opcode_builtins && (name == "%XML" || name == "%GEN" || name == "%DATA" || name == "%PARSER" ||
                                          name == "%TARGET" || name == "%HANDLER")) {
    report(m, "RNF0637", t.line, t.col, 30);
    if (!paren) return std::nullopt;
    ++c.pos;
    std::optional<Expr> arg;
    {
      Level level(c, m, next->line, next->col);
      if (!level) return std::nullopt;
      arg = parse_expr(c, 0, m);
    }
    if (!arg) return std::nullopt;
    if (!eat_op(c, ')')) {
      report_here(c, m, "RNF0312", 20);
      // Steps over the token found where the closing parenthesis was due; the node is still
      // returned.
      if (c.current()) ++c.pos;
    }
    Expr e(ExprKind::BuiltIn, t.line, t.col);
    e.text = "%DROPPED";
    e.items.push_back(std::move(*arg));
    return e;
  }
  // A built-in written without parentheses and one with an empty pair both end up with no items,
  // so the tree does not tell them apart.
  Expr e(ExprKind::BuiltIn, t.line, t.col);
  e.text = name;
  if (paren) {
    ++c.pos;
    Level level(c, m, next->line, next->col);
    if (!level) return std::nullopt;
    std::optional<std::vector<Expr>> args = parse_args(c, m);
    if (!args) return std::nullopt;
    e.items = std::move(*args);
  }
  return e;
}

std::optional<Expr> parse_special(ExprCursor& c, Messages& m, const Token& t) {
  static constexpr std::pair<std::string_view, FigurativeKind> figuratives[] = {
      {"*BLANK", FigurativeKind::Blanks}, {"*BLANKS", FigurativeKind::Blanks}, {"*ZERO", FigurativeKind::Zeros},
      {"*ZEROS", FigurativeKind::Zeros},  {"*HIVAL", FigurativeKind::HiVal},   {"*LOVAL", FigurativeKind::LoVal},
      {"*ON", FigurativeKind::On},        {"*OFF", FigurativeKind::Off},       {"*NULL", FigurativeKind::Null}};
  // Singular and plural spellings give the same kind, and the written word is not kept in the
  // node.
  for (const auto& [word, kind] : figuratives)
    if (t.text == word) return Expr::figurative(kind, t.line, t.col);
  Expr e(ExprKind::Special, t.line, t.col);
  e.text = t.text;
  const Token* next = c.current();
  // Of the special words only *IN takes an index here; without a parenthesis it stays a plain
  // Special whose index() is null.
  if (t.text == "*IN" && next && next->is_op("(")) {
    ++c.pos;
    std::optional<Expr> index;
    {
      Level level(c, m, next->line, next->col);
      if (!level) return std::nullopt;
      index = parse_expr(c, 0, m);
    }
    if (!index) return std::nullopt;
    // The index is complete at this point, so a missing parenthesis is reported without losing the
    // node, and the cursor stays put.
    if (!eat_op(c, ')')) report_here(c, m, "RNF0312", 20);
    e.set_children(std::move(*index));
  }
  return e;
}

// The opening parenthesis is already consumed. A single item is returned bare, so (A) gives just
// the Name at its own position and grouping shows only in the tree's shape; (A : B) gives a List
// placed at the parenthesis. Empty items are refused here, unlike in parse_args.
std::optional<Expr> parse_parenthesised(ExprCursor& c, Messages& m, const Token& open) {
  Level level(c, m, open.line, open.col);
  if (!level) return std::nullopt;
  std::vector<Expr> items;
  std::optional<Expr> item = parse_expr(c, 0, m);
  if (!item) return std::nullopt;
  items.push_back(std::move(*item));
  while (eat_op(c, ':')) {
    item = parse_expr(c, 0, m);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  if (!eat_op(c, ')')) {
    report_here(c, m, "RNF0312", 20);
    return std::nullopt;
  }
  if (items.size() == 1) return std::move(items.front());
  Expr list(ExprKind::List, open.line, open.col);
  list.items = std::move(items);
  return list;
}

// Reads the current token without a test, so it must exist; parse_unary has checked that.
std::optional<Expr> parse_primary(ExprCursor& c, Messages& m) {
  const Token& t = c.tokens[c.pos++];
  switch (t.kind) {
  case TokenKind::Name: {
    Expr e(ExprKind::Name, t.line, t.col);
    e.text = t.text;
    // Collects subscripts and qualifiers in written order: DS(2).SUB(1) gives an index, the name
    // SUB and another index. Arguments of a call look the same as subscripts here. Each level
    // closes at the end of its turn, so steps in a row do not add up in depth.
    while (const Token* next = c.current()) {
      if (next->is_op("(")) {
        ++c.pos;
        Level level(c, m, next->line, next->col);
        if (!level) return std::nullopt;
        std::optional<std::vector<Expr>> args = parse_args(c, m);
        if (!args) return std::nullopt;
        PathStep step;
        step.is_index = true;
        step.args = std::move(*args);
        e.path.push_back(std::move(step));
      } else if (const Token* after = c.peek(1); next->is_op(".") && after && after->kind == TokenKind::Name) {
        c.pos += 2;
        PathStep step;
        step.name = after->text;
        e.path.push_back(std::move(step));
      } else {
        break;
      }
    }
    return e;
  }
  case TokenKind::BuiltIn: return parse_builtin(c, m, t);
  case TokenKind::Special: return parse_special(c, m, t);
  case TokenKind::Number:
    // A malformed exponent is reported, yet the literal is still returned with its text unchanged.
    if (t.text.find('E') != std::string::npos && !valid_float(t.text)) report(m, "RNF0308", t.line, t.col, 20);
    return Expr::literal(LiteralKind::Numeric, std::string(t.text), t.line, t.col);
  case TokenKind::CharLit: return Expr::literal(LiteralKind::Character, std::string(t.text), t.line, t.col);
  case TokenKind::TypedLit: {
    // Any prefix not tested here becomes a Timestamp, so a new literal prefix needs its own
    // branch.
    LiteralKind kind = t.prefix == 'X'   ? LiteralKind::Hex
                       : t.prefix == 'G' ? LiteralKind::Graphic
                       : t.prefix == 'U' ? LiteralKind::Ucs2
                       : t.prefix == 'D' ? LiteralKind::Date
                       : t.prefix == 'T' ? LiteralKind::Time
                                         : LiteralKind::Timestamp;
    return Expr::literal(kind, std::string(t.text), t.line, t.col);
  }
  case TokenKind::FigLit: {
    FigurativeKind kind = t.fig == FigWord::AllX ? FigurativeKind::AllX
                          : t.fig == FigWord::AllG ? FigurativeKind::AllG
                                                   : FigurativeKind::All;
    return Expr::figurative(kind, t.line, t.col, std::string(t.text));
  }
  case TokenKind::Op:
    // Other operators, among them a stray closing parenthesis or colon, share the refusal of the
    // semicolon. The token has been consumed by then.
    if (t.text == "(") return parse_parenthesised(c, m, t);
    [[fallthrough]];
  case TokenKind::Semicolon: report(m, "RNF5358", t.line, t.col, 30, {token_text(t)}); return std::nullopt;
  }
  return std::nullopt;
}

} // namespace

// Leaves the cursor alone when it returns false, so callers can try one separator after another.
bool eat_op(ExprCursor& c, char ch) {
  const Token* t = c.current();
  if (!t || t->kind != TokenKind::Op || t->text.size() != 1 || t->text[0] != ch) return false;
  ++c.pos;
  return true;
}

// For A + B * C the plus has precedence 3, so its right side is read with 4; the * there has 4 and
// is taken in, giving Add(A, Mul(B, C)).
std::optional<Expr> parse_expr(ExprCursor& c, unsigned min_prec, Messages& m) {
  std::optional<Expr> lhs = parse_unary(c, m);
  if (!lhs) return std::nullopt;
  while (const Token* t = c.current()) {
    std::optional<BinaryInfo> info = binary_of(*t);
    // The operator is not consumed on this exit: an outer call with a lower limit may take it, or
    // the caller finds its separator there.
    if (!info || info->prec < min_prec) break;
    ++c.pos;
    std::optional<Expr> rhs;
    // Passing 5 again lets the right side take further powers, so A ** B ** C groups as Pow(A,
    // Pow(B, C)). That recursion grows with the chain and so needs a level.
    if (info->op == BinaryOp::Pow) {
      const Token* first = c.current();
      Level level(c, m, first ? first->line : c.end_line, first ? first->col : c.end_col);
      if (!level) return std::nullopt;
      rhs = parse_expr(c, 5, m);
    } else {
      // One more than the operator's own precedence stops the right side at an equal operator: A -
      // B - C groups as Sub(Sub(A, B), C). The limit rises with each such call, which bounds the
      // recursion without a level.
      rhs = parse_expr(c, info->prec + 1, m);
    }
    if (!rhs) return std::nullopt;
    // The new node takes the old one first; emplace then only drops the emptied husk.
    lhs.emplace(Expr::binary(info->op, std::move(*lhs), std::move(*rhs), t->line, t->col));
  }
  return lhs;
}

// The caller opens the nesting level. An empty list gives no arguments, but a gap beside a colon
// gives an Omitted one: (A : : B) yields three arguments and (A : ) yields two.
std::optional<std::vector<Expr>> parse_args(ExprCursor& c, Messages& m) {
  std::vector<Expr> args;
  if (eat_op(c, ')')) return args;
  while (true) {
    const Token* t = c.current();
    if (t && (t->is_op(":") || t->is_op(")"))) {
      // The separator only lends its position; it is consumed below.
      args.emplace_back(ExprKind::Omitted, t->line, t->col);
    } else if (const Token* after = c.peek(1); t && t->is_op("*") && after && (after->is_op(")") || after->is_op(":"))) {
      // A lone asterisk between separators is an argument in its own right; parse_expr would
      // refuse it as an operator without an operand.
      ++c.pos;
      Expr star(ExprKind::Special, t->line, t->col);
      star.text = "*";
      args.push_back(std::move(star));
    } else {
      std::optional<Expr> arg = parse_expr(c, 0, m);
      if (!arg) return std::nullopt;
      args.push_back(std::move(*arg));
    }
    if (eat_op(c, ':')) continue;
    if (eat_op(c, ')')) return args;
    report_here(c, m, "RNF0312", 20);
    return std::nullopt;
  }
}

// The pieces are views into the caller's tokens, which must outlive them. A : B(1 : 2) gives two
// pieces, as the inner colon stands at depth 1.
std::vector<std::span<const Token>> split_at_colons(std::span<const Token> tokens) {
  std::vector<std::span<const Token>> pieces;
  long depth = 0;
  std::size_t start = 0;
  bool split = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.is_op("(")) ++depth;
    else if (t.is_op(")")) --depth;
    else if (t.is_op(":") && depth == 0) {
      pieces.push_back(tokens.subspan(start, i - start));
      start = i + 1;
      split = true;
    }
  }
  // Once a colon has split the run, the piece after it counts even when empty: A : gives A and an
  // empty piece, while an empty run gives none.
  if (start < tokens.size() || split) pieces.push_back(tokens.subspan(start));
  return pieces;
}

} // namespace rpg
