#include "testhost/debug_program.hpp"

#include <algorithm>

#include "ipc/wire.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/conn/host_event.hpp"

namespace testhost {

namespace {

using tev::Status;

const ipc::ObjectName kProgram{"DEVLIB", "HELLO"};

template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

} // namespace

DebugProgram::DebugProgram(std::int32_t lines) : lines_(lines) {}

std::vector<tev::ServiceEntry> DebugProgram::service_entries() const {
  std::lock_guard l(lock_);
  std::vector<tev::ServiceEntry> out;
  for (const auto& [c, s] : sessions_) out.insert(out.end(), s.entries.begin(), s.entries.end());
  return out;
}

void DebugProgram::ended(std::size_t connection) {
  std::lock_guard l(lock_);
  sessions_.erase(connection);
}

std::optional<std::vector<tev::Frame>> DebugProgram::answer(std::size_t connection, tev::RequestKind kind,
                                                            const tev::Frame& request) {
  using K = tev::RequestKind;
  std::lock_guard l(lock_);
  if (kind == K::RunCommand) {
    auto found = sessions_.find(connection);
    if (found == sessions_.end()) return std::nullopt;
    return run_call(connection, found->second, request);
  }
  if (kind < K::DebugStart || kind > K::RemoveServiceEntry) return std::nullopt;
  Session& s = sessions_[connection];
  ipc::Reader r(request.payload.bytes());
  auto fail = [&](Status st) { return reply_to(request, st); };
  auto ok = [&](std::span<const std::uint8_t> payload = {}) { return reply_to(request, Status::Ok, payload); };
  auto stopped = [&](tev::StopReason reason) { return stopped_event(s, std::move(reason), kProgram); };
  auto debug_ended = [&] {
    return event_frame(tev::Service::Debug, 101, encoded(std::optional<tev::ServerMessage>()));
  };
  if (kind != K::DebugStart && !s.started) return fail(Status::InvalidRequest);

  switch (kind) {
  case K::DebugStart: {
    auto job = ipc::decode<std::optional<ipc::JobId>>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    const ipc::JobId own = connection_job(job_, connection);
    if (job && *job != job_ && *job != own && std::ranges::find(attachable_, *job) == attachable_.end())
      return refusal(request, Status::NotFound, "CPF3C53", "Job " + job->number + " not found.");
    s = Session{};
    s.started = true;
    s.job = job ? *job : own;
    return ok();
  }
  case K::DebugEnd: {
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    s = Session{};
    auto out = ok();
    out.push_back(debug_ended());
    return out;
  }
  case K::AddProgram: {
    auto add = ipc::decode<tev::AddProgramRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (add.program != kProgram || add.object_type != "*PGM")
      return refusal(request, Status::NotFound, "CPF9801", "Object " + add.program.name + " not found.");
    s.added = true;
    return ok(encoded(std::vector<tev::ModuleViews>{{"HELLO", {ipc::View::Statement, ipc::View::Source}}}));
  }
  case K::SetBreakpoints: {
    auto set = ipc::decode<tev::SetBreakpointsRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!s.added || set.program != kProgram || set.module != "HELLO") return fail(Status::NotFound);
    s.breakpoints.clear();
    std::vector<tev::BreakpointResult> results;
    for (const auto& b : set.breakpoints) {
      // A line past the end moves to the last line; the second number is the statement.
      std::int32_t line = std::clamp(b.line, 1, lines_);
      s.breakpoints.insert(line);
      results.push_back({line, line * 100});
    }
    return ok(encoded(results));
  }
  case K::DebugResume: {
    auto mode = ipc::decode<tev::ResumeMode>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!s.added) return fail(Status::InvalidRequest);
    s.running = true;
    std::optional<tev::StopReason> reason;
    if (mode == tev::ResumeMode::Run) {
      auto next = s.breakpoints.upper_bound(s.line);
      if (next != s.breakpoints.end()) {
        s.line = *next;
        reason = tev::StopReason{tev::StopReason::Breakpoint{}};
      }
    } else if (mode != tev::ResumeMode::StepOut && s.line < lines_) {
      ++s.line;
      reason = tev::StopReason{tev::StopReason::Step{}};
    }
    auto out = ok();
    if (reason) {
      out.push_back(stopped(*reason));
    } else if (s.call) {
      for (auto& f : end_call(s)) out.push_back(std::move(f));
    } else {
      s.running = false;
      s.line = 0;
      out.push_back(debug_ended());
    }
    return out;
  }
  case K::Stack: {
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    std::vector<tev::StackFrame> frames;
    if (s.running) frames.push_back({"DEVLIB", "HELLO", "HELLO", "HELLO", s.line * 100, s.line, ipc::View::Source});
    return ok(encoded(frames));
  }
  case K::Variables: {
    auto v = ipc::decode<tev::VariablesRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!s.running || v.frame != 0) return fail(Status::InvalidRequest);
    std::vector<tev::DebugVariable> vars{{"COUNT", "INT(10)", std::to_string(s.line), false}};
    if (v.filter && *v.filter != "COUNT") vars.clear();
    return ok(encoded(vars));
  }
  case K::Eval: {
    auto e = ipc::decode<tev::EvalRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!s.running || e.frame != 0) return fail(Status::InvalidRequest);
    if (e.expression != "COUNT") return refusal(request, Status::Error, "CPF7E01", "Name " + e.expression + " not found.");
    return ok(encoded(std::string("COUNT = ") + std::to_string(s.line)));
  }
  case K::SetServiceEntry: {
    auto entry = ipc::decode<tev::ServiceEntry>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    std::erase_if(s.entries, [&](const auto& e) { return e.program == entry.program; });
    s.entries.push_back(entry);
    // A job of that user calls the program a little later; the session's stops are its from then on.
    s.job = job_of(entry.user);
    if (later_)
      later_(connection, {stopped_event(s, tev::StopReason{tev::StopReason::Entry{}}, entry.program)},
             std::chrono::milliseconds(50));
    return ok();
  }
  case K::RemoveServiceEntry: {
    auto program = ipc::decode<ipc::ObjectName>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    std::erase_if(s.entries, [&](const auto& e) { return e.program == program; });
    return ok();
  }
  default: return std::nullopt;
  }
}

} // namespace testhost
