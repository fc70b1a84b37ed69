// The records of the SQL catalogue requests: what one page of schemas, tables or routines asks
// for, the two names that select a table's columns or indexes, and the entries the host lists.
// Fields in wire order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/wire.hpp"

namespace tev {

// The kind of a table-like object; the serve mode shows it as its text.
enum class TableKind : std::uint8_t { Table, View, Alias, PhysicalFile, LogicalFile };

enum class RoutineKind : std::uint8_t { Procedure, Function };

// ListSchemas: schemas whose names match the pattern ("%" for all), one page.
struct SchemaQuery {
  std::string pattern;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const SchemaQuery&, const SchemaQuery&) = default;
};

// ListTables: the tables of one schema whose names match the pattern, of the kinds asked for
// (every kind when the list is empty), one page.
struct TableQuery {
  std::string schema;
  std::string pattern;
  std::vector<TableKind> kinds;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const TableQuery&, const TableQuery&) = default;
};

// ListRoutines: as ListTables, with routine kinds.
struct RoutineQuery {
  std::string schema;
  std::string pattern;
  std::vector<RoutineKind> kinds;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const RoutineQuery&, const RoutineQuery&) = default;
};

// ListColumns and ListIndexes: one table.
struct TableName {
  std::string schema;
  std::string table;
  friend bool operator==(const TableName&, const TableName&) = default;
};

struct SchemaItem {
  std::string name;
  std::string text;
  friend bool operator==(const SchemaItem&, const SchemaItem&) = default;
};

struct TableItem {
  std::string schema;
  std::string name;
  TableKind kind = TableKind::Table;
  std::string text;
  friend bool operator==(const TableItem&, const TableItem&) = default;
};

struct RoutineItem {
  std::string schema;
  std::string name;
  std::string specific; // the routine's specific name, unique within its schema
  RoutineKind kind = RoutineKind::Procedure;
  std::string text;
  friend bool operator==(const RoutineItem&, const RoutineItem&) = default;
};

struct IndexItem {
  std::string schema;
  std::string name;
  bool unique = false;
  std::vector<std::string> columns;
  friend bool operator==(const IndexItem&, const IndexItem&) = default;
};

// "table", "view", "alias", "physicalFile", "logicalFile"; "procedure", "function".
std::string_view table_kind_text(TableKind kind);
std::string_view routine_kind_text(RoutineKind kind);

} // namespace tev

template <> struct ipc::EnumInfo<tev::TableKind> {
  static constexpr std::string_view type_name = "TableKind";
  static constexpr std::array<std::string_view, 5> names{"Table", "View", "Alias", "PhysicalFile", "LogicalFile"};
};
template <> struct ipc::EnumInfo<tev::RoutineKind> {
  static constexpr std::string_view type_name = "RoutineKind";
  static constexpr std::array<std::string_view, 2> names{"Procedure", "Function"};
};

template <> struct ipc::Wire<tev::SchemaQuery> {
  static void encode(Writer& w, const tev::SchemaQuery& v);
  static tev::SchemaQuery decode(Reader& r);
};
template <> struct ipc::Wire<tev::TableQuery> {
  static void encode(Writer& w, const tev::TableQuery& v);
  static tev::TableQuery decode(Reader& r);
};
template <> struct ipc::Wire<tev::RoutineQuery> {
  static void encode(Writer& w, const tev::RoutineQuery& v);
  static tev::RoutineQuery decode(Reader& r);
};
template <> struct ipc::Wire<tev::TableName> {
  static void encode(Writer& w, const tev::TableName& v);
  static tev::TableName decode(Reader& r);
};
template <> struct ipc::Wire<tev::SchemaItem> {
  static void encode(Writer& w, const tev::SchemaItem& v);
  static tev::SchemaItem decode(Reader& r);
};
template <> struct ipc::Wire<tev::TableItem> {
  static void encode(Writer& w, const tev::TableItem& v);
  static tev::TableItem decode(Reader& r);
};
template <> struct ipc::Wire<tev::RoutineItem> {
  static void encode(Writer& w, const tev::RoutineItem& v);
  static tev::RoutineItem decode(Reader& r);
};
template <> struct ipc::Wire<tev::IndexItem> {
  static void encode(Writer& w, const tev::IndexItem& v);
  static tev::IndexItem decode(Reader& r);
};
