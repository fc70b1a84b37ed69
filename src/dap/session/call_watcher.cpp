#include "dap/session/call_watcher.hpp"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/session/session_end.hpp"
#include "support/io.hpp"
#include "tev-client/protocol/status.hpp"

namespace dap {

namespace {

// An output line of the command, written only while its session is the current one.
class CallOutput {
public:
  CallOutput(AdapterState& state, const std::shared_ptr<SessionEnd>& session) : state_(state), session_(session) {}
  void operator()(std::string_view text) const {
    if (state_.view.lock()->session_end != session_) return;
    send_output(*state_.output, text);
  }

private:
  AdapterState& state_;
  const std::shared_ptr<SessionEnd>& session_;
};

} // namespace

void call_watcher(CallWatch watch) {
  AdapterState& state = *watch.state;
  CallOutput out(state, watch.session);
  bool cancelled = false;
  for (;;) {
    if (!cancelled && watch.stop->load()) {
      watch.run->cancel();
      (void)watch.done.send(false);
      cancelled = true;
    }
    auto polled = watch.run->poll(state.limits.call_poll);
    if (!polled) {
      out(fmt::format("{}: {}", watch.label, polled.error().text()));
      break;
    }
    if (!*polled) continue;
    const tev::CommandOutcome& outcome = **polled;
    for (const auto& m : outcome.messages) {
      if (outcome.message && outcome.message->id == m.id && outcome.message->text == m.text) continue;
      out(describe_message(m.id, m.text));
    }
    if (outcome.message) out(describe_message(outcome.message->id, outcome.message->text));
    out(fmt::format("{} ended: {}", watch.label, tev::status_name(outcome.status)));
    break;
  }
  bool ending;
  {
    auto view = state.view.lock();
    ending = watch.session->ending;
  }
  if (!ending) send_terminated(state, watch.session);
  (void)watch.done.send(true);
}

void start_call_watcher(CallWatch watch) {
  try {
    std::thread thread([watch = std::move(watch)]() mutable {
      try {
        call_watcher(std::move(watch));
      } catch (const std::exception&) {
        // A broken invariant ends this thread only; its channel closes with it.
      }
    });
    thread.detach();
  } catch (const std::system_error&) {
    support::write_stderr("[error] failed to spawn thread\n");
    std::abort();
  }
}

} // namespace dap
