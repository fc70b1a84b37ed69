/*
 * Turns one parameter's token list into an expression tree by recursive descent, one level of
 * precedence per step, with the loosest operators nearest the root. A parser object walks one list
 * with a position that only moves forward; a parenthesised group or a built-in's argument list
 * gets a fresh object over its own items. All of them share the caller's nesting counter, so depth
 * adds up across groups, calls, *NOT and minus signs. The first error is passed straight up and
 * ends the parse.
 */
#include "cl/expr_parser.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace cl {

namespace {

using Result = std::expected<ClExpr, std::string>;

// A Word or an Operator with exactly this text: the tokenizer turns symbols into these words,
// and operator words written out stay Words.
const std::string* operator_text(const TokenValue& token) {
  if (const auto* w = token.as<cmdlex::Word>()) return &w->text;
  if (const auto* o = token.as<cmdlex::Operator>()) return &o->text;
  return nullptr;
}

// The text is matched exactly, so a spelling missing from the tables below is no operator and ends
// the expression there.
struct OperatorWord {
  std::string_view text;
  BinaryOp op;
};

constexpr std::array kOr{OperatorWord{"*OR", BinaryOp::Or}};
constexpr std::array kAnd{OperatorWord{"*AND", BinaryOp::And}};
constexpr std::array kComparisons{
    OperatorWord{"*EQ", BinaryOp::Eq}, OperatorWord{"*NE", BinaryOp::Ne}, OperatorWord{"*GT", BinaryOp::Gt},
    OperatorWord{"*LT", BinaryOp::Lt}, OperatorWord{"*GE", BinaryOp::Ge}, OperatorWord{"*LE", BinaryOp::Le},
    OperatorWord{"*NG", BinaryOp::Ng}, OperatorWord{"*NL", BinaryOp::Nl}};
constexpr std::array kConcatenations{OperatorWord{"*CAT", BinaryOp::Cat}, OperatorWord{"*BCAT", BinaryOp::Bcat},
                                     OperatorWord{"*TCAT", BinaryOp::Tcat}};
constexpr std::array kAdditive{OperatorWord{"+", BinaryOp::Add}, OperatorWord{"-", BinaryOp::Subtract}};
constexpr std::array kMultiplicative{OperatorWord{"*", BinaryOp::Multiply}, OperatorWord{"/", BinaryOp::Divide}};

// Argument counts each built-in takes, as a bit set (bit n: n arguments). ADDR and OFS are the
// short names of ADDRESS and OFFSET.
struct BuiltInArity {
  std::string_view name;
  // A set rather than a range, because BIN and DEC take 1 or 3 arguments but not 2.
  unsigned counts;
};
// Sets one bit per allowed count: args({1, 3}) gives 2 + 8 = 10. Each count must stay below 32 to
// fit the unsigned.
constexpr unsigned args(std::initializer_list<unsigned> ns) {
  unsigned bits = 0;
  for (unsigned n : ns) bits |= 1u << n;
  return bits;
}
// Names stand without the "%", which the error texts add. A new built-in needs only a row here;
// the tree keeps its name as text.
constexpr std::array kBuiltIns{
    BuiltInArity{"SST", args({3})},        BuiltInArity{"SUBSTRING", args({3})}, BuiltInArity{"BIN", args({1, 3})},
    BuiltInArity{"BINARY", args({1, 3})},  BuiltInArity{"DEC", args({1, 3})},    BuiltInArity{"SCAN", args({2, 3})},
    BuiltInArity{"CHECK", args({2, 3})},   BuiltInArity{"CHECKR", args({2, 3})}, BuiltInArity{"CHAR", args({1, 2})},
    BuiltInArity{"INT", args({1, 2})},     BuiltInArity{"UINT", args({1, 2})},   BuiltInArity{"LEN", args({1, 2})},
    BuiltInArity{"SIZE", args({1, 2})},    BuiltInArity{"TRIM", args({1, 2})},   BuiltInArity{"TRIML", args({1, 2})},
    BuiltInArity{"TRIMR", args({1, 2})},   BuiltInArity{"LOWER", args({1, 2})},  BuiltInArity{"UPPER", args({1, 2})},
    BuiltInArity{"SWITCH", args({1, 2})},  BuiltInArity{"OFFSET", args({1, 2})}, BuiltInArity{"ADDRESS", args({1, 2})},
    BuiltInArity{"PARMS", args({0, 1, 2})}, BuiltInArity{"ADDR", args({1, 2})},   BuiltInArity{"OFS", args({1, 2})},
};

// Copies each byte unchanged into one char. The result holds the raw value, not hex digits, and
// can contain zero bytes.
std::string hex_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

ClExpr binary(BinaryOp op, ClExpr left, ClExpr right) {
  return ClExpr{expr::Binary{op, Box<ClExpr>(std::move(left)), Box<ClExpr>(std::move(right))}};
}

class Parser {
public:
  Parser(std::span<const TokenValue> tokens, Nesting& nesting) : tokens_(tokens), nesting_(nesting) {}

  // Parses from the loosest level and insists that the list is used up. The nesting level is held
  // until the tree is built, so each group inside a group counts one more.
  Result whole() {
    NestingLevel entered(nesting_);
    if (!entered) return std::unexpected(std::string(kTooDeep));
    Result tree = level(1);
    if (!tree) return tree;
    // The levels stop quietly at a token they don't know, so this is where two operands in a row,
    // or a second comparison, become an error.
    if (pos_ < tokens_.size())
      return std::unexpected("unexpected " + cmdlex::cmd_render_token(tokens_[pos_]) + " in the expression");
    return tree;
  }

private:
  template <std::size_t N>
  std::optional<BinaryOp> at_operator(const std::array<OperatorWord, N>& ops) const {
    if (pos_ >= tokens_.size()) return std::nullopt;
    const std::string* text = operator_text(tokens_[pos_]);
    if (!text) return std::nullopt;
    for (const OperatorWord& o : ops)
      if (*text == o.text) return o.op;
    return std::nullopt;
  }

  bool at_word(std::string_view word) const {
    if (pos_ >= tokens_.size()) return false;
    const std::string* text = operator_text(tokens_[pos_]);
    return text && *text == word;
  }

  // Levels 1, 2, 4, 5 and 6: left-associative chains.
  template <std::size_t N>
  Result left_chain(const std::array<OperatorWord, N>& ops, int tighter) {
    // Each operand comes from the next tighter level, and the loop folds the tree so far into the
    // left side: 8 - 3 - 2 becomes (8 - 3) - 2. Chains are built by looping, so a long one takes
    // no nesting levels.
    Result tree = level(tighter);
    if (!tree) return tree;
    while (auto op = at_operator(ops)) {
      ++pos_;
      Result right = level(tighter);
      if (!right) return right;
      tree = binary(*op, std::move(*tree), std::move(*right));
    }
    return tree;
  }

  // The numbers are the precedence, 1 being loosest. Each chain names the next number as its
  // tighter level, so a level inserted here means renumbering those arguments too.
  Result level(int n) {
    switch (n) {
    case 1: return left_chain(kOr, 2);
    case 2: return left_chain(kAnd, 3);
    case 3: return negation_or_comparison();
    case 4: return left_chain(kConcatenations, 5);
    case 5: return left_chain(kAdditive, 6);
    case 6: return left_chain(kMultiplicative, 7);
    default: return prefix_sign();
    }
  }

  // Level 3: *NOT repeats and takes in the comparison; comparisons do not chain.
  Result negation_or_comparison() {
    if (at_word("*NOT")) {
      ++pos_;
      NestingLevel entered(nesting_);
      if (!entered) return std::unexpected(std::string(kTooDeep));
      // Recursing into this same level makes *NOT &A *EQ 1 negate the whole comparison, not just
      // &A. The level entered above stays held, so a long run of *NOT reaches the bound instead of
      // the end of the stack.
      Result operand = negation_or_comparison();
      if (!operand) return operand;
      return ClExpr{expr::Not{Box<ClExpr>(std::move(*operand))}};
    }
    Result left = level(4);
    if (!left) return left;
    // An if, not a loop: in &A *EQ 1 *EQ 2 the second *EQ is left over and whole() refuses it.
    if (auto op = at_operator(kComparisons)) {
      ++pos_;
      Result right = level(4);
      if (!right) return right;
      return binary(*op, std::move(*left), std::move(*right));
    }
    return left;
  }

  // Level 7: a prefix "+" is dropped, a prefix "-" negates.
  Result prefix_sign() {
    while (at_word("+")) ++pos_;
    if (at_word("-")) {
      ++pos_;
      NestingLevel entered(nesting_);
      if (!entered) return std::unexpected(std::string(kTooDeep));
      // Recursion lets signs mix, as in - + - 3, which gives Negate(Negate(3)). Plus signs are
      // skipped in a loop and take no level.
      Result operand = prefix_sign();
      if (!operand) return operand;
      return ClExpr{expr::Negate{Box<ClExpr>(std::move(*operand))}};
    }
    return operand();
  }

  Result operand() {
    if (pos_ >= tokens_.size()) return std::unexpected(std::string("an operand is missing"));
    // Steps past the token before judging it; a refused token ends the parse, so the position no
    // longer matters then.
    return single_operand(tokens_[pos_++], nesting_);
  }

public:
  // Level 8: one token as an operand.
  static Result single_operand(const TokenValue& token, Nesting& nesting) {
    // Any Word is accepted as a name here. Whether a word acts as an operator depends on its
    // place: only the levels above look for one.
    if (const auto* w = token.as<cmdlex::Word>()) return ClExpr{expr::Name{w->text}};
    if (const auto* n = token.as<cmdlex::Number>()) return ClExpr{expr::Literal{LiteralKind::Number, n->text}};
    if (const auto* q = token.as<cmdlex::Quoted>()) return ClExpr{expr::Literal{LiteralKind::Quoted, q->text}};
    if (const auto* h = token.as<cmdlex::Hex>()) return ClExpr{expr::Literal{LiteralKind::Hex, hex_text(h->bytes)}};
    if (const auto* v = token.as<cmdlex::Variable>()) return ClExpr{expr::Variable{v->name}};
    // The group leaves no node of its own in the tree, only the grouping. An empty group fails
    // with "an operand is missing".
    if (const auto* g = token.as<cmdlex::Group>()) return Parser(g->items, nesting).whole();
    if (const auto* o = token.as<cmdlex::Operator>()) return std::unexpected(o->text + " is not an operand");
    if (const auto* k = token.as<cmdlex::Keyword>()) return std::unexpected(k->name + "(...) is not an operand");
    // Builtin is the kind left after the tests above. A further token kind needs its own test
    // before this dereference.
    return built_in_call(*token.as<cmdlex::Builtin>(), nesting);
  }

private:
  // Arguments are parsed before the name and count are checked, so a bad argument is reported
  // ahead of an unknown function or a wrong count.
  static Result built_in_call(const cmdlex::Builtin& call, Nesting& nesting) {
    NestingLevel entered(nesting);
    if (!entered) return std::unexpected(std::string(kTooDeep));
    expr::Call out{call.name, {}};
    out.arguments.reserve(call.args.size());
    for (const TokenValue& arg : call.args) {
      // Each argument is one token; a computed one must be parenthesised. %SST(&A (&B + 1) 3) has
      // three arguments, the second parsed as a whole expression.
      Result value = arg.as<cmdlex::Group>() ? Parser(arg.as<cmdlex::Group>()->items, nesting).whole()
                                             : single_operand(arg, nesting);
      if (!value) return value;
      out.arguments.push_back(std::move(*value));
    }
    for (const BuiltInArity& b : kBuiltIns) {
      if (b.name != call.name) continue;
      std::size_t n = call.args.size();
      // The test for 32 comes first because shifting a 32-bit value by 32 or more is undefined.
      // Two arguments to SST give bit 4 against the allowed 8, so the call is refused.
      if (n >= 32 || !(b.counts & (1u << n)))
        return std::unexpected("%" + call.name + " takes a different number of arguments");
      return ClExpr{std::move(out)};
    }
    return std::unexpected("%" + call.name + " is not a built-in function");
  }

  std::span<const TokenValue> tokens_;
  // A reference, so parsers made for groups and arguments count on the same depth.
  Nesting& nesting_;
  std::size_t pos_ = 0;
};

} // namespace

std::expected<ClExpr, std::string> parse_expr(std::span<const TokenValue> values, Nesting& nesting) {
  return Parser(values, nesting).whole();
}

std::expected<ClExpr, std::string> parse_expr(std::span<const TokenValue> values) {
  // A fresh counter: the full bound is available, as no enclosing statement has used part of it.
  Nesting nesting;
  return parse_expr(values, nesting);
}

} // namespace cl
