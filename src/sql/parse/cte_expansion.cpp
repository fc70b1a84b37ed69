/*
 * Replaces references to common table expressions in a parsed query by copies of their
 * definitions, and tells whether a tree refers to a given table name. The expansion functions call
 * each other down through queries, terms, table references and expressions, handing on the same
 * list and the same copy budget. Trees are changed in place, and the first error ends the walk,
 * leaving the replacements made so far. The reference tests follow a similar path over const trees
 * and copy nothing. Splitting a set operation into its branches draws on a copy budget too.
 */
#include "sql/parse/cte_expansion.hpp"

#include <type_traits>
#include <utility>

#include "sql/tree/node_count.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

// Counts before copying, so a tree that is too large is refused without being duplicated. With 100
// left, a tree of 30 nodes is copied and leaves 70; one of 71 then fails and the 70 remain. The
// budget is what bounds the growth when definitions are referenced many times.
template <class T>
Parsed<T> copy_within_budget(const T& tree, CopyBudget& budget) {
  std::uint64_t nodes = count_nodes(tree, budget.left);
  if (nodes > budget.left) return std::unexpected(SqlError::too_complex());
  budget.left -= static_cast<std::uint32_t>(nodes);
  return T(tree);
}
// The template body is visible only in this source file, so other files can link only against the
// types instantiated here. A further tree type needs its own line.
template Parsed<Expr> copy_within_budget(const Expr&, CopyBudget&);
template Parsed<Query> copy_within_budget(const Query&, CopyBudget&);
template Parsed<QueryBody> copy_within_budget(const QueryBody&, CopyBudget&);
template Parsed<RecursiveQuery> copy_within_budget(const RecursiveQuery&, CopyBudget&);

namespace {

// Calls on_expr for every direct sub-expression and on_query for every query an expression node
// holds. Works on const and mutable trees alike.
template <class E, class OnExpr, class OnQuery>
void for_each_part(E& e, OnExpr&& on_expr, OnQuery&& on_query) {
  // Picks the action by the static type of the member. A member of a type without a branch here is
  // passed over silently, so a new way of holding expressions needs a new branch.
  auto one = [&](auto& part) {
    using P = std::remove_cvref_t<decltype(part)>;
    if constexpr (std::is_same_v<P, Box<Expr>>) {
      if (part.holds()) on_expr(*part);
    } else if constexpr (std::is_same_v<P, std::optional<Box<Expr>>>) {
      if (part && part->holds()) on_expr(**part);
    } else if constexpr (std::is_same_v<P, std::vector<Expr>>) {
      for (auto& x : part) on_expr(x);
    } else if constexpr (std::is_same_v<P, Box<Query>>) {
      on_query(*part);
    }
  };
  std::visit(
      [&](auto& n) {
        using N = std::remove_cvref_t<decltype(n)>;
        // Children are found by member name, and a node type lacking a name simply skips that test
        // at compile time. A new expression node that keeps a child under another name must be
        // added here, or both the expansion and the reference search miss it.
        if constexpr (requires { n.operand; }) one(n.operand);
        if constexpr (requires { n.left; }) one(n.left);
        if constexpr (requires { n.right; }) one(n.right);
        if constexpr (requires { n.low; }) one(n.low);
        if constexpr (requires { n.high; }) one(n.high);
        if constexpr (requires { n.pattern; }) one(n.pattern);
        if constexpr (requires { n.escape; }) one(n.escape);
        if constexpr (requires { n.list; }) one(n.list);
        if constexpr (requires { n.arguments; }) one(n.arguments);
        if constexpr (requires { n.items; }) one(n.items);
        // The WHEN pairs are not one of the shapes that one() knows, so they are visited by hand.
        if constexpr (std::is_same_v<N, expr::Case>) {
          one(n.else_result);
          for (auto& [condition, result] : n.when) {
            on_expr(condition);
            on_expr(result);
          }
        }
        if constexpr (requires { n.query; }) one(n.query);
        // Ordered aggregates and window functions keep their parts behind record, out of reach of
        // the name tests above.
        if constexpr (std::is_same_v<N, expr::OrderedAggregate>) {
          one(n.record->call.arguments);
          for (auto& key : n.record->order_by) on_expr(key.expr);
        }
        if constexpr (std::is_same_v<N, expr::Window>) {
          auto& w = *n.record;
          on_expr(w.function);
          one(w.spec.partition_by);
          for (auto& key : w.spec.order_by) on_expr(key.expr);
          // The frame is optional, and so is the offset of each of its bounds.
          if (w.spec.frame) {
            if (w.spec.frame->start.offset) on_expr(*w.spec.frame->start.offset);
            if (w.spec.frame->end.offset) on_expr(*w.spec.frame->end.offset);
          }
        }
      },
      e.node);
}

// Searches from the back, so of two entries with the same name the later one wins. The result
// points into the list and is valid only while the list is unchanged.
const CommonTableExpression* find_entry(const CteList& list, std::string_view name) {
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    if (entry->name.text == name) return &*entry;
  return nullptr;
}

Parsed<void> expand_subselect(Subselect& s, const CteList& list, CopyBudget& budget) {
  for (auto& ref : s.from)
    if (auto ok = expand_ctes_in_table_ref(ref, list, budget); !ok) return ok;
  for (auto& item : s.items)
    if (auto* e = std::get_if<item::Expression>(&item.node))
      if (auto ok = expand_ctes_in_expr(e->expr, list, budget); !ok) return ok;
  if (s.where_condition)
    if (auto ok = expand_ctes_in_expr(*s.where_condition, list, budget); !ok) return ok;
  if (s.hierarchy) {
    Hierarchy& h = **s.hierarchy;
    if (h.start_with)
      if (auto ok = expand_ctes_in_expr(*h.start_with, list, budget); !ok) return ok;
    if (auto ok = expand_ctes_in_expr(h.connect_by, list, budget); !ok) return ok;
  }
  for (auto& g : s.group_by)
    if (auto ok = expand_ctes_in_expr(g, list, budget); !ok) return ok;
  if (s.having)
    if (auto ok = expand_ctes_in_expr(*s.having, list, budget); !ok) return ok;
  return {};
}

// The replacement of a table reference that names a list entry.
Parsed<TableRef> replacement(const table::Table& t, const CommonTableExpression& entry, CopyBudget& budget) {
  // The alias and column names of the reference win over those of the entry. For an entry C(A),
  // FROM C gives a derived table C with column A, while FROM C AS D(B) gives D with column B.
  // Falling back to the entry's name keeps columns qualified with C resolvable.
  Name alias = t.alias ? *t.alias : entry.name;
  std::vector<Name> columns = t.columns.empty() ? entry.columns : t.columns;
  if (const auto* recursive = std::get_if<Box<RecursiveQuery>>(&entry.definition)) {
    // Each reference gets its own copy, so two references to one entry charge the budget twice.
    auto copy = copy_within_budget(**recursive, budget);
    if (!copy) return std::unexpected(std::move(copy.error()));
    return TableRef(table::RecursiveReference{std::move(alias), std::move(columns), Box<RecursiveQuery>(std::move(*copy))});
  }
  auto copy = copy_within_budget(*std::get<Box<Query>>(entry.definition), budget);
  if (!copy) return std::unexpected(std::move(copy.error()));
  return TableRef(table::Derived{std::move(alias), std::move(columns), Box<Query>(std::move(*copy))});
}

// Stops at the first match, looking through the FROM clause before the expressions.
bool subselect_references(const Subselect& s, std::string_view name) {
  for (const auto& ref : s.from)
    if (table_ref_references_table(ref, name)) return true;
  if (s.where_condition && expr_references_table(*s.where_condition, name)) return true;
  if (s.hierarchy) {
    const Hierarchy& h = **s.hierarchy;
    if ((h.start_with && expr_references_table(*h.start_with, name)) || expr_references_table(h.connect_by, name))
      return true;
  }
  for (const auto& item : s.items)
    if (const auto* e = std::get_if<item::Expression>(&item.node))
      if (expr_references_table(e->expr, name)) return true;
  return false;
}

} // namespace

Parsed<void> expand_ctes_in_query(Query& query, const CteList& list, CopyBudget& budget) {
  // With no entries nothing can be replaced, so the walk is saved.
  if (list.empty()) return {};
  if (auto ok = expand_ctes_in_term(query.body, list, budget); !ok) return ok;
  for (auto& key : query.order_by)
    if (auto ok = expand_ctes_in_expr(key.expr, list, budget); !ok) return ok;
  return {};
}

// Recurses only into right operands and loops down the left ones, so a long left-nested chain does
// not deepen the call stack. For (a UNION b) UNION c the order is c, b, a.
Parsed<void> expand_ctes_in_term(QueryBody& root, const CteList& list, CopyBudget& budget) {
  for (QueryBody* term = &root;;) {
    if (auto* s = std::get_if<body::SetOperation>(&term->node)) {
      if (auto ok = expand_ctes_in_term(*s->right, list, budget); !ok) return ok;
      term = &*s->left;
      continue;
    }
    if (auto* n = std::get_if<body::Nested>(&term->node)) return expand_ctes_in_query(*n->query, list, budget);
    if (auto* v = std::get_if<body::Values>(&term->node)) {
      for (auto& row : v->rows)
        for (auto& e : row)
          if (auto ok = expand_ctes_in_expr(e, list, budget); !ok) return ok;
      return {};
    }
    // Subselect is the alternative left after the tests above; std::get would throw for another
    // one.
    return expand_subselect(*std::get<Box<Subselect>>(term->node), list, budget);
  }
}

Parsed<void> expand_ctes_in_table_ref(TableRef& root, const CteList& list, CopyBudget& budget) {
  if (list.empty()) return {};
  for (TableRef* ref = &root;;) {
    if (auto* j = std::get_if<table::Join>(&ref->node)) {
      // Each right side and condition here, the left spine in the loop.
      if (auto ok = expand_ctes_in_table_ref(*j->right, list, budget); !ok) return ok;
      if (j->condition)
        if (auto ok = expand_ctes_in_expr(*j->condition, list, budget); !ok) return ok;
      ref = &*j->left;
      continue;
    }
    if (auto* u = std::get_if<table::JoinUsing>(&ref->node)) {
      if (auto ok = expand_ctes_in_table_ref(*u->right, list, budget); !ok) return ok;
      ref = &*u->left;
      continue;
    }
    if (auto* t = std::get_if<table::Table>(&ref->node)) {
      // A table read FOR SYSTEM_TIME is a temporal table, never a common table expression.
      if (t->period) {
        // The table itself stays as it is, but the expressions that bound its period may contain
        // queries with references.
        PeriodSpecification& period = **t->period;
        if (auto ok = expand_ctes_in_expr(period.start, list, budget); !ok) return ok;
        if (period.end) return expand_ctes_in_expr(*period.end, list, budget);
        return {};
      }
      // A qualified name such as S.C means a table in a schema, even if the list has an entry C.
      if (t->name.qualifier) return {};
      const CommonTableExpression* entry = find_entry(list, t->name.name.text);
      if (!entry) return {};
      // Built completely before *ref is overwritten, because t points into the node that the
      // assignment destroys.
      auto made = replacement(*t, *entry, budget);
      if (!made) return std::unexpected(std::move(made.error()));
      *ref = std::move(*made);
      // The copy is not walked again: references inside it stay as they were in the entry's
      // definition.
      return {};
    }
    if (auto* d = std::get_if<table::Derived>(&ref->node)) return expand_ctes_in_query(*d->query, list, budget);
    if (auto* l = std::get_if<table::Lateral>(&ref->node)) {
      // Only the inner reference is replaced; the Lateral node around it stays.
      ref = &*l->inner;
      continue;
    }
    if (auto* f = std::get_if<table::TableFunction>(&ref->node)) {
      for (auto& argument : f->arguments)
        if (auto ok = expand_ctes_in_expr(argument, list, budget); !ok) return ok;
    }
    return {};
  }
}

// Uses an explicit stack, so deeply nested expressions do not use up the call stack; only queries
// inside them recurse. No expression node is itself replaced, so the pointers on the stack stay
// valid while those queries change.
Parsed<void> expand_ctes_in_expr(Expr& root, const CteList& list, CopyBudget& budget) {
  if (list.empty()) return {};
  std::vector<Expr*> stack{&root};
  // The callbacks cannot return an error through for_each_part, so it is kept here and ends the
  // loop.
  std::optional<SqlError> failed;
  while (!stack.empty() && !failed) {
    Expr* e = stack.back();
    stack.pop_back();
    for_each_part(
        *e, [&](Expr& part) { stack.push_back(&part); },
        [&](Query& q) {
          // One node may hold several queries; after a failure the rest are skipped, which keeps
          // the first error.
          if (failed) return;
          if (auto ok = expand_ctes_in_query(q, list, budget); !ok) failed = std::move(ok.error());
        });
  }
  if (failed) return std::unexpected(std::move(*failed));
  return {};
}

// Follows left operands and nested queries in the loop and recurses only for right operands.
bool term_references_table(const QueryBody& root, std::string_view name) {
  for (const QueryBody* term = &root;;) {
    if (const auto* s = std::get_if<body::SetOperation>(&term->node)) {
      if (term_references_table(*s->right, name)) return true;
      term = &*s->left;
      continue;
    }
    if (const auto* n = std::get_if<body::Nested>(&term->node)) {
      term = &n->query->body;
      continue;
    }
    if (std::holds_alternative<body::Values>(term->node)) return false;
    return subselect_references(*std::get<Box<Subselect>>(term->node), name);
  }
}

bool table_ref_references_table(const TableRef& root, std::string_view name) {
  for (const TableRef* ref = &root;;) {
    if (const auto* j = std::get_if<table::Join>(&ref->node)) {
      if (table_ref_references_table(*j->right, name)) return true;
      ref = &*j->left;
      continue;
    }
    if (const auto* u = std::get_if<table::JoinUsing>(&ref->node)) {
      if (table_ref_references_table(*u->right, name)) return true;
      ref = &*u->left;
      continue;
    }
    if (const auto* l = std::get_if<table::Lateral>(&ref->node)) {
      ref = &*l->inner;
      continue;
    }
    // Matches as the expansion does: only an unqualified name whose text is equal counts.
    if (const auto* t = std::get_if<table::Table>(&ref->node)) return !t->name.qualifier && t->name.name.text == name;
    if (const auto* d = std::get_if<table::Derived>(&ref->node)) return term_references_table(d->query->body, name);
    return false;
  }
}

bool expr_references_table(const Expr& root, std::string_view name) {
  std::vector<const Expr*> stack{&root};
  bool found = false;
  while (!stack.empty() && !found) {
    const Expr* e = stack.back();
    stack.pop_back();
    for_each_part(
        *e, [&](const Expr& part) { stack.push_back(&part); },
        [&](const Query& q) { found = found || term_references_table(q.body, name); });
  }
  return found;
}

// Appends copies of the branches to out in their written order and returns whether each set
// operation passed was UNION ALL. A nested query counts as one branch and is not opened. On an
// error, out keeps the branches copied before it.
Parsed<bool> collect_union_all_branches(const QueryBody& root, std::vector<QueryBody>& out, CopyBudget& budget) {
  bool all_union_all = true;
  std::vector<const QueryBody*> stack{&root};
  while (!stack.empty()) {
    const QueryBody* term = stack.back();
    stack.pop_back();
    if (const auto* s = std::get_if<body::SetOperation>(&term->node)) {
      // Only clears the flag: the walk goes on, so out receives the branches even when the result
      // is false.
      if (!s->all || s->op != SetOperator::Union) all_union_all = false;
      // The right side is pushed first so that the left one is popped first. For (a UNION ALL b)
      // UNION ALL c, the stack holds c below the inner operation, then c, b, a, and out becomes a,
      // b, c.
      stack.push_back(&*s->right);
      stack.push_back(&*s->left);
      continue;
    }
    auto copy = copy_within_budget(*term, budget);
    if (!copy) return std::unexpected(std::move(copy.error()));
    out.push_back(std::move(*copy));
  }
  return all_union_all;
}

} // namespace sql
