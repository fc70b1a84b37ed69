// The test host's debugger with one debuggable program, DEVLIB/HELLO (module HELLO, lines 1 to
// `lines`, statement and source views). After DebugStart and AddProgram the program is at line
// 0; DebugResume runs it: on (mode 0) to the next breakpoint after the current line, a step
// (modes 1 and 2) to the next line, step out (mode 3) to its end. Each stop is a Stopped event
// after the reply (reason Breakpoint or Step); running off the last line ends the program with
// a DebugEnded event, as does DebugEnd. The variable COUNT holds the current line number.
//
// Once debugging has started, RunCommand "CALL PGM(LIB/PGM)" runs the program in the debugged
// job: it stops at the first breakpoint (the command's reply waits), and when it runs off its
// end there is a Stopped event with reason ProgramEnd and then the command's reply, with the
// messages and final message set by set_call_end. A cancel frame for the command answers it
// Cancelled. DebugStart debugs the connection's own job (connection_job, so the host's
// JobInfo agrees when job_per_connection is on) or attaches to one of `attachable`;
// SetServiceEntry makes a job of that user stop at the program's entry a little later.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ipc/identity.hpp"
#include "testhost/host_area.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/debug/debug_records.hpp"

namespace testhost {

class DebugProgram final : public HostArea {
public:
  explicit DebugProgram(std::int32_t lines = 20);

  // The service entries armed on any connection.
  std::vector<tev::ServiceEntry> service_entries() const;

  // Running jobs that DebugStart may attach to; a service entry's stop comes from the first of
  // them whose user is the entry's (a job of that user is made up when none is).
  void set_attachable(std::vector<ipc::JobId> jobs);
  // What the reply of a CALL that runs to its end holds.
  void set_call_end(std::vector<tev::ServerMessage> messages, std::optional<tev::ServerMessage> final_message);
  // A DebugEnded event, with or without a message, to every connection that is debugging.
  void send_debug_ended(std::optional<tev::ServerMessage> message);

  void send_later(LaterFrames send) override;
  std::optional<std::vector<tev::Frame>> cancel(std::size_t connection, std::uint32_t id) override;

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  struct Session {
    bool started = false;
    bool added = false;
    bool running = false; // between the first resume and the end
    std::int32_t line = 0;
    std::set<std::int32_t> breakpoints;
    std::vector<tev::ServiceEntry> entries;
    ipc::JobId job;                     // the debugged job
    std::optional<tev::Frame> call;     // the running CALL, answered when the program ends
  };

  // RunCommand of a CALL while debugging; nothing for any other command or connection.
  std::optional<std::vector<tev::Frame>> run_call(std::size_t connection, Session& s, const tev::Frame& request);
  // The program ran off its end: ProgramEnd, then the CALL's reply.
  std::vector<tev::Frame> end_call(Session& s);
  tev::Frame stopped_event(const Session& s, tev::StopReason reason, const ipc::ObjectName& program) const;
  ipc::JobId job_of(const std::string& user) const;

  mutable std::mutex lock_;
  std::int32_t lines_;
  ipc::JobId job_{"QZTEVSRV", "QUSER", "123456"}; // of the first connection (connection_job)
  std::vector<ipc::JobId> attachable_;
  std::vector<tev::ServerMessage> call_messages_;
  std::optional<tev::ServerMessage> call_final_;
  LaterFrames later_;
  std::map<std::size_t, Session> sessions_;
};

} // namespace testhost
