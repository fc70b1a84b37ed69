#include "dap/session/call_watcher.hpp"

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/session/session_end.hpp"
#include "tev-client/protocol/status.hpp"

namespace dap {

void call_watcher(CallWatch watch) {
  AdapterState& state = *watch.state;
  OutputWriter& out = *state.output;
  bool cancelled = false;
  for (;;) {
    if (!cancelled && watch.stop->load()) {
      watch.run->cancel();
      (void)watch.done.send(false);
      cancelled = true;
    }
    auto polled = watch.run->poll(state.limits.call_poll);
    if (!polled) {
      send_output(out, fmt::format("{}: {}", watch.label, polled.error().text()));
      break;
    }
    if (!*polled) continue;
    const tev::CommandOutcome& outcome = **polled;
    for (const auto& m : outcome.messages) {
      if (outcome.message && outcome.message->id == m.id && outcome.message->text == m.text) continue;
      send_output(out, describe_message(m.id, m.text));
    }
    if (outcome.message) send_output(out, describe_message(outcome.message->id, outcome.message->text));
    send_output(out, fmt::format("{} ended: {}", watch.label, tev::status_name(outcome.status)));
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

} // namespace dap
