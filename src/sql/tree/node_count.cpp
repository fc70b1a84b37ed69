/*
 * Measures a tree with an explicit stack instead of recursion, stopping soon after the limit is
 * passed. Each count_nodes call hands its root to a fresh Counter, whose run pops a node, counts
 * it and lets the matching visit push the children, until the stack is empty or the count is over
 * the limit. The push overloads unwrap boxes, optionals and vectors down to plain nodes. Left-deep
 * chains are the exception: their visits walk the left operands in place and add to the same
 * count.
 */
#include "sql/tree/node_count.hpp"

#include <type_traits>
#include <variant>
#include <vector>

#include "sql/tree/statement.hpp"

namespace sql {

namespace {

using NodeRef = std::variant<const Expr*, const Query*, const QueryBody*, const Subselect*, const SelectItem*,
                             const TableRef*, const RecursiveQuery*>;

class Counter {
public:
  explicit Counter(std::uint64_t limit) : limit_(limit) {}

  std::uint64_t run(NodeRef root) {
    stack_.push_back(root);
    while (!stack_.empty() && count_ <= limit_) {
      NodeRef next = stack_.back();
      stack_.pop_back();
      ++count_;
      std::visit([&](auto* node) { visit(*node); }, next);
    }
    // The count can pass the limit by two: with limit 5, a pop makes 6 and a chain's next link 7,
    // so the result is clamped to 6.
    return count_ <= limit_ ? count_ : limit_ + 1;
  }

private:
  template <class T>
  void push(const T& node) {
    // Only the address is kept, so the tree must stay unchanged until run returns; the node is
    // counted when popped, not here.
    stack_.push_back(NodeRef(&node));
  }
  template <class T>
  void push(const Box<T>& node) {
    if (node.holds()) push(*node);
  }
  template <class T>
  void push(const std::optional<T>& node) {
    if (node) push(*node);
  }
  template <class T>
  void push(const std::vector<T>& nodes) {
    // The overload is chosen again for the element type, so rows of expressions and lists of sort
    // keys unwrap too.
    for (const auto& n : nodes) push(n);
  }
  void push(const SortKey& key) { push(key.expr); }

  void visit(const Expr& e) {
    std::visit(
        [&](const auto& n) {
          using N = std::decay_t<decltype(n)>;
          // Children are found by field name, so one lambda serves the different expression kinds;
          // a kind whose children sit under other names needs its own branch below, or they go
          // uncounted.
          if constexpr (requires { n.operand; }) push(n.operand);
          if constexpr (requires { n.left; }) push(n.left);
          if constexpr (requires { n.right; }) push(n.right);
          if constexpr (requires { n.low; }) push(n.low);
          if constexpr (requires { n.high; }) push(n.high);
          if constexpr (requires { n.pattern; }) push(n.pattern);
          if constexpr (requires { n.escape; }) push(n.escape);
          if constexpr (requires { n.list; }) push(n.list);
          if constexpr (requires { n.arguments; }) push(n.arguments);
          if constexpr (requires { n.items; }) push(n.items);
          if constexpr (requires { n.query; }) push(n.query);
          // These children lie in a record that the field tests above do not look into; the record
          // itself is not counted.
          if constexpr (std::is_same_v<N, expr::OrderedAggregate>) {
            push(n.record->call.arguments);
            push(n.record->order_by);
          }
          if constexpr (std::is_same_v<N, expr::Window>) {
            const WindowRecord& w = *n.record;
            push(w.function);
            push(w.spec.partition_by);
            push(w.spec.order_by);
            if (w.spec.frame) {
              push(w.spec.frame->start.offset);
              push(w.spec.frame->end.offset);
            }
          }
          if constexpr (std::is_same_v<N, expr::Case>) {
            push(n.else_result);
            for (const auto& [condition, result] : n.when) {
              push(condition);
              push(result);
            }
          }
        },
        e.node);
  }

  void visit(const Query& q) {
    push(q.body);
    push(q.order_by);
    push(q.offset);
    push(q.fetch);
  }

  // A chain is counted link by link here, so the stack holds one entry per link at most.
  void visit(const QueryBody& root) {
    const QueryBody* q = &root;
    for (;;) {
      if (const auto* s = std::get_if<body::SetOperation>(&q->node)) {
        push(s->right);
        if (!s->left.holds()) return;
        q = &*s->left;
        // The left operand is not pushed, so it is counted here. For A UNION B UNION C, run counts
        // the outer link, this line the inner link and A, and the pushed B and C bring it to five
        // bodies, before their subselects.
        if (++count_ > limit_) return;
        continue;
      }
      if (const auto* sub = std::get_if<Box<Subselect>>(&q->node)) push(*sub);
      if (const auto* v = std::get_if<body::Values>(&q->node))
        for (const auto& row : v->rows) push(row);
      if (const auto* n = std::get_if<body::Nested>(&q->node)) push(n->query);
      return;
    }
  }

  void visit(const Subselect& s) {
    push(s.items);
    push(s.from);
    push(s.where_condition);
    if (s.hierarchy) {
      // The hierarchy record adds nothing to the count itself; only its conditions do.
      push((*s.hierarchy)->start_with);
      push((*s.hierarchy)->connect_by);
    }
    push(s.group_by);
    push(s.having);
  }

  void visit(const SelectItem& item) {
    if (const auto* e = std::get_if<item::Expression>(&item.node)) push(e->expr);
  }

  void visit(const TableRef& root) {
    const TableRef* t = &root;
    for (;;) {
      if (const auto* j = std::get_if<table::Join>(&t->node)) {
        push(j->right);
        push(j->condition);
        if (!j->left.holds()) return;
        t = &*j->left;
      } else if (const auto* u = std::get_if<table::JoinUsing>(&t->node)) {
        push(u->right);
        if (!u->left.holds()) return;
        t = &*u->left;
      } else {
        break;
      }
      // Counts the operand just stepped to; run has already counted the reference the walk began
      // with.
      if (++count_ > limit_) return;
    }
    std::visit(
        [&](const auto& n) {
          using N = std::decay_t<decltype(n)>;
          if constexpr (std::is_same_v<N, table::Derived>) push(n.query);
          if constexpr (std::is_same_v<N, table::Lateral>) push(n.inner);
          if constexpr (std::is_same_v<N, table::TableFunction>) push(n.arguments);
          if constexpr (std::is_same_v<N, table::RecursiveReference>) push(n.definition);
          if constexpr (std::is_same_v<N, table::Table>)
            if (n.period) {
              push((*n.period)->start);
              push((*n.period)->end);
            }
        },
        t->node);
  }

  void visit(const RecursiveQuery& r) {
    push(r.initial);
    push(r.recursive);
  }

  std::uint64_t limit_;
  std::uint64_t count_ = 0;
  std::vector<NodeRef> stack_;
};

} // namespace

std::uint64_t count_nodes(const Expr& root, std::uint64_t limit) { return Counter(limit).run(&root); }
std::uint64_t count_nodes(const Query& root, std::uint64_t limit) { return Counter(limit).run(&root); }
std::uint64_t count_nodes(const QueryBody& root, std::uint64_t limit) { return Counter(limit).run(&root); }
std::uint64_t count_nodes(const RecursiveQuery& root, std::uint64_t limit) { return Counter(limit).run(&root); }

} // namespace sql
