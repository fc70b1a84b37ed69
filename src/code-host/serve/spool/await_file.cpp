// spool.awaitFile: the wait is listed and counted on the "*CURRENT" watch before the host is asked
// for that watch; then one search of the user's spooled files, and further searches only when the
// watch was set up again. A closed session ends the wait at once.
#include <chrono>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool/watch_methods.hpp"
#include "code-host/serve/spool/watch_params.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "support/white_space.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kListVersion = 3;
// Ten minutes (600,000 / 60,000), used only when the request gives no timeout; a timeout of 0 is
// kept as 0.
constexpr std::uint64_t kDefaultTimeoutMs = 600'000;

using Found = std::optional<ipc::SpooledFile>;

// The matching finished file of the job with the highest number; of equal numbers, the later one.
std::expected<Found, rpc::RpcError> find_awaited_file(ServeState& state, const std::string& name, const ipc::JobId& job,
                                                      const std::optional<std::string>& file) {
  // The host gets a default filter, and the match on job and file is made below on the returned
  // list. The session is locked for the listing only, not for the whole wait.
  auto files = with_session(state, name, kListVersion,
                            [](Backend& backend) { return backend.work().list_spooled_files(tev::SpoolFilter{}); });
  if (!files) return std::unexpected(std::move(files.error()));
  Found best;
  // Entries may be moved out because the list is local and each one is visited once. With >= a
  // later entry replaces an equal one: numbers 4, 7, 7 give the second 7.
  for (auto& candidate : *files)
    if (spooled_file_matches(candidate, job, file) && (!best || candidate.id.number >= best->id.number)) best = std::move(candidate);
  return best;
}

// What the params alone can get refused is refused before add_waiter, so those returns leave no
// waiter behind to take off the list.
rpc::HandlerResult await_spooled_file(ServeState& state, WatchService& watches, const AwaitParams& p) {
  auto job = job_id_from_dto(p.job);
  if (!job) return std::unexpected(std::move(job.error()));
  std::optional<std::string> file;
  if (p.file) {
    std::string_view kept = support::trim_white_space(*p.file);
    if (kept.empty()) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "file is empty", {}});
    file = std::string(kept);
  }
  auto wait = watches.add_waiter(p.name, *job, file);
  bool counted = false;
  // The body is a lambda so that each of its returns still passes through end_wait below. counted
  // turns true only once the watch is held, which tells end_wait whether there is a count to give
  // back besides the listing.
  auto outcome = [&]() -> rpc::HandlerResult {
    if (auto held = watches.hold_wait_watch(wait.id, p.name); !held) return std::unexpected(std::move(held.error()));
    counted = true;
    // One fixed point in time, taken once the watch is held: a recheck does not extend it, and a
    // search under way is not cut short by it.
    auto deadline = wait_deadline(std::chrono::steady_clock::now(), p.timeout_ms.value_or(kDefaultTimeoutMs));
    auto found = find_awaited_file(state, p.name, *job, file);
    for (;;) {
      if (!found) return std::unexpected(std::move(found.error()));
      if (*found) return spooled_file_to_json(**found);
      // Without a deadline the wait blocks until a signal comes or the channel ends; that end is
      // mapped to Disconnected so that both branches give the same type.
      std::expected<SpoolWaitSignal, support::RecvError> signal =
          deadline ? wait.signals.recv_until(*deadline) : [&]() -> std::expected<SpoolWaitSignal, support::RecvError> {
            auto got = wait.signals.recv();
            if (!got) return std::unexpected(support::RecvError::Disconnected);
            return std::move(*got);
          }();
      if (!signal) {
        if (signal.error() == support::RecvError::Timeout) return json::Value();
        return std::unexpected(not_connected(p.name)); // unlisted without a word: only a closed session does that
      }
      if (auto* got = std::get_if<SpoolWaitSignal::File>(&signal->value)) return spooled_file_to_json(got->file);
      if (std::holds_alternative<SpoolWaitSignal::Closed>(signal->value)) return std::unexpected(not_connected(p.name));
      found = find_awaited_file(state, p.name, *job, file); // Recheck
    }
  }();
  watches.end_wait(wait.id, p.name, counted);
  return outcome;
}

} // namespace

std::optional<std::chrono::steady_clock::time_point> wait_deadline(std::chrono::steady_clock::time_point now,
                                                                   std::uint64_t timeout_ms) {
  using Clock = std::chrono::steady_clock;
  // The whole milliseconds left before the clock's largest value. A timeout that reaches this far
  // would overflow the addition, so it becomes no deadline: with room 1000, a timeout of 999 gives
  // now + 999 ms and 1000 gives nothing.
  auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now).count();
  if (room < 0 || timeout_ms >= static_cast<std::uint64_t>(room)) return std::nullopt;
  return now + std::chrono::milliseconds(static_cast<std::int64_t>(timeout_ms));
}

void spool_await_file(std::shared_ptr<ServeState> state, std::shared_ptr<WatchService> watches, json::Value params,
                      rpc::Responder responder) {
  auto p = decode_params(params, read_await_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // The wait may block for its full timeout, so it gets its own thread; the lambda keeps both
  // shared pointers alive until it ends.
  spawn_worker("spool wait", ReplyGuard(std::move(responder)),
               [state = std::move(state), watches = std::move(watches), p = std::move(*p)](ReplyGuard& guard) {
                 finish_worker(guard, await_spooled_file(*state, *watches, p));
               });
}

} // namespace codehost
