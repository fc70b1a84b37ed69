// The elements of table definitions that CREATE TABLE, DECLARE GLOBAL TEMPORARY TABLE, ALTER
// TABLE and CREATE SEQUENCE share: constraints, identity and sequence options, column
// definitions and the table definition itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sql/tree/data_type.hpp"
#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"
#include "sql/tree/query.hpp"
#include "support/box.hpp"

namespace sql {

__extension__ typedef __int128 Int128;

// A clause that may be left out, written in its NO form, or written in its positive form; the
// codes are the ones the tree is read with.
enum class Tristate : std::uint8_t { No = 0, Yes = 1, NotGiven = 2 };

// In the order of the words in "NO ACTION, RESTRICT, CASCADE, SET NULL or SET DEFAULT".
enum class DeleteRule : std::uint8_t { NoAction = 0, Restrict = 1, Cascade = 2, SetNull = 3, SetDefault = 4 };

struct ForeignKeyClause {
  std::optional<Name> name;        // CONSTRAINT name
  std::vector<Name> columns;       // the referencing columns; a column constraint names its column
  QualifiedName parent;            // the table after REFERENCES
  std::vector<Name> parent_columns; // empty when none are written
  DeleteRule delete_rule = DeleteRule::NoAction;
  bool update_restrict = false; // ON UPDATE RESTRICT
  bool operator==(const ForeignKeyClause&) const = default;
};

namespace constraint {
struct PrimaryKey {
  std::optional<Name> name;
  std::vector<Name> columns;
  bool operator==(const PrimaryKey&) const = default;
};
struct Unique {
  std::optional<Name> name;
  std::vector<Name> columns;
  bool operator==(const Unique&) const = default;
};
struct Check {
  // Each token of the condition as errors show it, with the quotes inside string constants and
  // delimited identifiers doubled, followed by one blank.
  std::string text;
  std::optional<Name> name;
  Expr condition;
  bool operator==(const Check&) const = default;
};
} // namespace constraint

// A table constraint, or a column constraint (the same record, naming its one column).
struct TableConstraint {
  std::variant<constraint::PrimaryKey, constraint::Unique, ForeignKeyClause, constraint::Check> form;
  std::optional<Name> schema; // the schema that qualifies the constraint's name: CONSTRAINT LIB.NAME
  bool operator==(const TableConstraint&) const = default;
};

// A bound or restart value: not given, its NO form (RESTART without WITH), or a value.
struct BoundOption {
  Tristate state = Tristate::NotGiven;
  Int128 value = 0; // meaningful when state is Yes
  bool operator==(const BoundOption&) const = default;
};

// The options of an identity column and of a sequence; every option starts as not given and a
// later option replaces an earlier one of its kind.
struct IdentityOptions {
  std::optional<Int128> start;
  std::optional<Int128> increment;
  BoundOption min_value;
  BoundOption max_value;
  BoundOption restart;
  std::optional<std::uint32_t> cache; // NO CACHE is 0; larger values are held at 4294967295
  bool always = false;                // GENERATED ALWAYS (identity columns only)
  Tristate cycle = Tristate::NotGiven;
  Tristate order = Tristate::NotGiven;
  bool operator==(const IdentityOptions&) const = default;
};

// No DEFAULT clause, DEFAULT without an operand, or DEFAULT with its expression.
struct ColumnDefault {
  bool given = false;
  std::optional<Expr> value;
  bool operator==(const ColumnDefault&) const = default;
};

namespace generated {
struct RowChangeTimestamp {
  bool always = false;
  bool operator==(const RowChangeTimestamp&) const = default;
};
// AS ROW BEGIN, AS ROW END and AS TRANSACTION START ID: the columns of a system-period
// temporal table, always generated.
enum class SystemTimeColumn : std::uint8_t { RowBegin = 0, RowEnd = 1, TransactionStartId = 2 };
struct SystemTime {
  SystemTimeColumn kind = SystemTimeColumn::RowBegin;
  bool operator==(const SystemTime&) const = default;
};
// AS (DATA CHANGE OPERATION) or AS (a special register), by its text.
struct Text {
  std::string text;
  bool always = false;
  bool operator==(const Text&) const = default;
};
struct Expression {
  Expr expression;
  bool operator==(const Expression&) const = default;
};
} // namespace generated

// The GENERATED clause of a column other than IDENTITY: none, a row change timestamp, a text, an
// expression, or a column of the system time period.
using GeneratedColumn = std::variant<std::monostate, generated::RowChangeTimestamp, generated::Text, generated::Expression,
                                     generated::SystemTime>;

// PERIOD SYSTEM_TIME (begin, end) of a table, with the names of its row-begin and row-end columns.
struct SystemTimePeriod {
  Name begin;
  Name end;
  bool operator==(const SystemTimePeriod&) const = default;
};

struct ColumnDefinition {
  // Provided, so that a column made in its list's place is not zeroed whole before its members
  // are set: every member has its own initial value.
  ColumnDefinition() {}

  Name name;
  std::optional<Name> system_name; // FOR [COLUMN] name
  DataType data_type;
  bool not_null = false;
  bool hidden = false; // IMPLICITLY HIDDEN
  ColumnDefault default_value;
  GeneratedColumn generated;
  std::optional<IdentityOptions> identity; // GENERATED ... AS IDENTITY
  std::vector<TableConstraint> constraints;
  bool operator==(const ColumnDefinition&) const = default;
};

// The fullselect of CREATE TABLE ... AS (fullselect) and its data clause.
struct TableQuery {
  Box<Query> query;
  bool with_data = false; // WITH DATA; false after DEFINITION ONLY and WITH NO DATA
  bool operator==(const TableQuery&) const = default;
};

struct TableDefinition {
  QualifiedName name;
  std::optional<Name> system_name;
  std::vector<ColumnDefinition> columns;
  std::vector<TableConstraint> constraints;
  std::vector<Name> column_names; // (name, ...) AS (fullselect)
  std::vector<std::optional<Name>> column_system_names; // their FOR [COLUMN] names, one per name
  std::optional<QualifiedName> like;
  bool like_in_parentheses = false;
  std::optional<TableQuery> query;
  std::optional<Name> record_format; // RCDFMT
  std::optional<SystemTimePeriod> period; // PERIOD SYSTEM_TIME among the elements
  bool or_replace = false;
  bool on_replace_preserve_rows = true;
  bool in_clause = false; // IN name; the name is not kept
  Tristate volatility = Tristate::NotGiven; // Yes: VOLATILE, No: NOT VOLATILE
  bool operator==(const TableDefinition&) const = default;
};

} // namespace sql
