// The size of a tree, for the copy budget: the Expr, Query, QueryBody, Subselect, SelectItem and
// TableRef nodes (and the records of recursive common table expressions) it holds, counted without
// recursion.
#pragma once

#include <cstdint>

#include "sql/tree/expr.hpp"
#include "sql/tree/query.hpp"

namespace sql {

// The nodes of the tree, counted up to `limit`; a larger tree gives limit + 1.
std::uint64_t count_nodes(const Expr& root, std::uint64_t limit);
std::uint64_t count_nodes(const Query& root, std::uint64_t limit);
std::uint64_t count_nodes(const QueryBody& root, std::uint64_t limit);
std::uint64_t count_nodes(const RecursiveQuery& root, std::uint64_t limit);

} // namespace sql
