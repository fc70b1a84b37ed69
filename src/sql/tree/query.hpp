// Queries and what they are made of: query bodies, subselects, table references, the isolation
// clause, positioned WHERE, assignments and common table expressions. Filled by the query
// grammar.
#pragma once

#include <cstdint>
#include <vector>

#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"

namespace sql {

struct Query {
  bool operator==(const Query&) const = default;
};

// Subselect, VALUES, a set operation or a parenthesised query.
struct QueryBody {
  bool operator==(const QueryBody&) const = default;
};

struct SelectItem {
  bool operator==(const SelectItem&) const = default;
};

struct CommonTableExpression {
  bool operator==(const CommonTableExpression&) const = default;
};

struct RecursiveQuery {
  bool operator==(const RecursiveQuery&) const = default;
};

// One entry of a FROM clause, joins included.
struct TableRef {
  bool operator==(const TableRef&) const = default;
};

// A correlation name and its column names.
struct CorrelationClause {
  bool operator==(const CorrelationClause&) const = default;
};

enum class IsolationLevel : std::uint8_t { no_commit, uncommitted_read, cursor_stability, read_stability, repeatable_read };

// The WHERE of UPDATE and DELETE: none, a search condition, or CURRENT OF a cursor.
struct UpdateWhere {
  bool operator==(const UpdateWhere&) const = default;
};

// One SET assignment of UPDATE and MERGE.
struct Assignment {
  bool operator==(const Assignment&) const = default;
};

} // namespace sql
