/*
 * Copies one spooled file from the host to a local file in batches, with progress messages and
 * cancelling. The handler registers a download id, and a worker then asks for pages, buffers them
 * into a replacing file and commits it after the last batch. For SCS the next batch is already
 * requested while the current one is being written; the other formats take a single request. The
 * worker and the cancel handler share just the flag behind the id, which is looked at before the
 * first request, during each wait and between batches. An error or a cancel returns before the
 * commit, so the target is not replaced.
 */
#include "code-host/serve/spool/download.hpp"

#include <algorithm>
#include <limits>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/local_file_error.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/progress_throttle.hpp"
#include "code-host/serve/replacing_file.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_log.hpp"
#include "code-host/serve/spool/read_text.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "host-rpc/message.hpp"
#include "support/local_file.hpp"
#include "support/secret_bytes.hpp"
#include "support/white_space.hpp"
#include "tev-client/work/work_operations.hpp"

namespace codehost {

namespace {

using Outcome = std::expected<DownloadDone, rpc::RpcError>;

constexpr std::size_t kWriteBuffer = 8192;

// pages counts what had been written when the copy stopped, so it is 0 for a cancel before the
// first batch is written.
rpc::RpcError cancelled(const std::string& download, std::uint32_t pages) {
  return rpc::RpcError{kDownloadCancelled, "cancelled",
                       json::Value::object({{"download", download}, {"pages", static_cast<unsigned long long>(pages)}})};
}

tev::ReadFormat read_format(spool::DownloadFormat format) {
  switch (format) {
  case spool::DownloadFormat::Text: return tev::ReadFormat::Text;
  case spool::DownloadFormat::Pdf: return tev::ReadFormat::Pdf;
  case spool::DownloadFormat::Scs: return tev::ReadFormat::Scs;
  }
  // Reached only by a value outside the three enumerators.
  return tev::ReadFormat::Text;
}

// The new file behind an 8192-byte buffer; what passes through the buffer is wiped once written.
// Bytes that do not fit the buffer's free room go to the file at once, in one write, behind what
// the buffer held.
class BufferedCopy {
public:
  explicit BufferedCopy(ReplacingFile file) : file_(std::move(file)) { buffer_.reserve(kWriteBuffer); }

  std::expected<void, rpc::RpcError> write(std::string_view bytes) {
    // The buffer never holds more than 8192 bytes, so the subtraction cannot wrap. With 8000 bytes
    // held, 192 more fill it and are flushed together; 193 do not fit, so the 8000 are flushed
    // first to keep the order and the 193 are written directly.
    if (bytes.size() > kWriteBuffer - buffer_.size()) {
      if (auto flushed = flush(); !flushed) return flushed;
      if (auto written = file_.write(bytes); !written)
        return std::unexpected(local_file_error(file_.target(), std::move(written.error())));
      return {};
    }
    buffer_.append(bytes);
    if (buffer_.size() == kWriteBuffer) return flush();
    return {};
  }
  std::expected<void, rpc::RpcError> flush() {
    if (buffer_.empty()) return {};
    auto written = file_.write(buffer_.view());
    // Cleared before the result is checked, so the bytes do not stay in memory after a failed
    // write either. They are gone then, so a caller must stop at the first error and not go on to
    // commit.
    buffer_.clear();
    if (!written) return std::unexpected(local_file_error(file_.target(), std::move(written.error())));
    return {};
  }
  std::expected<void, rpc::RpcError> commit() {
    // Bytes still in the buffer have to reach the file before it replaces the target, or the copy
    // would lack its end.
    if (auto flushed = flush(); !flushed) return flushed;
    return file_.commit();
  }

private:
  ReplacingFile file_;
  support::SecretBytes buffer_;
};

// The size of the file at path, 0 when it cannot be read.
std::uint64_t size_of(const std::string& path) {
  return support::file_size(path).value_or(0);
}

std::string page_range(const tev::SpoolReadRequest& request) {
  return std::to_string(request.first_page) + "-" + std::to_string(request.last_page);
}

// One request's reply: sent at once, awaited later in 25 ms slices with the cancel flag, and read
// once more when the connection was lost under it (decided by the close reason alone), so that
// the batch before can be written while this one travels.
class BatchRead {
public:
  static std::expected<BatchRead, rpc::RpcError> start(ServeState& state, const std::string& name,
                                                       const tev::SpoolReadRequest& request, const std::atomic<bool>& cancel) {
    auto pending = start_spool_read(state, name, request);
    if (!pending) return std::unexpected(std::move(pending.error()));
    return BatchRead(state, name, request, cancel, std::move(*pending));
  }

  // Nothing, with `was_cancelled` set, when the wait ended because of a cancel.
  std::expected<tev::Frame, rpc::RpcError> finish(bool& was_cancelled) {
    // Local to one call, so each batch has its own single repeat: a long copy may survive one lost
    // connection per batch, but not two on the same batch.
    bool read_again = false;
    for (;;) {
      auto awaited = await_host_reply(pending_, kTransferSlice, *cancel_);
      if (awaited.reply) {
        // Once a cancel was sent the reply counts as cancelled whatever its status, and its pages
        // are dropped.
        if (awaited.cancel_sent || awaited.reply->status == tev::Status::Cancelled) {
          was_cancelled = true;
          return std::unexpected(rpc::RpcError{kDownloadCancelled, "cancelled", {}});
        }
        return std::move(*awaited.reply);
      }
      const tev::HostError& error = awaited.reply.error();
      // An error after a cancel, a second loss, or an error that is not a lost connection is final
      // and goes to the caller.
      if (awaited.cancel_sent || read_again || !lost_with_connection(error)) return std::unexpected(host_error_to_rpc(error));
      log_line(false, "tev: pages " + page_range(request_) + " lost with the connection (" + error.text() + "); reading them once more");
      read_again = true;
      // The same page range is asked for again through the session layer, which signs a stale
      // session on first; a failure there ends the copy.
      auto pending = start_spool_read(*state_, name_, request_);
      if (!pending) return std::unexpected(std::move(pending.error()));
      pending_ = std::move(*pending);
    }
  }

private:
  BatchRead(ServeState& state, const std::string& name, const tev::SpoolReadRequest& request, const std::atomic<bool>& cancel,
            tev::PendingReply pending)
      : state_(&state), name_(name), request_(request), cancel_(&cancel), pending_(std::move(pending)) {}
  // Pointers, not references, so that a finished batch can be replaced by move assignment. The
  // state and the flag must outlive the object; the name and the request are its own copies.
  ServeState* state_;
  std::string name_;
  tev::SpoolReadRequest request_;
  const std::atomic<bool>* cancel_;
  tev::PendingReply pending_;
};

} // namespace

std::shared_ptr<CancelRegistry> make_download_table() {
  return std::make_shared<CancelRegistry>("download is empty", "download ");
}

Outcome download_spooled_file(ServeState& state, const spool::DownloadParams& p, const std::string& download,
                              const std::atomic<bool>& cancel, std::shared_ptr<const tev::ExchangeClock> clock) {
  auto id = spooled_file_id_from_dto(p.id);
  if (!id) return std::unexpected(std::move(id.error()));
  const std::string to(support::trim_white_space(p.to));
  if (to.empty()) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "to is empty", {}});
  // Made before the host is asked for anything, so a target that cannot be created costs no
  // exchange.
  auto created = ReplacingFile::create(to);
  if (!created) return std::unexpected(std::move(created.error()));
  BufferedCopy file(std::move(*created));

  const bool scs = p.format == spool::DownloadFormat::Scs;
  ProgressThrottle throttle(std::move(clock));
  // SCS requests span 25 pages: first 1 gives 1 to 25, first 26 gives 26 to 50. Near the top of
  // the 32-bit range first + 24 would wrap, so last stops at the maximum. The other formats keep
  // last at 0, which reads through the last page.
  auto request = [&](std::uint32_t first) {
    std::uint32_t last = 0;
    if (scs)
      last = first > std::numeric_limits<std::uint32_t>::max() - (kScsPagesPerRead - 1) ? std::numeric_limits<std::uint32_t>::max()
                                                                                        : first + (kScsPagesPerRead - 1);
    return tev::SpoolReadRequest{*id, read_format(p.format), first, last};
  };
  std::uint32_t pages = 0, total = 0;
  if (cancel.load()) return std::unexpected(cancelled(download, pages));
  tev::SpoolReadRequest asked = request(1);
  auto batch = BatchRead::start(state, p.name, asked, cancel);
  if (!batch) return std::unexpected(std::move(batch.error()));
  for (;;) {
    bool was_cancelled = false;
    auto reply = batch->finish(was_cancelled);
    if (was_cancelled) return std::unexpected(cancelled(download, pages));
    if (!reply) return std::unexpected(std::move(reply.error()));
    auto chunk = tev::read_spool_reply(std::move(*reply));
    if (!chunk) return std::unexpected(host_error_to_rpc(chunk.error()));
    total = chunk->pages;
    // A batch may ask beyond the end, so its last page is clipped to the total. An SCS file of 60
    // pages is asked for as 1-25, 26-50 and 51-75, and covered goes 25, 50, 60; at 60 more is
    // false and the loop commits.
    const std::uint32_t covered = scs ? std::min(total, asked.last_page) : total;
    // The next batch is asked for before this one is written; a cancel stops it from going.
    const bool more = scs && covered < total;
    // The flag is read once and the answer kept, so the decision not to ask and the return below
    // agree. On the last batch it is not read: a cancel that comes after that reply no longer
    // stops the commit.
    const bool stop = more && cancel.load();
    std::optional<std::expected<BatchRead, rpc::RpcError>> next;
    tev::SpoolReadRequest following{};
    if (more && !stop) {
      following = request(covered + 1);
      next = BatchRead::start(state, p.name, following, cancel);
    }
    auto written = file.write(chunk->data.view());
    // The pages are dropped before the write's result is looked at, so the error path does not
    // keep them either.
    chunk->data.clear();
    if (!written) return std::unexpected(std::move(written.error()));
    pages = covered;
    // The result of sending is ignored on purpose: a progress message that cannot be delivered
    // does not end the copy.
    if (throttle.should_send())
      (void)state.outbound->write_message(rpc::notification(
          "spool.progress", json::Value::object({{"download", download},
                                                 {"pages", static_cast<unsigned long long>(pages)},
                                                 {"total", static_cast<unsigned long long>(total)}})));
    if (!more) {
      if (auto done = file.commit(); !done) return std::unexpected(std::move(done.error()));
      return DownloadDone{total, size_of(to)};
    }
    // Checked after the write, so the reported count includes the batch just written.
    if (stop) return std::unexpected(cancelled(download, pages));
    // next is filled here, since more holds and stop does not. A failure to ask for the next batch
    // was held back until the current one was written.
    if (!*next) return std::unexpected(std::move(next->error()));
    batch = std::move(*next);
    asked = following;
  }
}

void spool_download(std::shared_ptr<ServeState> state, std::shared_ptr<CancelRegistry> downloads, json::Value params,
                    rpc::Responder responder) {
  auto p = decode_params(params, spool::read_download_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // Registered on the calling thread, before the worker exists, so a cancel sent right after this
  // request can already find the id.
  auto registration = downloads->register_id("d", p->download);
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  // The work owns the registration: an unstarted or failed worker frees the id before its guard
  // answers.
  auto owned = std::make_shared<CancelRegistry::Registration>(std::move(*registration));
  spawn_worker("spool download", ReplyGuard(std::move(responder)), [state, owned, p = std::move(*p)](ReplyGuard& guard) {
    auto outcome = download_spooled_file(*state, p, owned->id(), *owned->flag(), tev::monotonic_clock());
    // Released before either answer, so the editor can use the same id again as soon as it sees
    // the reply.
    owned->release();
    if (!outcome) return finish_worker(guard, std::unexpected(std::move(outcome.error())));
    finish_worker(guard, json::Value::object({{"pages", static_cast<unsigned long long>(outcome->pages)},
                                              {"size", static_cast<unsigned long long>(outcome->size)}}));
  });
}

// Does not wait for the copy to stop: the null answer may arrive before the download's own
// "cancelled" answer.
rpc::HandlerResult spool_cancel(CancelRegistry& downloads, json::Value params) {
  auto p = decode_params(params, spool::read_cancel_params);
  if (!p) return std::unexpected(std::move(p.error()));
  downloads.cancel(p->download);
  return json::Value();
}

} // namespace codehost
