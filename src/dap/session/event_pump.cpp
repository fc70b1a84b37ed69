#include "dap/session/event_pump.hpp"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/session/session_end.hpp"
#include "support/io.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

using support::trim_white_space;

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool same_job(const ipc::JobId& a, const ipc::JobId& b) {
  return trim_white_space(a.number) == trim_white_space(b.number) &&
         same_ignoring_ascii_case(trim_white_space(a.user), trim_white_space(b.user)) &&
         same_ignoring_ascii_case(trim_white_space(a.name), trim_white_space(b.name));
}

std::string program_text(const ipc::ObjectName& program) {
  return fmt::format("{}/{}", trim_white_space(program.library), trim_white_space(program.name));
}

struct Registered {
  std::uint64_t thread_id = 0;
  bool is_new = false;
};

// The stopped job's thread, registered when new; nothing when the session is no longer current.
std::optional<Registered> register_stop(AdapterState& state, const std::shared_ptr<SessionEnd>& session,
                                        const ipc::JobId& job) {
  auto view = state.view.lock();
  if (view->session_end != session) return std::nullopt;
  Registered r;
  for (std::size_t i = 0; i < view->threads.size() && !r.thread_id; ++i)
    if (view->threads[i] && same_job(*view->threads[i], job)) r.thread_id = i + 1;
  if (!r.thread_id) {
    view->threads.push_back(job);
    r.thread_id = view->threads.size();
    r.is_new = true;
  }
  view->stopped_thread = r.thread_id;
  forget_stop(*view);
  return r;
}

bool is_current(AdapterState& state, const std::shared_ptr<SessionEnd>& session) {
  return state.view.lock()->session_end == session;
}

void on_stopped(AdapterState& state, const std::shared_ptr<SessionEnd>& session, const tev::DebugEvent::Stopped& stop) {
  auto registered = register_stop(state, session, stop.job);
  if (!registered) return;
  OutputWriter& out = *state.output;
  if (registered->is_new) send_thread(out, registered->thread_id, stop.job);
  const std::string program = program_text(stop.place.program);
  std::string reason;
  std::optional<std::string> description;
  const auto& why = stop.reason.value;
  if (std::holds_alternative<tev::StopReason::Breakpoint>(why)) {
    reason = "breakpoint";
  } else if (std::holds_alternative<tev::StopReason::Step>(why)) {
    reason = "step";
  } else if (std::holds_alternative<tev::StopReason::Entry>(why)) {
    send_output(out, fmt::format("Service entry: {}/{}/{} called {}", trim_white_space(stop.job.number),
                                 trim_white_space(stop.job.user), trim_white_space(stop.job.name), program));
    reason = "entry";
  } else if (const auto* exception = std::get_if<tev::StopReason::Exception>(&why)) {
    description = describe_message(exception->message.id, exception->message.text);
    reason = "exception";
  } else {
    send_output(out, fmt::format("ProgramEnd: {} ended", program));
    send_terminated(state, session);
    return;
  }
  json::Value body = json::Value::object(
      {{"reason", reason}, {"threadId", registered->thread_id}, {"allThreadsStopped", true}});
  if (description) {
    body.set("description", *description);
    body.set("text", *description);
    send_output(out, *description);
  }
  send_event(out, "stopped", body);
}

void on_debug_ended(AdapterState& state, const std::shared_ptr<SessionEnd>& session,
                    const tev::DebugEvent::DebugEnded& ended) {
  if (!is_current(state, session)) return;
  if (ended.message) send_output(*state.output, describe_message(ended.message->id, ended.message->text));
  send_terminated(state, session);
}

void on_closed(AdapterState& state, const std::shared_ptr<SessionEnd>& session) {
  bool report;
  {
    auto view = state.view.lock();
    report = view->session_end == session && !session->ending && !session->terminated_sent;
  }
  if (!report) return;
  send_output(*state.output, "The debug session ended: its connection closed.");
  send_terminated(state, session);
}

} // namespace

void event_pump(support::Receiver<tev::DebugEvent> events, std::shared_ptr<AdapterState> state,
                std::shared_ptr<SessionEnd> session) {
  while (auto event = events.recv()) {
    if (const auto* stop = std::get_if<tev::DebugEvent::Stopped>(&event->value)) on_stopped(*state, session, *stop);
    else on_debug_ended(*state, session, std::get<tev::DebugEvent::DebugEnded>(event->value));
  }
  on_closed(*state, session);
}

void start_session_thread(support::Receiver<tev::DebugEvent> events, std::shared_ptr<AdapterState> state) {
  std::shared_ptr<SessionEnd> session = state->view.lock()->session_end;
  try {
    std::thread thread([events = std::move(events), state = std::move(state), session = std::move(session)]() mutable {
      try {
        event_pump(std::move(events), std::move(state), std::move(session));
      } catch (const std::exception&) {
        // A broken invariant ends this session's thread only.
      }
    });
    thread.detach();
  } catch (const std::system_error&) {
    support::write_stderr("[error] failed to spawn thread\n");
    std::abort();
  }
}

} // namespace dap
