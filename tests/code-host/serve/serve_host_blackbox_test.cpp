// The real binary against the TEV test host over TLS on loopback: the editor's main job from
// stdin to stdout, and the password kept out of everything the program writes.
#include <gtest/gtest.h>

#include "testhost/host_fixture.hpp"
#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

using testhost::HostFixture;
using testhost::kHostPassword;
using Names = std::vector<std::string>;

struct Run {
  Names answers; // result or error, compact, in order
  Names notes;   // "method params", after the start-up announcement
  std::string out, err;
};

Run serve(const Names& requests) {
  std::string input;
  int id = 0;
  for (const auto& r : requests) {
    auto space = r.find(' ');
    std::string method = r.substr(0, space);
    std::string params = space == std::string::npos ? "" : r.substr(space + 1);
    input += testkit::frame(R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + method + "\"" +
                            (params.empty() ? "" : R"(,"params":)" + params) + "}");
  }
  auto result = testkit::run_program(testkit::program_path(), {"serve"}, input);
  EXPECT_EQ(result.status, 0) << result.err;
  Run run{{}, {}, result.out, result.err};
  auto bodies = testkit::split_frames(result.out);
  for (std::size_t i = 1; i < bodies.size(); ++i) {
    json::Value v = *json::parse(bodies[i]);
    if (v.find("id")) {
      const json::Value* r = v.find("result");
      run.answers.push_back(json::write(r ? *r : *v.find("error")));
    } else {
      run.notes.push_back(*v.find("method")->if_string() + " " + json::write(*v.find("params")));
    }
  }
  return run;
}

const std::string kConnected =
    R"({"job":{"name":"QZTEVSRV","number":"123456","user":"QUSER"},"name":"dev","state":"connected",)"
    R"("system":{"model":"T100","name":"TESTHOST","product":"Orvex","serial":"10-ABCDE","tev":9,"version":"V1R2M0"},)"
    R"("user":"DEVELOPER"})";

TEST(ServeOnTheTestHost, MainJob) {
  HostFixture host;
  auto run = serve({"session.connect " + host.connect(), "session.connect " + host.connect(), "session.list",
                    R"(session.status ["dev"])", R"(host.ping {"nonce":"n-1"})", R"(session.disconnect {"name":"dev"})",
                    R"(session.disconnect {"name":"dev"})", R"(session.status {"name":"dev"})"});
  EXPECT_EQ(run.answers, (Names{kConnected, kConnected, "[" + kConnected + "]", kConnected, R"({"nonce":"n-1"})", "null",
                                "null", R"({"name":"dev","state":"disconnected"})"}));
  EXPECT_EQ(run.notes, (Names{R"(host.log {"level":"info","message":"dev: connecting"})",
                              R"(session.changed {"name":"dev","state":"connecting"})",
                              R"(host.log {"level":"info","message":"dev: connected, job 123456/QUSER/QZTEVSRV"})",
                              "session.changed " + kConnected,
                              R"(host.log {"level":"info","message":"dev: disconnected"})",
                              R"(session.changed {"name":"dev","state":"disconnected"})"}));
  EXPECT_EQ(host.request_names(), (Names{"Hello", "SignOn", "SystemInfo", "JobInfo", "SignOff"}));
  EXPECT_NE(run.err.find("[info] dev: connected, job 123456/QUSER/QZTEVSRV\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find(kHostPassword), std::string::npos);
  EXPECT_EQ(run.err.find(kHostPassword), std::string::npos);
}

TEST(ServeOnTheTestHost, RefusedSignOnAndUntrustedCertificate) {
  HostFixture host;
  std::string untrusted = R"({"name":"other","host":"127.0.0.1","port":)" + std::to_string(host.host.port()) +
                          R"(,"user":"developer","password":")" + kHostPassword + "\"}";
  auto run = serve({"session.connect " + host.connect("Wrong-pw-1"), "session.connect " + untrusted, "session.list"});
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[0], R"({"code":-32010,"data":{"messageId":"CPF1107","status":"SignOnFailed",)"
                            R"("text":"Password not correct for user profile DEVELOPER."},)"
                            R"("message":"CPF1107: Password not correct for user profile DEVELOPER."})");
  EXPECT_NE(run.answers[1].find(R"("code":-32011,"data":{"kind":"untrusted")"), std::string::npos) << run.answers[1];
  EXPECT_EQ(run.answers[2], R"([{"name":"dev","state":"disconnected"},{"name":"other","state":"disconnected"}])");
  EXPECT_NE(run.err.find("[warn] dev: sign-on failed: CPF1107: Password not correct for user profile DEVELOPER.\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("[warn] other: sign-on failed: "), std::string::npos) << run.err;
  for (const char* secret : {"Wrong-pw-1", kHostPassword}) {
    EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.err.find(secret), std::string::npos) << secret;
  }
}

} // namespace
