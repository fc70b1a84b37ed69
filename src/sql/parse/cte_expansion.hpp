// The walks that resolve a WITH list while its statement is parsed: every unqualified table
// reference that names a common table expression becomes a copy of its definition, and the tests
// that recognise and check recursive common table expressions. Every copy is charged to the
// statement's copy budget first. Chains of set operations, joins and expression operators are
// walked in loops; only nested queries recurse. Internal to the sql module.
#pragma once

#include <string_view>
#include <vector>

#include "sql/parse/parser.hpp"
#include "sql/tree/query.hpp"

namespace sql {

using CteList = std::vector<CommonTableExpression>;

// In place; each fails only with TooComplex, when a copy would exceed the budget.
Parsed<void> expand_ctes_in_query(Query& query, const CteList& list, CopyBudget& budget);
Parsed<void> expand_ctes_in_term(QueryBody& term, const CteList& list, CopyBudget& budget);
Parsed<void> expand_ctes_in_table_ref(TableRef& ref, const CteList& list, CopyBudget& budget);
Parsed<void> expand_ctes_in_expr(Expr& e, const CteList& list, CopyBudget& budget);

// Whether an unqualified table reference with this exact name text occurs (GROUP BY, HAVING, ON
// conditions, ORDER BY keys and VALUES rows are not searched).
bool term_references_table(const QueryBody& term, std::string_view name);
bool table_ref_references_table(const TableRef& ref, std::string_view name);
bool expr_references_table(const Expr& e, std::string_view name);

// Appends copies of the operands of the set-operation tree to `out`, left to right; true when
// every operator in it is UNION ALL.
Parsed<bool> collect_union_all_branches(const QueryBody& term, std::vector<QueryBody>& out, CopyBudget& budget);

// A copy of the tree, charged to the budget; TooComplex when it would exceed it.
template <class T>
Parsed<T> copy_within_budget(const T& tree, CopyBudget& budget);

} // namespace sql
