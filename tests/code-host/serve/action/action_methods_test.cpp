// The action handlers on the in-process backend: what the command area is handed, the host
// client's own version refusal, and the run id freed on every path before the answer.
#include <gtest/gtest.h>

#include "code-host/serve/fake_backend.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/serve_fixture.hpp"

namespace {

using servetest::FakeBackend;
using servetest::FakeFactory;
using Calls = std::vector<std::string>;

struct Fixture {
  std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
  servetest::Serve serve{factory};
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  long long next_id = 0;
  Fixture() {
    factory->prepared.push_back(backend);
    auto answer = serve.call("session.connect", R"({"name":"dev","host":"h.example","user":"dev","password":"pw-1"})");
    EXPECT_TRUE(answer) << servetest::outcome_text(answer);
    backend->calls.clear();
  }
  std::string later(std::string_view method, const std::string& params) {
    serve.start(method, params, ++next_id);
    return serve.answer_to(next_id);
  }
};

tev::Frame reply(tev::Status status) {
  tev::Frame f;
  f.kind = tev::FrameKind::Reply;
  f.status = status;
  return f;
}

TEST(ActionHandlers, TheCommandAreaGetsTheTrimmedTextOfEachKind) {
  Fixture f;
  EXPECT_EQ(f.later("action.run", R"(["dev"," DSPLIBL  OUTPUT(*) ","command"])"), R"({"diagnostics":[],"messages":[],"status":"Ok"})");
  EXPECT_EQ(f.later("action.run", "[\"dev\",\"\\u3000CRTBNDCL  PGM(X)\\n\",\"compile\",\"c\"]"),
            R"({"diagnostics":[],"messages":[],"status":"Ok"})");
  EXPECT_EQ(f.later("action.check", R"(["dev","\tCHGJOB X "])"), R"({"messages":[],"status":"Ok","valid":true})");
  EXPECT_EQ(f.backend->calls,
            (Calls{R"x(run_command "DSPLIBL  OUTPUT(*)")x", R"x(compile "CRTBNDCL  PGM(X)")x", R"(check_command "CHGJOB X")"}));
}

TEST(ActionHandlers, TheHostClientsVersionRefusalIsAnsweredWithTheVersionItReports) {
  Fixture f;
  const tev::HostError refusal = tev::HostError::VersionUnsupported{tev::RequestKind::Compile, 8, 6};
  f.backend->commands.replies.push_back(std::unexpected(refusal));
  EXPECT_EQ(f.later("action.run", R"(["dev","CRTBNDCL","compile"])"),
            R"({"code":-32001,"data":{"version":6},"message":"TEV version 8 not available on this server"})");
  f.backend->commands.replies.push_back(std::unexpected(tev::HostError::VersionUnsupported{tev::RequestKind::CheckCommand, 2, 1}));
  EXPECT_EQ(f.later("action.check", R"(["dev","DSPLIBL"])"),
            R"({"code":-32001,"data":{"version":1},"message":"TEV version 2 not available on this server"})");
  // A failure to send is the mapped host error, answered after the session is let go.
  f.backend->commands.replies.push_back(std::unexpected(tev::HostError::WriteFailed{"broken pipe"}));
  EXPECT_EQ(f.later("action.run", R"(["dev","DSPLIBL","command"])"), R"({"code":-32012,"message":"write failed: broken pipe"})");
}

TEST(ActionHandlers, ACancelledRunWhoseReplyIsAlreadyThereSendsOneCancelAtMost) {
  Fixture f;
  f.backend->commands.replies.push_back(reply(tev::Status::Cancelled));
  EXPECT_EQ(f.later("action.run", R"(["dev","DSPLIBL","command","x"])"), R"({"diagnostics":[],"messages":[],"status":"Cancelled"})");
  EXPECT_EQ(f.serve.answer("action.cancel", R"(["dev","x"])"), "null");
  EXPECT_LE(f.backend->commands.cancels(), 1u);
}

TEST(ActionHandlers, TheRunIdIsFreedWhenTheWorkerCannotStart) {
  Fixture f;
  codehost::testing::fail_worker_starts(true);
  EXPECT_EQ(f.later("action.run", R"(["dev","DSPLIBL","command","mine"])"),
            R"({"code":-32603,"message":"the method ended without a reply"})");
  EXPECT_EQ(f.later("action.check", R"(["dev","DSPLIBL"])"), R"({"code":-32603,"message":"the method ended without a reply"})");
  codehost::testing::fail_worker_starts(false);
  EXPECT_EQ(f.later("action.run", R"(["dev","DSPLIBL","command","mine"])"), R"({"diagnostics":[],"messages":[],"status":"Ok"})");
  EXPECT_EQ(f.backend->calls, (Calls{R"(run_command "DSPLIBL")"}));
}

} // namespace
