// The debug program's commands, service entries and host events that come later than an answer.
#include <algorithm>

#include "ipc/wire.hpp"
#include "testhost/debug_program.hpp"
#include "tev-client/conn/host_event.hpp"

namespace testhost {

namespace {

// Copies the encoded record into a plain vector, so that end_call can join two records into one
// payload.
template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

// LIB/PGM of a "CALL PGM(LIB/PGM)"; nothing for any other text.
std::optional<ipc::ObjectName> called_program(std::string_view command) {
  constexpr std::string_view kStart = "CALL PGM(";
  if (!command.starts_with(kStart) || !command.ends_with(")")) return std::nullopt;
  // The start and the closing parenthesis cannot overlap, so the length never goes below zero.
  // "CALL PGM(LIB/PGM)" has 17 characters; less 9 and 1, the 7 of "LIB/PGM" remain.
  std::string_view name = command.substr(kStart.size(), command.size() - kStart.size() - 1);
  std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return ipc::ObjectName{std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))};
}

} // namespace

void DebugProgram::set_attachable(std::vector<ipc::JobId> jobs) {
  std::lock_guard l(lock_);
  attachable_ = std::move(jobs);
}

// Both values stay in place for each call that ends from now on, until they are set again.
void DebugProgram::set_call_end(std::vector<tev::ServerMessage> messages, std::optional<tev::ServerMessage> final_message) {
  std::lock_guard l(lock_);
  call_messages_ = std::move(messages);
  call_final_ = std::move(final_message);
}

void DebugProgram::send_later(LaterFrames send) {
  std::lock_guard l(lock_);
  later_ = std::move(send);
}

void DebugProgram::send_debug_ended(std::optional<tev::ServerMessage> message) {
  std::lock_guard l(lock_);
  // Without a function from send_later there is no way to send, so the event is dropped. The
  // function is called with lock_ held.
  if (!later_) return;
  for (const auto& [connection, s] : sessions_)
    if (s.started) later_(connection, {event_frame(tev::Service::Debug, 101, encoded(message))}, std::chrono::milliseconds(0));
}

tev::Frame DebugProgram::stopped_event(const Session& s, tev::StopReason reason, const ipc::ObjectName& program) const {
  tev::DebugEvent::Stopped e{s.job, std::move(reason),
                             tev::StopPlace{program, program.name, program.name, static_cast<std::uint32_t>(s.line),
                                            static_cast<std::uint32_t>(s.line * 100), ipc::View::Source}};
  return event_frame(tev::Service::Debug, 100, encoded(e));
}

ipc::JobId DebugProgram::job_of(const std::string& user) const {
  auto found = std::ranges::find_if(attachable_, [&](const ipc::JobId& j) { return j.user == user; });
  if (found != attachable_.end()) return *found;
  // A user without an attachable job still gets a job, made up with a fixed name and number.
  return ipc::JobId{"QZDASOINIT", user, "345678"};
}

// Gives nothing for a session not started, a payload that is not exactly one string, or a command
// of another form. Unlike cancel, it does not take lock_ itself.
std::optional<std::vector<tev::Frame>> DebugProgram::run_call(std::size_t, Session& s, const tev::Frame& request) {
  if (!s.started) return std::nullopt;
  ipc::Reader r(request.payload.bytes());
  auto text = ipc::decode<std::string>(r);
  if (!ipc::finish(r)) return std::nullopt;
  auto program = called_program(text);
  if (!program) return std::nullopt;
  auto called = find_added(s, *program);
  if (!called)
    return refusal(request, tev::Status::NotFound, "CPD0170", "Program " + program->name + " in library " + program->library + " not found.");
  s.at = called;
  // The request is kept because its answer may come later, from end_call or cancel.
  s.call = request;
  s.running = true;
  s.line = 0;
  const auto& breakpoints = s.breakpoints[*s.at];
  auto first = breakpoints.upper_bound(0);
  if (first == breakpoints.end()) return end_call(s);
  s.line = *first;
  return std::vector<tev::Frame>{stopped_event(s, tev::StopReason{tev::StopReason::Breakpoint{}}, catalogue_[s.at->first].name)};
}

// Needs s.call and s.at to be set. The event is built first, while s.line still holds the last
// position, and goes out ahead of the reply.
std::vector<tev::Frame> DebugProgram::end_call(Session& s) {
  std::vector<tev::Frame> out{stopped_event(s, tev::StopReason{tev::StopReason::ProgramEnd{}}, catalogue_[s.at->first].name)};
  std::vector<std::uint8_t> payload = encoded(s.job);
  auto messages = encoded(call_messages_);
  // The payload is the job record followed directly by the messages.
  payload.insert(payload.end(), messages.begin(), messages.end());
  auto reply = reply_to(*s.call, tev::Status::Ok, payload);
  // The final message travels on the last frame of the reply.
  reply.back().message = call_final_;
  for (auto& f : reply) out.push_back(std::move(f));
  s.call.reset();
  s.running = false;
  s.line = 0;
  return out;
}

std::optional<std::vector<tev::Frame>> DebugProgram::cancel(std::size_t connection, std::uint32_t id) {
  std::lock_guard l(lock_);
  auto found = sessions_.find(connection);
  // Only the call still open under this id can be cancelled; one already ended gives nothing.
  if (found == sessions_.end() || !found->second.call || found->second.call->id != id) return std::nullopt;
  Session& s = found->second;
  // Built before the reset, which drops the request it answers.
  auto out = reply_to(*s.call, tev::Status::Cancelled);
  s.call.reset();
  s.running = false;
  s.line = 0;
  return out;
}

} // namespace testhost
