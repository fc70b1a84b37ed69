// The job methods on the in-process backend: job.log on a session whose own job is not known.
#include <gtest/gtest.h>

#include "code-host/serve/fake_backend.hpp"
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

} // namespace
