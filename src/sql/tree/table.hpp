// The elements of table definitions that CREATE TABLE, DECLARE GLOBAL TEMPORARY TABLE, ALTER
// TABLE and CREATE SEQUENCE share. Filled by the table-definition grammar.
#pragma once

namespace sql {

struct TableDefinition {
  bool operator==(const TableDefinition&) const = default;
};

struct ColumnDefinition {
  bool operator==(const ColumnDefinition&) const = default;
};

struct ColumnDefault {
  bool operator==(const ColumnDefault&) const = default;
};

struct TableConstraint {
  bool operator==(const TableConstraint&) const = default;
};

// Sequence and identity options.
struct IdentityOptions {
  bool operator==(const IdentityOptions&) const = default;
};

} // namespace sql
