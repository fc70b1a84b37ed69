/*
 * Builds the sql.run answer as a JSON object in which optional parts without a value are left out,
 * not written as null.
 */
#include "code-host/serve/sql/run_result.hpp"

namespace codehost::sql {

json::Value run_result_to_json(const RunResult& result) {
  json::Value out = json::Value::object({{"kind", json::Value(statement_kind_word(result.kind))}});
  if (result.columns) out.set("columns", *result.columns);
  if (result.rows) out.set("rows", *result.rows);
  // Tests for presence, not truth: an end of false is written, and so is an updated count of 0.
  if (result.end) out.set("end", json::Value(*result.end));
  if (result.cursor) out.set("cursor", json::Value(static_cast<unsigned long long>(*result.cursor)));
  if (result.updated) out.set("updated", json::Value(static_cast<long long>(*result.updated)));
  if (result.cancelled) out.set("cancelled", json::Value(true));
  insert_messages(out, result.messages);
  out.set("uncommitted", json::Value(result.uncommitted));
  return out;
}

} // namespace codehost::sql
