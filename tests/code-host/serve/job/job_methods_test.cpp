// The job and spool methods on the in-process backend: job.log on a session whose own job is not
// known, and submissions that fail on a broken connection.
#include <gtest/gtest.h>

#include "code-host/serve/fake_backend.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/serve_fixture.hpp"

namespace {

TEST(JobLogHandler, ASessionWithoutAKnownJobHasNoOwnLog) {
  auto factory = std::make_shared<servetest::FakeFactory>();
  servetest::Serve serve{factory};
  auto backend = std::make_shared<servetest::FakeBackend>();
  backend->job = std::nullopt;
  factory->prepared.push_back(backend);
  ASSERT_TRUE(serve.call("session.connect", R"({"name":"dev","host":"h.example","user":"dev","password":"pw-1"})"));
  backend->calls.clear();
  EXPECT_EQ(serve.answer("job.log", R"({"name":"dev","job":null})"),
            R"({"code":-32002,"message":"dev: the session's job is not known"})");
  EXPECT_EQ(serve.answer("job.log", R"(["nobody"])"), R"({"code":-32002,"message":"nobody is not connected"})");
  // With a job, its log is read: one page, empty.
  EXPECT_EQ(serve.answer("job.log", R"(["dev",["000001","U","N"]])"),
            R"({"entries":[],"job":{"name":"N","number":"000001","user":"U"}})");
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"job_log"}));
}

// A submission that fails because the connection broke answers the host's failure and leaves the
// session stale, published once.
TEST(SpoolAndJobHandlers, ASubmissionOnABrokenConnectionLeavesTheSessionStale) {
  const struct {
    const char* method;
    const char* params;
  } cases[] = {
      {"spool.hold", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1],false])"},
      {"spool.delete", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1]])"},
      {"jobs.hold", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"},
  };
  for (const auto& c : cases) {
    auto factory = std::make_shared<servetest::FakeFactory>();
    servetest::Serve serve{factory};
    auto backend = std::make_shared<servetest::FakeBackend>();
    factory->prepared.push_back(backend);
    ASSERT_TRUE(serve.call("session.connect", R"({"name":"dev","host":"h.example","user":"dev","password":"pw-1"})"));
    const std::size_t before = serve.note_count();
    backend->dies_in_work = true;
    auto answer = serve.call(c.method, c.params);
    ASSERT_FALSE(answer) << c.method;
    EXPECT_EQ(answer.error().code, codehost::kConnectionFault) << c.method << ": " << answer.error().message;
    auto notes = serve.notes();
    ASSERT_EQ(notes.size(), before + 1) << c.method;
    EXPECT_NE(notes.back().find(R"("state":"stale")"), std::string::npos) << notes.back();
  }
}

} // namespace
