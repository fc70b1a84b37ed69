/*
 * Makes, copies, compares and releases expression nodes, and encodes function options as text.
 * Copying, equality and release share one notion of a chain link, given by chain_left_of, and walk
 * the left operands in loops; a new link kind must be added to is_link_kind, copy_link and
 * same_link as well. Because the variant sits in a union, constructors start its lifetime by hand
 * and release() ends it. Equality handles the spine in Expr and leaves its end to the node
 * operators, which return to Expr for their operands.
 */
#include "sql/tree/expr.hpp"

#include <type_traits>
#include <utility>
#include <vector>

#include "sql/tree/query.hpp"

namespace sql {

namespace {

// Counts through the alternatives at compile time: for Column, I = 0 finds Literal and recurses,
// and I = 1 matches, giving 1. A type that is no alternative runs past the end and fails to
// compile.
template <class T, std::size_t I = 0>
constexpr std::size_t node_index() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, ExprNode>, T>)
    return I;
  else
    return node_index<T, I + 1>();
}

// The node types that can be a link of a chain (a function call only as "*ELEMENT").
constexpr bool is_link_kind(std::size_t index) {
  // Decided by the index alone, so every function call passes; chain_left_of then looks at the
  // name and the argument count.
  return index == node_index<expr::BinaryOperation>() || index == node_index<expr::And>() ||
         index == node_index<expr::Or>() || index == node_index<expr::FunctionCall>();
}

// The count of two is what lets chain_left_of, copy_link and same_link index arguments 0 and 1
// without a check of their own.
bool is_element_call(const expr::FunctionCall& call) { return call.arguments.size() == 2 && call.name == "*ELEMENT"; }

// Null means either that the node is no link or that its left box holds nothing, as release() can
// meet in a node whose parts were moved out. Callers may therefore dereference any non-null
// result.
Expr* chain_left_of(Expr& e) {
  if (auto* b = std::get_if<expr::BinaryOperation>(&e.node)) return b->left.holds() ? &*b->left : nullptr;
  if (auto* a = std::get_if<expr::And>(&e.node)) return a->left.holds() ? &*a->left : nullptr;
  if (auto* o = std::get_if<expr::Or>(&e.node)) return o->left.holds() ? &*o->left : nullptr;
  if (auto* c = std::get_if<expr::FunctionCall>(&e.node)) return is_element_call(*c) ? &c->arguments[0] : nullptr;
  return nullptr;
}

// A copy of the chain link `link` whose left operand is `left`; the other parts are copied.
ExprNode copy_link(const Expr& link, Expr left) {
  // The right operand is copied through its own box, so recursion depth follows nesting on the
  // right and not the length of the chain.
  if (auto* b = std::get_if<expr::BinaryOperation>(&link.node))
    return expr::BinaryOperation{b->op, Box<Expr>(std::move(left)), b->right};
  if (auto* a = std::get_if<expr::And>(&link.node)) return expr::And{Box<Expr>(std::move(left)), a->right};
  if (auto* o = std::get_if<expr::Or>(&link.node)) return expr::Or{Box<Expr>(std::move(left)), o->right};
  // Whatever is left must be an "*ELEMENT" call: the copy constructor passes only nodes for which
  // chain_left found a left operand.
  const auto& c = std::get<expr::FunctionCall>(link.node);
  std::vector<Expr> arguments;
  arguments.reserve(2);
  arguments.push_back(std::move(left));
  arguments.push_back(c.arguments[1]);
  return expr::FunctionCall{c.name, std::move(arguments), c.distinct, c.star};
}

// Whether two chain links of the same kind agree in everything but their left operands.
bool same_link(const Expr& a, const Expr& b) {
  // The unchecked std::get calls on b below depend on this test.
  if (a.node.index() != b.node.index()) return false;
  if (auto* x = std::get_if<expr::BinaryOperation>(&a.node)) {
    const auto& y = std::get<expr::BinaryOperation>(b.node);
    return x->op == y.op && *x->right == *y.right;
  }
  if (auto* x = std::get_if<expr::And>(&a.node)) return *x->right == *std::get<expr::And>(b.node).right;
  if (auto* x = std::get_if<expr::Or>(&a.node)) return *x->right == *std::get<expr::Or>(b.node).right;
  const auto& x = std::get<expr::FunctionCall>(a.node);
  const auto& y = std::get<expr::FunctionCall>(b.node);
  return x.name == y.name && x.distinct == y.distinct && x.star == y.star && x.arguments[1] == y.arguments[1];
}

} // namespace

// The cast lets one walker serve both const and mutable callers; chain_left_of modifies nothing,
// and the result is const again.
const Expr* chain_left(const Expr& e) { return chain_left_of(const_cast<Expr&>(e)); }

// A default Literal has the kind Null, so an expression made without arguments is the NULL literal
// and never lacks a node.
Expr::Expr() : node(expr::Literal{}) {}

// The body is visible only here, so other sources link against the instantiations below. A new
// node type needs its own line in that list, or constructing an Expr from it will not link.
template <ExprNodeType Node>
Expr::Expr(Node&& n) : node(std::forward<Node>(n)) {}

// One constructor per node type and value category.
#define ORVEX_EXPR_NODE(T) \
  template Expr::Expr(expr::T&&); \
  template Expr::Expr(const expr::T&); \
  template Expr::Expr(expr::T&);
ORVEX_EXPR_NODE(Literal)
ORVEX_EXPR_NODE(Column)
ORVEX_EXPR_NODE(Parameter)
ORVEX_EXPR_NODE(HostVar)
ORVEX_EXPR_NODE(Negate)
ORVEX_EXPR_NODE(BinaryOperation)
ORVEX_EXPR_NODE(LabeledDuration)
ORVEX_EXPR_NODE(ScalarSubquery)
ORVEX_EXPR_NODE(FunctionCall)
ORVEX_EXPR_NODE(Row)
ORVEX_EXPR_NODE(NextValue)
ORVEX_EXPR_NODE(PreviousValue)
ORVEX_EXPR_NODE(SpecialRegister)
ORVEX_EXPR_NODE(Default)
ORVEX_EXPR_NODE(Cast)
ORVEX_EXPR_NODE(Case)
ORVEX_EXPR_NODE(Comparison)
ORVEX_EXPR_NODE(And)
ORVEX_EXPR_NODE(Or)
ORVEX_EXPR_NODE(Not)
ORVEX_EXPR_NODE(IsNull)
ORVEX_EXPR_NODE(Between)
ORVEX_EXPR_NODE(InList)
ORVEX_EXPR_NODE(InSubquery)
ORVEX_EXPR_NODE(Like)
ORVEX_EXPR_NODE(Exists)
ORVEX_EXPR_NODE(OrderedAggregate)
ORVEX_EXPR_NODE(Window)
ORVEX_EXPR_NODE(SchemaColumn)
#undef ORVEX_EXPR_NODE
// The leaves are moved without a call through the variant's table of moves.
Expr::Expr(Expr&& other) noexcept {
  if (other.node.index() == kLiteral)
    ::new (static_cast<void*>(&node)) ExprNode(std::in_place_index<kLiteral>, std::move(*std::get_if<kLiteral>(&other.node)));
  else if (other.node.index() == kColumn)
    ::new (static_cast<void*>(&node)) ExprNode(std::in_place_index<kColumn>, std::move(*std::get_if<kColumn>(&other.node)));
  else
    ::new (static_cast<void*>(&node)) ExprNode(std::move(other.node));
}

// For ((a+b)+c)+d, links collects the three additions from the outside in and e stops at a. The
// second loop goes backwards, wrapping a into a+b, then adding c, then d, so the copy grows from
// the innermost operand without recursing along the spine.
Expr::Expr(const Expr& other) {
  std::vector<const Expr*> links;
  const Expr* e = &other;
  while (const Expr* left = chain_left(*e)) {
    links.push_back(e);
    e = left;
  }
  // Nothing is followed to the left from here, so the variant's ordinary copy is enough.
  ExprNode built = e->node;
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    // Filled through the node member because the converting constructor takes single node types,
    // not a whole ExprNode.
    Expr left;
    left.node = std::move(built);
    built = copy_link(**link, std::move(left));
  }
  ::new (static_cast<void*>(&node)) ExprNode(std::move(built));
}

Expr& Expr::operator=(const Expr& other) {
  if (this != &other) {
    // Copying comes first, so an exception leaves this expression unchanged, and `other` may be a
    // part of it. The old node dies with `copy`, after the swap.
    Expr copy(other);
    std::swap(node, copy.node);
  }
  return *this;
}

Expr& Expr::operator=(Expr&& other) noexcept {
  if (this != &other) {
    // Taken first: `other` may live inside this node.
    Expr taken(std::move(other));
    // No node is alive between this call and the construction after it. The move constructor is
    // noexcept, so no exception can leave the object in that state.
    this->~Expr();
    ::new (static_cast<void*>(this)) Expr(std::move(taken));
  }
  return *this;
}

// The left spine is moved out link by link and released here, so no destructor recurses
// along it; what is left in each link is an empty shell.
// A left operand that is no link itself is released the ordinary way.
void Expr::release() noexcept {
  // Most nodes are no link at all: they are released the ordinary way without a look further.
  if (is_link_kind(node.index())) {
    // The vector is needed only when the left operand is itself a link; a plain a+b skips it.
    Expr* left = chain_left_of(*this);
    if (left && chain_left_of(*left)) {
      std::vector<Expr> pending;
      pending.push_back(std::move(*left));
      while (!pending.empty()) {
        Expr current = std::move(pending.back());
        pending.pop_back();
        // The next link is moved out before `current` dies, so that destructor finds only a shell
        // on its left and goes no deeper. For ((a+b)+c)+d, pending holds (a+b)+c, then a+b, and
        // then nothing, since a is no link. It never holds more than one entry.
        if (Expr* next = chain_left_of(current); next && chain_left_of(*next)) pending.push_back(std::move(*next));
      }
    }
  }
  // The common inner nodes are released directly, the rest through the variant.
  if (release_as<expr::Comparison>() || release_as<expr::BinaryOperation>() || release_as<expr::And>() ||
      release_as<expr::InList>() || release_as<expr::Between>() || release_as<expr::Like>())
    return;
  // Reached only when no release_as above matched; a node already destroyed there must not be
  // destroyed again through the variant.
  node.~ExprNode();
}

// Walks both spines in step, comparing operators and right operands from the outermost link
// inwards. For a+b+c against a+c the outer links agree, then a+b still has a left operand where a
// has none, so the result is false.
bool Expr::operator==(const Expr& other) const {
  const Expr* a = this;
  const Expr* b = &other;
  for (;;) {
    const Expr* left_a = chain_left(*a);
    const Expr* left_b = chain_left(*b);
    if (!left_a || !left_b) {
      if (left_a || left_b) return false;
      // Both sides have reached the end of their chains; the variant compares the kinds first and
      // then calls the node's own operator.
      return a->node == b->node;
    }
    if (!same_link(*a, *b)) return false;
    a = left_a;
    b = left_b;
  }
}

namespace expr {
// These operators are defined here because Expr and Query are incomplete where the nodes are
// declared. They dereference the boxes, so equality goes by content and not by identity.
bool Negate::operator==(const Negate& o) const { return *operand == *o.operand; }
// The left operands compare through Expr, which walks their chains without recursion.
bool BinaryOperation::operator==(const BinaryOperation& o) const {
  return op == o.op && *right == *o.right && *left == *o.left;
}
bool LabeledDuration::operator==(const LabeledDuration& o) const { return unit == o.unit && *operand == *o.operand; }
bool ScalarSubquery::operator==(const ScalarSubquery& o) const { return *query == *o.query; }
bool FunctionCall::operator==(const FunctionCall& o) const {
  return name == o.name && distinct == o.distinct && star == o.star && arguments == o.arguments;
}
bool Row::operator==(const Row& o) const { return items == o.items; }
bool Cast::operator==(const Cast& o) const { return *operand == *o.operand && target == o.target; }
bool Case::operator==(const Case& o) const {
  // An absent operand or ELSE equals only another absent one. The WHEN pairs must agree in order
  // as well as in content.
  return operand == o.operand && else_result == o.else_result && when == o.when;
}
bool Comparison::operator==(const Comparison& o) const {
  return op == o.op && quantifier == o.quantifier && *left == *o.left && *right == *o.right;
}
bool And::operator==(const And& o) const { return *right == *o.right && *left == *o.left; }
bool Or::operator==(const Or& o) const { return *right == *o.right && *left == *o.left; }
bool Not::operator==(const Not& o) const { return *operand == *o.operand; }
bool IsNull::operator==(const IsNull& o) const { return negated == o.negated && *operand == *o.operand; }
bool Between::operator==(const Between& o) const {
  return negated == o.negated && *operand == *o.operand && *low == *o.low && *high == *o.high;
}
bool InList::operator==(const InList& o) const { return negated == o.negated && *operand == *o.operand && list == o.list; }
bool InSubquery::operator==(const InSubquery& o) const {
  return negated == o.negated && *operand == *o.operand && *query == *o.query;
}
bool Like::operator==(const Like& o) const {
  return negated == o.negated && escape == o.escape && *operand == *o.operand && *pattern == *o.pattern;
}
bool Exists::operator==(const Exists& o) const { return *query == *o.query; }
bool OrderedAggregate::operator==(const OrderedAggregate& o) const { return *record == *o.record; }
bool Window::operator==(const Window& o) const { return *record == *o.record; }
} // namespace expr

void FunctionOptions::set(std::string key, std::string value) {
  // Removing the old pair before appending keeps keys unique and moves a repeated key to the end:
  // a=1, b=2, a=3 leaves b=2, a=3. It must also run before `key` is moved from.
  std::erase_if(pairs, [&](const auto& pair) { return pair.first == key; });
  pairs.emplace_back(std::move(key), std::move(value));
}

std::string option_text(const FunctionOptions& options) {
  std::string text;
  // Order shows in the text: the pairs b=2, a=3 give "b=2;a=3;". Without pairs the text is empty.
  for (const auto& [key, value] : options.pairs) text += key + "=" + value + ";";
  return text;
}

} // namespace sql
