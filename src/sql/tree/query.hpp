// Queries and what they are made of: query bodies, subselects, table references, the isolation
// clause, positioned WHERE, assignments and common table expressions. Every node owns its parts
// and copies are deep. The chains that the grammar builds in loops (UNION, EXCEPT and INTERSECT
// operands, joins) are copied, compared and released along their left spine without recursion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"
#include "support/box.hpp"

namespace sql {

struct Query;
struct QueryBody;
struct Subselect;
struct TableRef;
struct RecursiveQuery;
struct Statement; // sql/tree/statement.hpp

enum class SetOperator : std::uint8_t { Union = 0, Except = 1, Intersect = 2 };
enum class JoinKind : std::uint8_t { Inner = 0, LeftOuter = 1, RightOuter = 2, FullOuter = 3, LeftException = 4, RightException = 5, Cross = 6 };
enum class DataChangeKind : std::uint8_t { Final = 0, New = 1 };
enum class IsolationLevel : std::uint8_t { no_commit, uncommitted_read, cursor_stability, read_stability, repeatable_read };

namespace body {
struct Values {
  std::vector<std::vector<Expr>> rows; // at least one row, each of at least one value
  bool operator==(const Values&) const = default;
};
struct SetOperation {
  SetOperator op = SetOperator::Union;
  bool all = false;
  Box<QueryBody> left;
  Box<QueryBody> right;
  bool operator==(const SetOperation&) const;
};
// A parenthesised fullselect with its own clauses.
struct Nested {
  Box<Query> query;
  bool operator==(const Nested&) const;
};
} // namespace body

// Tagged 0 Subselect, 1 Values, 2 SetOperation, 3 Nested.
using QueryBodyNode = std::variant<Box<Subselect>, body::Values, body::SetOperation, body::Nested>;

struct QueryBody {
  QueryBodyNode node;

  template <class Node>
    requires is_alternative_of<std::remove_cvref_t<Node>, QueryBodyNode>::value
  QueryBody(Node&& n) : node(std::forward<Node>(n)) {}
  // A node of that kind made in place from `args`.
  template <class Node, class... Args>
    requires is_alternative_of<Node, QueryBodyNode>::value
  explicit QueryBody(std::in_place_type_t<Node> kind, Args&&... args) : node(kind, std::forward<Args>(args)...) {}
  explicit QueryBody(QueryBodyNode n);
  QueryBody(const QueryBody& other);
  QueryBody(QueryBody&& other) noexcept;
  QueryBody& operator=(const QueryBody& other);
  QueryBody& operator=(QueryBody&& other) noexcept;
  ~QueryBody();
  bool operator==(const QueryBody& other) const;
};

// One fullselect and its clauses.
struct Query {
  // Provided, so that a query made in its slot is not zeroed whole first.
  explicit Query(QueryBody body) : body(std::move(body)) {}
  // The body made in place from `args`.
  template <class... Args>
  explicit Query(std::in_place_t, Args&&... args) : body(std::forward<Args>(args)...) {}

  QueryBody body;
  std::vector<SortKey> order_by;
  bool order_siblings = false; // ORDER SIBLINGS BY, of a hierarchical query
  std::optional<Expr> offset;
  std::optional<Expr> fetch; // FETCH FIRST or NEXT, or LIMIT
  std::optional<std::vector<Name>> for_update; // present and empty for FOR UPDATE without OF
  bool read_only = false;
  std::optional<std::int64_t> optimize_for; // -1 for ALL ROWS
  std::optional<IsolationLevel> isolation;
  bool skip_locked_data = false;
  bool operator==(const Query&) const = default;
};

namespace item {
struct Wildcard {
  bool operator==(const Wildcard&) const = default;
};
struct QualifiedWildcard {
  Name qualifier;
  std::optional<Name> schema; // the schema of SCHEMA.TABLE.*
  bool operator==(const QualifiedWildcard&) const = default;
};
struct Expression {
  Expr expr;
  std::optional<Name> alias;
  bool operator==(const Expression&) const = default;
};
} // namespace item

struct SelectItem {
  std::variant<item::Wildcard, item::QualifiedWildcard, item::Expression> node;
  bool operator==(const SelectItem&) const = default;
};

// FOR SYSTEM_TIME after a temporal table's name: AS OF a point in time, FROM a TO b (b excluded),
// or BETWEEN a AND b (b included).
enum class PeriodKind : std::uint8_t { AsOf = 0, FromTo = 1, Between = 2 };
struct PeriodSpecification {
  PeriodKind kind = PeriodKind::AsOf;
  Expr start;
  std::optional<Expr> end; // FROM ... TO and BETWEEN ... AND
  bool operator==(const PeriodSpecification&) const = default;
};

namespace table {
struct Table {
  // Provided, so that a table made in its reference's slot is not zeroed whole first.
  Table() {}

  QualifiedName name;
  std::vector<Name> columns;
  std::optional<Name> alias;
  std::optional<Box<PeriodSpecification>> period; // in a block of its own: few tables have one
  bool operator==(const Table&) const = default;
};
struct Derived {
  std::optional<Name> alias; // a nested table expression may go without one
  std::vector<Name> columns;
  Box<Query> query;
  bool operator==(const Derived&) const;
};
struct Join {
  std::optional<Expr> condition; // absent only for CROSS JOIN
  Box<TableRef> left;
  Box<TableRef> right;
  JoinKind kind = JoinKind::Inner;
  bool operator==(const Join&) const;
};
struct JoinUsing {
  std::vector<Name> columns;
  Box<TableRef> left;
  Box<TableRef> right;
  JoinKind kind = JoinKind::Inner;
  bool operator==(const JoinUsing&) const;
};
// TABLE or LATERAL around a query (a Derived), or a table function (TABLE, UNNEST, JSON_TABLE).
struct Lateral {
  Box<TableRef> inner;
  bool operator==(const Lateral&) const;
};
struct TableFunction {
  QualifiedName name;
  std::vector<Expr> arguments;
  std::optional<Name> alias; // a function called through TABLE may go without one
  std::vector<Name> columns;
  bool operator==(const TableFunction&) const = default;
};
// A reference to a recursive common table expression, made only by the expansion of WITH lists.
struct RecursiveReference {
  Name alias;
  std::vector<Name> columns;
  Box<RecursiveQuery> definition;
  bool operator==(const RecursiveReference&) const;
};
// FINAL TABLE or NEW TABLE around an INSERT.
struct DataChange {
  Name alias;
  std::vector<Name> columns;
  Box<Statement> statement;
  DataChangeKind kind = DataChangeKind::Final;
  bool operator==(const DataChange&) const;
};
} // namespace table

// Tagged 0 Table, 1 Derived, 2 Join, 3 JoinUsing, 4 Lateral, 5 TableFunction, 6 RecursiveReference,
// 7 DataChange.
using TableRefNode = std::variant<table::Table, table::Derived, table::Join, table::JoinUsing, table::Lateral,
                                  table::TableFunction, table::RecursiveReference, table::DataChange>;

// One entry of a FROM clause, joins included. Joins build a left-deep tree.
struct TableRef {
  TableRefNode node;

  template <class Node>
    requires is_alternative_of<std::remove_cvref_t<Node>, TableRefNode>::value
  TableRef(Node&& n) : node(std::forward<Node>(n)) {}
  // An empty node of that kind made in place, to be read into where it lies.
  template <class Node>
    requires is_alternative_of<Node, TableRefNode>::value
  explicit TableRef(std::in_place_type_t<Node> kind) : node(kind) {}
  explicit TableRef(TableRefNode n);
  TableRef(const TableRef& other);
  TableRef(TableRef&& other) noexcept;
  TableRef& operator=(const TableRef& other);
  TableRef& operator=(TableRef&& other) noexcept;
  ~TableRef();
  bool operator==(const TableRef& other) const;
};

// The hierarchical query clause of a subselect: [START WITH condition] CONNECT BY [NOCYCLE]
// condition. PRIOR and CONNECT_BY_ROOT in its expressions are the calls "*PRIOR" and
// "*CONNECT_BY_ROOT" of their operands.
struct Hierarchy {
  std::optional<Expr> start_with;
  Expr connect_by;
  bool nocycle = false;
  bool operator==(const Hierarchy&) const = default;
};

struct Subselect {
  // Provided, so that a subselect made in its block is not zeroed whole first.
  Subselect() {}

  bool distinct = false;
  std::vector<SelectItem> items; // never empty
  std::vector<TableRef> from;
  std::optional<Expr> where_condition;
  std::optional<Box<Hierarchy>> hierarchy; // in a block of its own: most subselects have none
  std::vector<Expr> group_by; // ROLLUP, CUBE and GROUPING SETS are calls of those names
  std::optional<Expr> having;
  bool operator==(const Subselect&) const = default;
};

struct SearchClause {
  std::vector<Name> columns;
  Name sequence_column;
  bool depth_first = false;
  bool operator==(const SearchClause&) const = default;
};

struct CycleClause {
  std::vector<Name> columns;
  Name mark_column;
  std::string mark_value;
  std::string default_value;
  std::optional<Name> path_column;
  bool operator==(const CycleClause&) const = default;
};

// A recursive common table expression: the operands of its UNION ALL chain, split into those
// that do not name it and those that do.
struct RecursiveQuery {
  Name name;
  std::vector<Name> columns;        // never empty
  std::vector<QueryBody> initial;   // never empty
  std::vector<QueryBody> recursive; // never empty
  std::optional<SearchClause> search;
  std::optional<CycleClause> cycle;
  bool operator==(const RecursiveQuery&) const = default;
};

// One entry of a WITH list; lives only while its statement is parsed.
struct CommonTableExpression {
  Name name;
  std::vector<Name> columns;
  bool recursive = false;
  std::variant<Box<Query>, Box<RecursiveQuery>> definition;
  bool operator==(const CommonTableExpression&) const = default;
};

// A correlation name and its column names (none without a correlation name).
struct CorrelationClause {
  std::optional<Name> alias;
  std::vector<Name> columns;
  bool operator==(const CorrelationClause&) const = default;
};

// The WHERE of UPDATE and DELETE: none, a search condition, or CURRENT OF a cursor.
namespace where {
struct None {
  bool operator==(const None&) const = default;
};
struct Condition {
  Expr condition;
  bool operator==(const Condition&) const = default;
};
struct CurrentOf {
  Name cursor;
  bool operator==(const CurrentOf&) const = default;
};
} // namespace where
struct UpdateWhere {
  std::variant<where::None, where::Condition, where::CurrentOf> node;
  bool operator==(const UpdateWhere&) const = default;
};

// One SET assignment of UPDATE and MERGE.
struct Assignment {
  std::vector<Name> columns; // at least one; a qualifier written before a column is dropped
  std::vector<Expr> values;  // at least one
  bool operator==(const Assignment&) const = default;
};

// The left operand of a set operation or a join: the link along which their chains grow.
const QueryBody* chain_left(const QueryBody& q);
const TableRef* chain_left(const TableRef& t);

} // namespace sql
