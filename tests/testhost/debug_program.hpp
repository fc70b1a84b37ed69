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
// DebugEnded event, as does DebugEnd. The variable COUNT holds the current line number.
// SetBreakpoints places each breakpoint at its line, a line past the end at the last line (the
// second number of a result is the line × 100), and records every list it was given.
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
#include "testhost/host_area.hpp"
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
  };

  // The catalogue program of that name (library *LIBL: any library) and object type.
  std::optional<std::size_t> find_program(const ipc::ObjectName& name, std::string_view object_type) const;
  std::optional<ModuleRef> find_module(const Session& s, const ipc::ObjectName& name, std::string_view module) const;

  mutable std::mutex lock_;
  std::vector<CatalogueProgram> catalogue_;
  ipc::JobId job_{"QZTEVSRV", "QUSER", "123456"};
  std::map<std::size_t, Session> sessions_;
  std::vector<ReceivedBreakpoints> breakpoint_lists_;
};

} // namespace testhost
