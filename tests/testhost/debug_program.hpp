// The test host's debugger with one debuggable program, DEVLIB/HELLO (module HELLO, lines 1 to
// `lines`, statement and source views). After DebugStart and AddProgram the program is at line
// 0; DebugResume runs it: on (mode 0) to the next breakpoint after the current line, a step
// (modes 1 and 2) to the next line, step out (mode 3) to its end. Each stop is a Stopped event
// after the reply (reason Breakpoint or Step); running off the last line ends the program with
// a DebugEnded event, as does DebugEnd. The variable COUNT holds the current line number.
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
#include "tev-client/debug/debug_records.hpp"

namespace testhost {

class DebugProgram final : public HostArea {
public:
  explicit DebugProgram(std::int32_t lines = 20);

  // The service entries armed on any connection.
  std::vector<tev::ServiceEntry> service_entries() const;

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
  };

  mutable std::mutex lock_;
  std::int32_t lines_;
  ipc::JobId job_{"QZTEVSRV", "QUSER", "123456"};
  std::map<std::size_t, Session> sessions_;
};

} // namespace testhost
