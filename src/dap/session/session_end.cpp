#include "dap/session/session_end.hpp"

#include "dap/frames/output_events.hpp"

namespace dap {

namespace {

// Waits for one answer of the call watcher: true when it reports the command's end.
enum class Answer { Ended, Other, Nothing };

Answer next_answer(support::Receiver<bool>& watch, std::chrono::nanoseconds limit) {
  auto got = watch.recv_for(limit);
  if (!got) return Answer::Nothing;
  return *got ? Answer::Ended : Answer::Other;
}

} // namespace

void end_session(AdapterState& state, bool terminate_debuggee) {
  std::shared_ptr<std::atomic<bool>> stop;
  std::optional<support::Receiver<bool>> watch;
  LaunchTarget target;
  {
    auto view = state.view.lock();
    view->session_end->ending = true;
    stop = std::move(view->call_stop);
    view->call_stop.reset();
    watch = std::move(view->call_watch);
    view->call_watch.reset();
    target = view->launch_target;
  }
  std::unique_ptr<DebugSession> session;
  {
    auto held = state.session.lock();
    session = std::move(*held);
  }
  if (!session) return;

  if (const auto* entry = std::get_if<tev::ServiceEntry>(&target.value)) (void)session->disarm_service_entry(*entry);

  bool ended = false;
  if (terminate_debuggee && stop && watch) {
    stop->store(true);
    ended = next_answer(*watch, state.limits.end_wait) == Answer::Ended;
  }
  (void)session->end_debug();
  if (watch) {
    while (!ended) {
      Answer answer = next_answer(*watch, state.limits.end_wait);
      if (answer == Answer::Nothing) break;
      ended = answer == Answer::Ended;
    }
    watch.reset();
  }
  session->close_session();
  session.reset();
}

void send_terminated(AdapterState& state) {
  bool already;
  {
    auto view = state.view.lock();
    already = view->session_end->terminated_sent;
    view->session_end->terminated_sent = true;
  }
  if (!already) send_event(*state.output, "terminated", json::Value(json::Object{}));
}

} // namespace dap
