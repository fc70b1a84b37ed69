/*
 * Simulates a debugged job for each connection, with no real program behind it: running is just a
 * line number moving through a module of the catalogue. answer() is the way in; it takes the lock,
 * finds the connection's Session, decodes the payload and either changes the session or passes it
 * to stack(), variables() or evaluate(). A client sends DebugStart, then AddProgram, and only then
 * can DebugResume move the line and append an event after its reply. Sessions refer to programs
 * and modules by index, so catalogue_ must keep its order while any session exists.
 */
#include "testhost/debug_program.hpp"

#include <algorithm>

#include "ipc/wire.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/conn/host_event.hpp"

namespace testhost {

namespace {

using tev::Status;
using ipc::View;

template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

} // namespace

std::vector<CatalogueProgram> default_catalogue(std::int32_t hello_lines) {
  return {
      {{"DEVLIB", "HELLO"}, "*PGM", {{"HELLO", {View::Statement, View::Source}, hello_lines, std::nullopt}}, std::nullopt},
      {{"DEVLIB", "ORDERS"},
       "*PGM",
       {{"ORDERS", {View::Statement, View::Source, View::Listing}, 40, std::nullopt},
        {"ORDCALC", {View::Statement}, 30, std::nullopt},
        {"ORDFMT", {View::Source}, 25, 1}},
       std::nullopt},
      {{"DEVLIB", "SRVONLY"}, "*SRVPGM", {{"SRVONLY", {View::Statement, View::Source}, 15, std::nullopt}}, std::nullopt},
      {{"DEVLIB", "NODEBUG"},
       "*PGM",
       {},
       tev::ServerMessage{"CPF9C15", 40, {}, "Program NODEBUG in library DEVLIB has no debug data.", {}}},
  };
}

DebugProgram::DebugProgram(std::int32_t lines) : DebugProgram(default_catalogue(lines)) {}
DebugProgram::DebugProgram(std::vector<CatalogueProgram> catalogue) : catalogue_(std::move(catalogue)) {}

// Names compare exactly, case included. With *LIBL the first match in catalogue order wins.
std::optional<std::size_t> DebugProgram::find_program(const ipc::ObjectName& name, std::string_view object_type) const {
  for (std::size_t i = 0; i < catalogue_.size(); ++i) {
    const CatalogueProgram& p = catalogue_[i];
    bool library = name.library == "*LIBL" || name.library == p.name.library;
    if (library && name.name == p.name.name && object_type == p.object_type) return i;
  }
  return std::nullopt;
}

// The added programs are a set of catalogue indexes, so the search follows catalogue order, not
// the order of the AddProgram requests. A program without modules is passed over.
std::optional<DebugProgram::ModuleRef> DebugProgram::find_added(const Session& s, const ipc::ObjectName& name) const {
  for (std::size_t p : s.added) {
    const CatalogueProgram& program = catalogue_[p];
    bool library = name.library == "*LIBL" || name.library == program.name.library;
    if (library && name.name == program.name.name && !program.modules.empty()) return ModuleRef{p, 0};
  }
  return std::nullopt;
}

// Goes on to the next added program when a matching one lacks the module, which matters for *LIBL
// with the same program name in two libraries.
std::optional<DebugProgram::ModuleRef> DebugProgram::find_module(const Session& s, const ipc::ObjectName& name,
                                                                 std::string_view module) const {
  for (std::size_t p : s.added) {
    const CatalogueProgram& program = catalogue_[p];
    bool library = name.library == "*LIBL" || name.library == program.name.library;
    if (!library || name.name != program.name.name) continue;
    for (std::size_t m = 0; m < program.modules.size(); ++m)
      if (program.modules[m].name == module) return ModuleRef{p, m};
  }
  return std::nullopt;
}

std::vector<ReceivedBreakpoints> DebugProgram::breakpoint_lists() const {
  std::lock_guard l(lock_);
  return breakpoint_lists_;
}

std::vector<tev::ServiceEntry> DebugProgram::service_entries() const {
  std::lock_guard l(lock_);
  std::vector<tev::ServiceEntry> out;
  for (const auto& [c, s] : sessions_) out.insert(out.end(), s.entries.begin(), s.entries.end());
  return out;
}

// Drops the connection's breakpoints and service entries with its session; breakpoint_lists_ keeps
// what it recorded.
void DebugProgram::ended(std::size_t connection) {
  std::lock_guard l(lock_);
  sessions_.erase(connection);
}

// Returns nullopt for a request that is not the debugger's. The lock is held for the whole call,
// so a request sees and leaves the session in one piece.
std::optional<std::vector<tev::Frame>> DebugProgram::answer(std::size_t connection, tev::RequestKind kind,
                                                            const tev::Frame& request) {
  using K = tev::RequestKind;
  std::lock_guard l(lock_);
  if (kind == K::RunCommand) {
    // Looks up without inserting, so a plain command leaves no session behind.
    auto found = sessions_.find(connection);
    if (found == sessions_.end()) return std::nullopt;
    return run_call(connection, found->second, request);
  }
  if (kind < K::DebugStart || kind > K::RemoveServiceEntry) return std::nullopt;
  // Creates the session on a connection's first debug request, even one that is then refused; the
  // started flag tells the two apart.
  Session& s = sessions_[connection];
  ipc::Reader r(request.payload.bytes());
  auto fail = [&](Status st) { return reply_to(request, st); };
  auto ok = [&](std::span<const std::uint8_t> payload = {}) { return reply_to(request, Status::Ok, payload); };
  auto module_at = [&]() -> const CatalogueModule& { return catalogue_[s.at->first].modules[s.at->second]; };
  auto program_at = [&]() -> const ipc::ObjectName& { return catalogue_[s.at->first].name; };
  auto stopped = [&](tev::StopReason reason) { return stopped_event(s, std::move(reason), program_at()); };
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
    auto found = find_program(add.program, add.object_type);
    if (!found) return refusal(request, Status::NotFound, "CPF9801", "Object " + add.program.name + " not found.");
    const CatalogueProgram& program = catalogue_[*found];
    // Refused before the insert, so a later SetBreakpoints for this program finds no module.
    if (program.refusal) return refusal(request, Status::Error, program.refusal->id, program.refusal->text);
    s.added.insert(*found);
    // Only the first program with modules sets the place; later ones do not move the job.
    if (!s.at && !program.modules.empty()) s.at = ModuleRef{*found, 0};
    std::vector<tev::ModuleViews> modules;
    for (const auto& m : program.modules) modules.push_back({m.name, m.views});
    return ok(encoded(modules));
  }
  case K::SetBreakpoints: {
    auto set = ipc::decode<tev::SetBreakpointsRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto ref = find_module(s, set.program, set.module);
    if (!ref) return fail(Status::NotFound);
    const CatalogueModule& module = catalogue_[ref->first].modules[ref->second];
    // Records the list as sent, before lines are clamped or results cut, but under the catalogue's
    // name, so a request for *LIBL can show as DEVLIB.
    breakpoint_lists_.push_back({connection, catalogue_[ref->first].name, set.module, set.breakpoints});
    auto& placed = s.breakpoints[*ref];
    // Each list replaces the module's earlier one, so an empty list clears it.
    placed.clear();
    std::vector<tev::BreakpointResult> results;
    for (const auto& b : set.breakpoints) {
      // With a limit of 1, three breakpoints give one result and the other two are not placed.
      if (module.placed_at_most && results.size() == *module.placed_at_most) break;
      // A line past the end moves to the last line; the second number is the statement.
      std::int32_t line = std::clamp(b.line, 1, module.lines);
      // In a module of 40 lines, 55 is placed at 40 with the result 40 and 4000, and 0 is placed
      // at 1. Two breakpoints on one line share a set element, yet each gets a result. std::clamp
      // needs the module to have at least one line.
      placed.insert(line);
      results.push_back({line, line * 100});
    }
    return ok(encoded(results));
  }
  case K::DebugResume: {
    auto mode = ipc::decode<tev::ResumeMode>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!s.at) return fail(Status::InvalidRequest);
    s.running = true;
    // Left empty when the program runs off its end: Run with no later breakpoint, StepOut, or a
    // step on the last line.
    std::optional<tev::StopReason> reason;
    if (mode == tev::ResumeMode::Run) {
      const auto& breakpoints = s.breakpoints[*s.at];
      // The search is strictly past the current line, so a job stopped at 10 with breakpoints at
      // 10 and 25 goes to 25, not to 10 again.
      auto next = breakpoints.upper_bound(s.line);
      if (next != breakpoints.end()) {
        s.line = *next;
        reason = tev::StopReason{tev::StopReason::Breakpoint{}};
      }
    } else if (mode != tev::ResumeMode::StepOut && s.line < module_at().lines) {
      ++s.line;
      reason = tev::StopReason{tev::StopReason::Step{}};
    }
    auto out = ok();
    if (reason) {
      out.push_back(stopped(*reason));
    } else if (s.call) {
      for (auto& f : end_call(s)) out.push_back(std::move(f));
    } else {
      // The session stays started with its programs and breakpoints, so another resume runs from
      // the top again.
      s.running = false;
      s.line = 0;
      out.push_back(debug_ended());
    }
    return out;
  }
  case K::Stack: {
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    return stack(s, request);
  }
  case K::Variables: {
    auto v = ipc::decode<tev::VariablesRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    return variables(s, request, v);
  }
  case K::Eval: {
    auto e = ipc::decode<tev::EvalRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    return evaluate(s, request, e);
  }
  case K::SetServiceEntry: {
    auto entry = ipc::decode<tev::ServiceEntry>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    // A program has one entry per session; setting it again replaces the user and moves the entry
    // to the end.
    std::erase_if(s.entries, [&](const auto& e) { return e.program == entry.program; });
    s.entries.push_back(entry);
    // A job of that user calls the program a little later; the session's stops are its from then on.
    s.job = job_of(entry.user);
    // Without a sender no stop follows. The event is built now from the session, names the entry's
    // program rather than the running one, and is handed over with a delay of 50 ms.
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
