// The answer of sql.run: the statement's kind, and for a query its columns, first page and cursor,
// for an update its count; the host's messages and whether changes are left uncommitted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "code-host/serve/message_records.hpp"
#include "code-host/serve/sql/statement_kind.hpp"
#include "support/json.hpp"

namespace codehost::sql {

struct RunResult {
  StatementKind kind = StatementKind::Ddl;
  // Queries only: the column objects, the first page's rows in their JSON forms, the end.
  std::optional<json::Value> columns;
  std::optional<json::Value> rows;
  std::optional<bool> end;
  std::optional<std::uint64_t> cursor; // queries for which the host opened a cursor
  std::optional<std::int64_t> updated; // updates
  bool cancelled = false;              // written only when true
  std::vector<MessageRecord> messages; // of the execution, then of the first page
  bool uncommitted = false;
};

json::Value run_result_to_json(const RunResult& result);

} // namespace codehost::sql
