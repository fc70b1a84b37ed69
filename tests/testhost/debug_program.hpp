// The test host's debugger over a catalogue of debuggable programs. The default catalogue:
//   DEVLIB/HELLO   *PGM     module HELLO (statement and source views, `lines` lines)
//   DEVLIB/ORDERS  *PGM     modules ORDERS (statement, source and listing views), ORDCALC
//                           (statement view only) and ORDFMT (source view; places at most one
//                           breakpoint of a list)
//   DEVLIB/SRVONLY *SRVPGM  module SRVONLY (statement and source views): as *PGM it is not found
//   DEVLIB/NODEBUG *PGM     refused with CPF9C15 (no debug data)
// Any other program is not found (CPF9801). The library *LIBL finds a program in any library.
//
// After DebugStart and AddProgram the job is at line 0 of the first module added; DebugResume
// runs it: on (mode 0) to the next breakpoint of that module after the current line, a step
// (modes 1 and 2) to the next line, step out (mode 3) to its end. Each stop is a Stopped event
// after the reply (reason Breakpoint or Step); running off the last line ends the program with a
// DebugEnded event, as does DebugEnd. The variable COUNT holds the current line number; the
// scenario (debug_scenario.hpp) adds the calling frames, more variables and refusals.
// SetBreakpoints places each breakpoint at its line, a line past the end at the last line (the
// second number of a result is the line × 100), and records every list it was given.
//
// Once debugging has started, RunCommand "CALL PGM(LIB/PGM)" runs the program in the debugged
// job: it stops at the first breakpoint (the command's reply waits), and when it runs off its
// end there is a Stopped event with reason ProgramEnd and then the command's reply, with the
// messages and final message set by set_call_end. A cancel frame for the command answers it
// Cancelled. DebugStart debugs the connection's own job (connection_job, so the host's
// JobInfo agrees when job_per_connection is on) or attaches to one of `attachable`;
// SetServiceEntry makes a job of that user stop at the program's entry a little later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ipc/identity.hpp"
#include "testhost/debug_scenario.hpp"
#include "testhost/host_area.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/debug/debug_records.hpp"

namespace testhost {

struct CatalogueModule {
  std::string name;
  std::vector<ipc::View> views;
  std::int32_t lines = 20;
  std::optional<std::size_t> placed_at_most; // SetBreakpoints answers no more results than this
};

struct CatalogueProgram {
  ipc::ObjectName name;
  std::string object_type = "*PGM";
  std::vector<CatalogueModule> modules;
  std::optional<tev::ServerMessage> refusal; // AddProgram fails with this message (status Error)
};

std::vector<CatalogueProgram> default_catalogue(std::int32_t hello_lines = 20);

// One SetBreakpoints list as the host received it.
struct ReceivedBreakpoints {
  std::size_t connection = 0;
  ipc::ObjectName program; // as the catalogue names it
  std::string module;
  std::vector<tev::Breakpoint> breakpoints;
  friend bool operator==(const ReceivedBreakpoints&, const ReceivedBreakpoints&) = default;
};

class DebugProgram final : public HostArea {
public:
  explicit DebugProgram(std::int32_t lines = 20);
  explicit DebugProgram(std::vector<CatalogueProgram> catalogue);

  // The service entries armed on any connection.
  std::vector<tev::ServiceEntry> service_entries() const;
  // Every breakpoint list received on any connection, in order.
  std::vector<ReceivedBreakpoints> breakpoint_lists() const;

  // Running jobs that DebugStart may attach to; a service entry's stop comes from the first of
  // them whose user is the entry's (a job of that user is made up when none is).
  void set_attachable(std::vector<ipc::JobId> jobs);
  // What the reply of a CALL that runs to its end holds.
  void set_call_end(std::vector<tev::ServerMessage> messages, std::optional<tev::ServerMessage> final_message);
  // The stack, variables and refusals of a stop from now on.
  void set_scenario(DebugScenario scenario);
  // A DebugEnded event, with or without a message, to every connection that is debugging.
  void send_debug_ended(std::optional<tev::ServerMessage> message);

  void send_later(LaterFrames send) override;
  std::optional<std::vector<tev::Frame>> cancel(std::size_t connection, std::uint32_t id) override;

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  using ModuleRef = std::pair<std::size_t, std::size_t>; // catalogue program, its module

  struct Session {
    bool started = false;
    std::set<std::size_t> added; // catalogue programs
    std::optional<ModuleRef> at; // the module the job runs in: the first one added
    bool running = false;        // between the first resume and the end
    std::int32_t line = 0;
    std::map<ModuleRef, std::set<std::int32_t>> breakpoints;
    std::vector<tev::ServiceEntry> entries;
    ipc::JobId job;                     // the debugged job
    std::optional<tev::Frame> call;     // the running CALL, answered when the program ends
    std::map<std::string, std::string> assigned; // values set by Eval, by the name in upper case
  };

  // The catalogue program of that name (library *LIBL: any library) and object type.
  std::optional<std::size_t> find_program(const ipc::ObjectName& name, std::string_view object_type) const;
  std::optional<ModuleRef> find_module(const Session& s, const ipc::ObjectName& name, std::string_view module) const;
  // The first module of an added program of that name.
  std::optional<ModuleRef> find_added(const Session& s, const ipc::ObjectName& name) const;

  // RunCommand of a CALL while debugging; nothing for any other command or connection.
  std::optional<std::vector<tev::Frame>> run_call(std::size_t connection, Session& s, const tev::Frame& request);
  // The program ran off its end: ProgramEnd, then the CALL's reply.
  std::vector<tev::Frame> end_call(Session& s);
  tev::Frame stopped_event(const Session& s, tev::StopReason reason, const ipc::ObjectName& program) const;
  ipc::JobId job_of(const std::string& user) const;
  // Stack, Variables and Eval of a stopped job.
  std::vector<tev::Frame> stack(const Session& s, const tev::Frame& request) const;
  std::vector<tev::Frame> variables(const Session& s, const tev::Frame& request, const tev::VariablesRequest& v) const;
  std::vector<tev::Frame> evaluate(Session& s, const tev::Frame& request, const tev::EvalRequest& e) const;
  // The frame's locals, or the members of the structure the filter names, with assigned values.
  std::optional<std::vector<tev::DebugVariable>> listing(const Session& s, std::int32_t frame,
                                                         const std::optional<std::string>& filter) const;

  mutable std::mutex lock_;
  std::vector<CatalogueProgram> catalogue_;
  ipc::JobId job_{"QZTEVSRV", "QUSER", "123456"}; // of the first connection (connection_job)
  std::vector<ipc::JobId> attachable_;
  std::vector<tev::ServerMessage> call_messages_;
  std::optional<tev::ServerMessage> call_final_;
  LaterFrames later_;
  DebugScenario scenario_;
  std::map<std::size_t, Session> sessions_;
  std::vector<ReceivedBreakpoints> breakpoint_lists_;
};

} // namespace testhost
