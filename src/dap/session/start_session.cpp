/*
 * Starts debugging on the host, hands the event receiver to a session thread and, on request,
 * registers the first debug thread. Each step takes its own short lock, and a failure comes back
 * as an error that `finish_start` turns into the end of the session.
 */
#include "dap/session/start_session.hpp"

#include "dap/frames/output_events.hpp"
#include "dap/host/adapter_error_from_host.hpp"
#include "dap/session/event_pump.hpp"
#include "dap/session/session_end.hpp"

namespace dap {

namespace {

AdapterError no_session() { return AdapterError{"no debug session: launch or attach first", std::nullopt, true}; }

} // namespace

std::expected<void, AdapterError> start_session(AdapterState& state, const std::optional<ipc::JobId>& job,
                                                bool register_first_thread) {
  std::optional<support::Receiver<tev::DebugEvent>> events;
  {
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    auto started = (*held)->start_debug(job);
    if (!started) return std::unexpected(adapter_error_from_host(started.error()));
    events = std::move(*started);
  }
  // The receiver was moved out of the locked block, so the thread starts with no state lock held.
  start_session_thread(std::move(*events), state.shared_from_this());
  if (!register_first_thread) return {};

  std::optional<ipc::JobId> first = job;
  if (!first) {
    auto held = state.session.lock();
    // The lock was free in between, so the session may be gone and is tested again.
    if (!*held) return std::unexpected(no_session());
    auto own = (*held)->connection_job();
    if (!own) return std::unexpected(adapter_error_from_host(own.error()));
    first = std::move(*own);
  }
  std::uint64_t thread_id;
  {
    // A stop the thread has seen already may stand before it; the id is its own place.
    auto view = state.view.lock();
    view->threads.push_back(first);
    // The size after the push is index + 1: with one thread present, the new one gets id 2.
    thread_id = view->threads.size();
  }
  send_thread(*state.output, thread_id, first);
  return {};
}

RequestResult finish_start(AdapterState& state, std::expected<void, AdapterError> outcome, LaunchTarget target) {
  if (!outcome) {
    end_session(state, false);
    return std::unexpected(std::move(outcome.error()));
  }
  state.view.lock()->launch_target = std::move(target);
  return json::Value();
}

} // namespace dap
