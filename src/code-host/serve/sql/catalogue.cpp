#include "code-host/serve/sql/catalogue.hpp"

#include <string>
#include <utility>
#include <vector>

#include "code-host/serve/session_use.hpp"
#include "code-host/serve/sql/value_forms.hpp"
#include "support/white_space.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost::sql {

namespace {

constexpr std::uint16_t kTablesVersion = 4;   // schemas, tables, columns
constexpr std::uint16_t kRoutinesVersion = 8; // routines, indexes

rpc::RpcError is_empty(std::string_view what) { return rpc::RpcError{-32602, std::string(what) + " is empty", {}}; }

std::string pattern_of(const std::optional<std::string>& pattern) {
  std::string_view trimmed = pattern ? support::trim_white_space(*pattern) : std::string_view();
  return trimmed.empty() ? std::string("%") : std::string(trimmed);
}

// Pages of one list until a page comes back empty or the rows reach the host's total. Each page
// is a session use of its own; the offset is the number of rows gathered so far.
template <class Item, class Ask>
std::expected<std::vector<Item>, rpc::RpcError> gather(ServeState& state, std::string_view name, std::uint16_t needed,
                                                       Ask ask) {
  std::vector<Item> rows;
  for (;;) {
    const auto offset = static_cast<std::uint32_t>(rows.size());
    auto page = with_session(state, name, needed, [&](Backend& backend) { return ask(backend.sql(), offset); });
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->items.empty()) break;
    rows.insert(rows.end(), std::make_move_iterator(page->items.begin()), std::make_move_iterator(page->items.end()));
    if (rows.size() >= page->total) break;
  }
  return rows;
}

template <class Item, class ToJson>
json::Value array_of(const std::vector<Item>& rows, ToJson to_json) {
  json::Array out;
  out.reserve(rows.size());
  for (const Item& row : rows) out.push_back(to_json(row));
  return json::Value(std::move(out));
}

json::Value texts(const std::vector<std::string>& items) {
  json::Array out;
  for (const std::string& item : items) out.push_back(json::Value(item));
  return json::Value(std::move(out));
}

} // namespace

rpc::HandlerResult list_schemas(ServeState& state, const SchemasParams& params) {
  const std::string pattern = pattern_of(params.pattern);
  auto rows = gather<tev::SchemaItem>(state, params.name, kTablesVersion, [&](tev::SqlInterface& sql, std::uint32_t offset) {
    return sql.list_schemas(tev::SchemaQuery{pattern, offset, kCataloguePage});
  });
  if (!rows) return std::unexpected(std::move(rows.error()));
  return array_of(*rows, [](const tev::SchemaItem& s) {
    return json::Value::object({{"name", json::Value(s.name)}, {"text", json::Value(s.text)}});
  });
}

rpc::HandlerResult list_tables(ServeState& state, const TablesParams& params) {
  const std::string_view schema = support::trim_white_space(params.schema);
  if (schema.empty()) return std::unexpected(is_empty("schema"));
  const std::string pattern = pattern_of(params.pattern);
  auto rows = gather<tev::TableItem>(state, params.name, kTablesVersion, [&](tev::SqlInterface& sql, std::uint32_t offset) {
    return sql.list_tables(tev::TableQuery{std::string(schema), pattern, params.kinds, offset, kCataloguePage});
  });
  if (!rows) return std::unexpected(std::move(rows.error()));
  return array_of(*rows, [](const tev::TableItem& t) {
    return json::Value::object({{"schema", json::Value(t.schema)},
                                {"name", json::Value(t.name)},
                                {"kind", json::Value(tev::table_kind_text(t.kind))},
                                {"text", json::Value(t.text)}});
  });
}

rpc::HandlerResult list_routines(ServeState& state, const RoutinesParams& params) {
  const std::string_view schema = support::trim_white_space(params.schema);
  if (schema.empty()) return std::unexpected(is_empty("schema"));
  const std::string pattern = pattern_of(params.pattern);
  auto rows =
      gather<tev::RoutineItem>(state, params.name, kRoutinesVersion, [&](tev::SqlInterface& sql, std::uint32_t offset) {
        return sql.list_routines(tev::RoutineQuery{std::string(schema), pattern, params.kinds, offset, kCataloguePage});
      });
  if (!rows) return std::unexpected(std::move(rows.error()));
  return array_of(*rows, [](const tev::RoutineItem& r) {
    return json::Value::object({{"schema", json::Value(r.schema)},
                                {"name", json::Value(r.name)},
                                {"specific", json::Value(r.specific)},
                                {"kind", json::Value(tev::routine_kind_text(r.kind))},
                                {"text", json::Value(r.text)}});
  });
}

namespace {

// The trimmed schema and table, or the refusal of the first that is blank.
std::expected<std::pair<std::string, std::string>, rpc::RpcError> table_of(const TableParams& params) {
  const std::string_view schema = support::trim_white_space(params.schema);
  if (schema.empty()) return std::unexpected(is_empty("schema"));
  const std::string_view table = support::trim_white_space(params.table);
  if (table.empty()) return std::unexpected(is_empty("table"));
  return std::pair{std::string(schema), std::string(table)};
}

} // namespace

rpc::HandlerResult list_columns(ServeState& state, const TableParams& params) {
  auto table = table_of(params);
  if (!table) return std::unexpected(std::move(table.error()));
  auto columns = with_session(state, params.name, kTablesVersion,
                              [&](Backend& backend) { return backend.sql().list_columns(table->first, table->second); });
  if (!columns) return std::unexpected(std::move(columns.error()));
  return columns_json(*columns);
}

rpc::HandlerResult list_indexes(ServeState& state, const TableParams& params) {
  auto table = table_of(params);
  if (!table) return std::unexpected(std::move(table.error()));
  auto indexes = with_session(state, params.name, kRoutinesVersion,
                              [&](Backend& backend) { return backend.sql().list_indexes(table->first, table->second); });
  if (!indexes) return std::unexpected(std::move(indexes.error()));
  return array_of(*indexes, [](const tev::IndexItem& i) {
    return json::Value::object({{"schema", json::Value(i.schema)},
                                {"name", json::Value(i.name)},
                                {"unique", json::Value(i.unique)},
                                {"columns", texts(i.columns)}});
  });
}

} // namespace codehost::sql
