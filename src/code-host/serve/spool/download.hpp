// Copying a spooled file to the developer's disk as text, PDF or SCS: spool.download runs the
// copy on the thread "spool download", reports spool.progress, and answers {pages, size};
// spool.cancel stops a running copy by its download id. Every running copy of the process is in
// one download table. The copy goes into a new file beside the target, which replaces the
// target only once complete: a failed or cancelled copy leaves an existing file as it was.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/spool/read_params.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/conn/exchange_clock.hpp"

namespace codehost {

inline constexpr std::int64_t kDownloadCancelled = -32040;

// SCS is read this many pages a request; text and PDF are read whole.
inline constexpr std::uint32_t kScsPagesPerRead = 25;

// The download table: "download is empty", "download <id> is running"; made-up ids are "d" and
// the table's own counter.
std::shared_ptr<CancelRegistry> make_download_table();

// The whole copy, on the calling thread, with the progress clock given: {pages, size}, or the
// error answer (-32040 "cancelled" {download, pages} for a cancel).
struct DownloadDone {
  std::uint32_t pages = 0;
  std::uint64_t size = 0;
};
std::expected<DownloadDone, rpc::RpcError> download_spooled_file(ServeState& state, const spool::DownloadParams& params,
                                                                 const std::string& download, const std::atomic<bool>& cancel,
                                                                 std::shared_ptr<const tev::ExchangeClock> clock);

// Decodes and registers at once (a refusal is answered at once); the id is free again before
// the answer, on every path, a worker that never starts included.
void spool_download(std::shared_ptr<ServeState> state, std::shared_ptr<CancelRegistry> downloads, json::Value params,
                    rpc::Responder responder);

// Sets the cancel flag of a running download and answers null; an unknown id is no error. No
// session is looked at.
rpc::HandlerResult spool_cancel(CancelRegistry& downloads, json::Value params);

} // namespace codehost
