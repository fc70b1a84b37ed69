// The call watcher: the thread that follows a command started in the connection's own job. It
// polls the command, reports its messages and its end as output lines and then `terminated`, and
// answers the end of the session on its channel: false when it has cancelled the command on
// request, true once the command's end is reported.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "dap/host/debug_session.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/channel.hpp"

namespace dap {

struct CallWatch {
  support::Sender<bool> done;
  std::string label; // the command, as the messages name it
  std::shared_ptr<std::atomic<bool>> stop;
  std::unique_ptr<CallRun> run;
  std::shared_ptr<AdapterState> state;
  std::shared_ptr<SessionEnd> session; // the session the command runs in
};

// The thread's body; polls every state->limits.call_poll.
void call_watcher(CallWatch watch);
// Runs the watcher on a thread of its own, never joined. The program stops when the system
// refuses a new thread.
void start_call_watcher(CallWatch watch);

} // namespace dap
