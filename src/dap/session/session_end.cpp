/*
 * Ends a session in two phases: its parts are first moved into an EndingSession under the view
 * lock and then the session lock, and the host is called after both are released. Whether
 * `terminated` goes out is settled by a flag under the view lock, and the event itself is written
 * after that lock is gone.
 */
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

void tear_down(EndingSession ending, bool terminate_debuggee, std::chrono::nanoseconds end_wait) {
  if (!ending.session) return;
  DebugSession& session = *ending.session;
  if (const auto* entry = std::get_if<tev::ServiceEntry>(&ending.target.value)) (void)session.disarm_service_entry(*entry);

  bool ended = false;
  // The stop flag goes up before `end_debug`, which gives the command one wait to finish by
  // itself.
  if (terminate_debuggee && ending.stop && ending.watch) {
    ending.stop->store(true);
    ended = next_answer(*ending.watch, end_wait) == Answer::Ended;
  }
  (void)session.end_debug();
  if (ending.watch) {
    // Each answer other than the end starts a new wait, so only silence for `end_wait` gives up.
    // With 2 s, a silent watcher can cost 2 s above and 2 s here.
    while (!ended) {
      Answer answer = next_answer(*ending.watch, end_wait);
      if (answer == Answer::Nothing) break;
      ended = answer == Answer::Ended;
    }
    ending.watch.reset();
  }
  session.close_session();
  ending.session.reset();
}

EndingSession take_ending_parts(DebugView& view) {
  EndingSession ending;
  ending.stop = std::move(view.call_stop);
  view.call_stop.reset();
  ending.watch = std::move(view.call_watch);
  // A moved-from optional still holds a value, so this reset is what leaves the view without a
  // watcher.
  view.call_watch.reset();
  ending.target = view.launch_target;
  return ending;
}

void end_session(AdapterState& state, bool terminate_debuggee) {
  EndingSession ending;
  {
    auto view = state.view.lock();
    // Set before the session is taken, so its threads see the mark before the host calls begin.
    view->session_end->ending = true;
    ending = take_ending_parts(*view);
  }
  {
    auto held = state.session.lock();
    ending.session = std::move(*held);
  }
  // Without a session the copies and the watcher's channel are released here.
  tear_down(std::move(ending), terminate_debuggee, state.limits.end_wait);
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

void send_terminated(AdapterState& state, const std::shared_ptr<SessionEnd>& session) {
  bool write;
  {
    auto view = state.view.lock();
    // Compares the pointers: a replaced session holds a different record and fails here.
    write = view->session_end == session && !session->terminated_sent;
    if (write) session->terminated_sent = true;
  }
  if (write) send_event(*state.output, "terminated", json::Value(json::Object{}));
}

} // namespace dap
