// A TEV test host with the IFS tree, the libraries and the debuggable program, and a host
// session signed on to it, for the tests of the host operations.
#pragma once

#include <memory>

#include "testhost/debug_program.hpp"
#include "testhost/ifs_tree.hpp"
#include "testhost/source_library.hpp"
#include "tev-client/tev_fixture.hpp"

namespace tevtest {

struct OpsHost {
  explicit OpsHost(testhost::TevModel model = {}) : host(std::move(model)) {
    host.add_area(ifs);
    host.add_area(libraries);
    host.add_area(debugger);
  }
  // Frames the host received for one kind.
  std::vector<testhost::ReceivedFrame> of(tev::RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::vector<testhost::ReceivedFrame> out;
    for (auto& r : host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(r);
    return out;
  }

  std::shared_ptr<testhost::IfsTree> ifs = std::make_shared<testhost::IfsTree>();
  std::shared_ptr<testhost::SourceLibraries> libraries = std::make_shared<testhost::SourceLibraries>();
  std::shared_ptr<testhost::DebugProgram> debugger = std::make_shared<testhost::DebugProgram>();
  testhost::TevHost host;
};

// A session signed on as DEVELOPER, with a clock that records Busy pauses.
struct SignedOn {
  explicit SignedOn(const OpsHost& ops) : clock(std::make_shared<RecordingClock>()) {
    auto settings = host_settings(ops.host);
    settings.connect.clock = clock;
    session = std::make_unique<tev::HostSession>(std::move(settings));
    auto done = session->sign_on("DEVELOPER", "secret");
    if (!done) ADD_FAILURE() << done.error().text();
  }
  std::shared_ptr<RecordingClock> clock;
  std::unique_ptr<tev::HostSession> session;
};

} // namespace tevtest
