// The event pump: the body of a debug session's thread. It turns the host's debug events into the
// editor's `orvex/thread`, `output`, `stopped` and `terminated` events and keeps the threads of
// the view, until the host side closes the channel. It acts only while its session is the
// current one; events of a replaced session change nothing and write nothing.
#pragma once

#include <memory>

#include "dap/state/adapter_state.hpp"
#include "support/channel.hpp"
#include "tev-client/conn/host_event.hpp"

namespace dap {

// `session` is the end record of the session the events belong to.
void event_pump(support::Receiver<tev::DebugEvent> events, std::shared_ptr<AdapterState> state,
                std::shared_ptr<SessionEnd> session);

// Starts the session's thread, which runs the pump; it is never joined. A failure inside the pump
// ends that thread only. The program stops when the system refuses a new thread.
void start_session_thread(support::Receiver<tev::DebugEvent> events, std::shared_ptr<AdapterState> state);

} // namespace dap
