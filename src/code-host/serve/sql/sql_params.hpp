// The params records of sql.run, sql.fetch, sql.close and sql.cancel, with their readers. Each
// comes as an object or as an array in member order (trailing optional members left off).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "support/json_decode.hpp"
#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace codehost::sql {

// The page size when maxRows is left off, null or 0.
inline constexpr std::uint32_t kDefaultPageSize = 500;
std::uint32_t page_size(std::optional<std::uint32_t> max_rows);

// sql.run: {name, sql, maxRows, run}; maxRows and run may be null.
struct RunParams {
  std::string name;
  std::string sql;
  std::optional<std::uint32_t> max_rows;
  std::optional<std::string> run;
};
json::Decoded<RunParams> read_run_params(json::Value& params);

// sql.fetch: {name, cursor, maxRows}; the name is required but not used.
struct FetchParams {
  std::string name;
  std::uint64_t cursor = 0;
  std::optional<std::uint32_t> max_rows;
};
json::Decoded<FetchParams> read_fetch_params(json::Value& params);

// sql.close: {name, cursor}; the name is required but not used.
struct CloseParams {
  std::string name;
  std::uint64_t cursor = 0;
};
json::Decoded<CloseParams> read_close_params(json::Value& params);

// sql.cancel: {name, id}; the name may be left off or null and is not used.
struct CancelParams {
  std::optional<std::string> name;
  std::string id;
};
json::Decoded<CancelParams> read_cancel_params(json::Value& params);

// sql.options.set: {name, commit, naming, defaultSchema}; each option left off or null keeps its
// value. The words are read as "word" or {"word": null}.
struct OptionsParams {
  std::string name;
  std::optional<tev::CommitLevel> commit;
  std::optional<tev::Naming> naming;
  std::optional<std::string> default_schema;
};
json::Decoded<OptionsParams> read_options_params(json::Value& params);

// sql.schemas: {name, pattern}.
struct SchemasParams {
  std::string name;
  std::optional<std::string> pattern;
};
json::Decoded<SchemasParams> read_schemas_params(json::Value& params);

// sql.tables: {name, schema, pattern, kinds}; kinds may be left off but not null.
struct TablesParams {
  std::string name;
  std::string schema;
  std::optional<std::string> pattern;
  std::vector<tev::TableKind> kinds;
};
json::Decoded<TablesParams> read_tables_params(json::Value& params);

// sql.routines: {name, schema, pattern, kinds}.
struct RoutinesParams {
  std::string name;
  std::string schema;
  std::optional<std::string> pattern;
  std::vector<tev::RoutineKind> kinds;
};
json::Decoded<RoutinesParams> read_routines_params(json::Value& params);

// sql.columns, sql.indexes: {name, schema, table}.
struct TableParams {
  std::string name;
  std::string schema;
  std::string table;
};
json::Decoded<TableParams> read_table_params(json::Value& params);

// sql.export: {name, cursor, to, format, export}; the name is required but not used.
struct ExportParams {
  std::string name;
  std::uint64_t cursor = 0;
  std::string to;
  std::optional<std::string> format;
  std::optional<std::string> run;
};
json::Decoded<ExportParams> read_export_params(json::Value& params);

} // namespace codehost::sql
