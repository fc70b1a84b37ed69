/*
 * Copies, compares, assigns and destroys query bodies and table references whose left operands can
 * nest very deeply. left_of defines what a chain link is, and the chain templates step along it in
 * loops, serving both QueryBody and TableRef through the overloads of left_of, copy_link and
 * same_link. Right operands and nested queries still go through their own operators, so recursion
 * follows the nesting there, not the length of the chain. The comparisons at the end look through
 * boxes at the values they hold.
 */
#include "sql/tree/query.hpp"

#include <utility>
#include <vector>

#include "sql/tree/statement.hpp"

namespace sql {

namespace {

// The links of the two left-deep chains: set operations, and joins with ON or USING.
QueryBody* left_of(QueryBody& q) {
  // A link whose left box is empty counts as the end of the chain, so callers can dereference a
  // non-null result without a further test.
  if (auto* s = std::get_if<body::SetOperation>(&q.node)) return s->left.holds() ? &*s->left : nullptr;
  return nullptr;
}

TableRef* left_of(TableRef& t) {
  if (auto* j = std::get_if<table::Join>(&t.node)) return j->left.holds() ? &*j->left : nullptr;
  if (auto* u = std::get_if<table::JoinUsing>(&t.node)) return u->left.holds() ? &*u->left : nullptr;
  return nullptr;
}

// A copy of the link whose left operand is `left`; the other parts are copied.
QueryBodyNode copy_link(const QueryBody& link, QueryBody left) {
  const auto& s = std::get<body::SetOperation>(link.node);
  return body::SetOperation{s.op, s.all, Box<QueryBody>(std::move(left)), s.right};
}

TableRefNode copy_link(const TableRef& link, TableRef left) {
  if (const auto* j = std::get_if<table::Join>(&link.node))
    return table::Join{j->condition, Box<TableRef>(std::move(left)), j->right, j->kind};
  const auto& u = std::get<table::JoinUsing>(link.node);
  return table::JoinUsing{u.columns, Box<TableRef>(std::move(left)), u.right, u.kind};
}

// Whether two links of the same kind agree in everything but their left operands.
bool same_link(const QueryBody& a, const QueryBody& b) {
  const auto& x = std::get<body::SetOperation>(a.node);
  const auto* y = std::get_if<body::SetOperation>(&b.node);
  return y && x.op == y->op && x.all == y->all && *x.right == *y->right;
}

bool same_link(const TableRef& a, const TableRef& b) {
  // Join and JoinUsing are both links, so the kinds must match before the std::get calls on b,
  // which would otherwise throw.
  if (a.node.index() != b.node.index()) return false;
  if (const auto* x = std::get_if<table::Join>(&a.node)) {
    const auto& y = std::get<table::Join>(b.node);
    return x->kind == y.kind && x->condition == y.condition && *x->right == *y.right;
  }
  const auto& x = std::get<table::JoinUsing>(a.node);
  const auto& y = std::get<table::JoinUsing>(b.node);
  return x.kind == y.kind && x.columns == y.columns && *x.right == *y.right;
}

template <class T>
const T* const_left_of(const T& t) {
  return left_of(const_cast<T&>(t));
}

template <class T>
auto copy_chain(const T& other) -> decltype(other.node) {
  std::vector<const T*> links;
  const T* e = &other;
  while (const T* left = const_left_of(*e)) {
    links.push_back(e);
    e = left;
  }
  auto built = e->node;
  // links runs from the top down, so the rebuild goes backwards: for (A op1 B) op2 C it holds op2,
  // op1; A's node is copied first, then wrapped by op1, then by op2.
  for (auto link = links.rbegin(); link != links.rend(); ++link) built = copy_link(**link, T(std::move(built)));
  return built;
}

// The left spine is moved out link by link and released here, so no destructor recurses along
// it; a left operand that is no link itself is released the ordinary way.
template <class T>
void release_chain(T& self) {
  T* left = left_of(self);
  // A single link needs no list: its left operand has no spine to follow.
  if (!left || !left_of(*left)) return;
  std::vector<T> pending;
  pending.push_back(std::move(*left));
  while (!pending.empty()) {
    T current = std::move(pending.back());
    pending.pop_back();
    // For op3 over op2 over op1 over A, op2 was taken first; this pass takes op1 out of it before
    // current dies, and the next leaves A inside op1, since A is no link.
    if (T* next = left_of(current); next && left_of(*next)) pending.push_back(std::move(*next));
  }
}

template <class T>
bool equal_chain(const T& first, const T& second) {
  const T* a = &first;
  const T* b = &second;
  for (;;) {
    const T* left_a = const_left_of(*a);
    const T* left_b = const_left_of(*b);
    if (!left_a || !left_b) {
      if (left_a || left_b) return false;
      // Neither end has a left operand to follow, so this comparison does not descend the spine.
      return a->node == b->node;
    }
    if (!same_link(*a, *b)) return false;
    a = left_a;
    b = left_b;
  }
}

} // namespace

const QueryBody* chain_left(const QueryBody& q) { return const_left_of(q); }
const TableRef* chain_left(const TableRef& t) { return const_left_of(t); }

QueryBody::QueryBody(QueryBodyNode n) : node(std::move(n)) {}
QueryBody::QueryBody(const QueryBody& other) : node(copy_chain(other)) {}
QueryBody::QueryBody(QueryBody&& other) noexcept : node(std::move(other.node)) {}
QueryBody& QueryBody::operator=(const QueryBody& other) {
  if (this != &other) {
    // The copy is complete before node changes, so a throwing copy leaves this body as it was; the
    // old node then ends up in copy, whose destructor releases it link by link.
    QueryBody copy(other);
    std::swap(node, copy.node);
  }
  return *this;
}
QueryBody& QueryBody::operator=(QueryBody&& other) noexcept {
  if (this != &other) {
    QueryBody taken(std::move(other)); // taken first: `other` may live inside this node
    node = std::move(taken.node);
  }
  return *this;
}
// Runs before node itself is destroyed, while the chain can still be unlinked.
QueryBody::~QueryBody() { release_chain(*this); }
bool QueryBody::operator==(const QueryBody& other) const { return equal_chain(*this, other); }

TableRef::TableRef(TableRefNode n) : node(std::move(n)) {}
TableRef::TableRef(const TableRef& other) : node(copy_chain(other)) {}
TableRef::TableRef(TableRef&& other) noexcept : node(std::move(other.node)) {}
TableRef& TableRef::operator=(const TableRef& other) {
  if (this != &other) {
    TableRef copy(other);
    std::swap(node, copy.node);
  }
  return *this;
}
TableRef& TableRef::operator=(TableRef&& other) noexcept {
  if (this != &other) {
    // Assigning from other.node directly could destroy it while it is read, for example when a
    // join is replaced by its own left operand.
    TableRef taken(std::move(other));
    node = std::move(taken.node);
  }
  return *this;
}
TableRef::~TableRef() { release_chain(*this); }
bool TableRef::operator==(const TableRef& other) const { return equal_chain(*this, other); }

namespace body {
// Left operands compare through QueryBody, which walks the chain without recursion.
bool SetOperation::operator==(const SetOperation& o) const {
  // Both operands must be held, as they are dereferenced untested; a differing operator or ALL
  // flag ends the test before the deep comparisons.
  return op == o.op && all == o.all && *right == *o.right && *left == *o.left;
}
bool Nested::operator==(const Nested& o) const { return *query == *o.query; }
} // namespace body

namespace table {
bool Derived::operator==(const Derived& o) const { return alias == o.alias && columns == o.columns && *query == *o.query; }
bool Join::operator==(const Join& o) const {
  return kind == o.kind && condition == o.condition && *right == *o.right && *left == *o.left;
}
bool JoinUsing::operator==(const JoinUsing& o) const {
  return kind == o.kind && columns == o.columns && *right == *o.right && *left == *o.left;
}
bool Lateral::operator==(const Lateral& o) const { return *inner == *o.inner; }
bool RecursiveReference::operator==(const RecursiveReference& o) const {
  return alias == o.alias && columns == o.columns && *definition == *o.definition;
}
// Comparing the statements by value needs the complete Statement type, hence the include of
// statement.hpp.
bool DataChange::operator==(const DataChange& o) const {
  return kind == o.kind && alias == o.alias && columns == o.columns && *statement == *o.statement;
}
} // namespace table

} // namespace sql
