// sql.export: every row of a query cursor written to a CSV file on this machine, first the rows it
// holds, then the rest from the host in pages of 500, with sql.progress reports and a cancel
// through the SQL cancel registry. The rows go into a new file beside the target, which replaces
// it only once everything is written, so a failed or cancelled export keeps an existing file.
#pragma once

#include <memory>
#include <string>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/sql/sql_params.hpp"
#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/method_table.hpp"
#include "host-rpc/responder.hpp"
#include "tev-client/conn/exchange_clock.hpp"

namespace codehost::sql {

inline constexpr std::uint32_t kExportPage = 500;
inline constexpr std::int64_t kExportCancelled = -32030;

struct ExportJob {
  ExportParams params;
  std::string id;
  std::shared_ptr<SqlState> state;
  CancelFlag cancel;
  // Paces the progress reports between pages.
  std::shared_ptr<const tev::ExchangeClock> clock = tev::monotonic_clock();
};

// -32030 "<id> cancelled" {id, rows}.
rpc::RpcError export_cancelled_error(std::string_view id, std::uint64_t rows);

// The export itself: {rows} (the header not counted) or the error. A cursor that lost host rows
// to an unfinished export is marked incomplete and releases its host cursor.
rpc::HandlerResult run_export(const ExportJob& job);

// Decodes, registers the id ("e" and the counter's next value when none is given) and starts the
// worker "sql export <id>", which frees the id before it answers.
void sql_export(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);

} // namespace codehost::sql
