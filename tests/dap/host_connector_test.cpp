// The `dap` mode's connector against the test host over TLS on loopback, with the host's CA in
// the launch's caFile.
#include <gtest/gtest.h>

#include <functional>

#include "dap/host/host_connector.hpp"
#include "testhost/host_fixture.hpp"

namespace {

using testhost::HostFixture;
using testhost::kHostPassword;

// The tests take the real connector through the TLS handshake, sign-on and the opening of the
// debug session, then check the error and the request names the host received, which show how far
// the attempt got. This function gives settings that succeed, and each failing case spoils one
// thing in them or in the host's model. The blanks around the user are deliberate: the host's
// refusal names DEVELOPER without them.
dap::Credentials credentials(const HostFixture& f, const std::string& password = kHostPassword) {
  dap::Credentials c;
  c.host = "127.0.0.1";
  c.port = f.host.port();
  c.user = "  DEVELOPER ";
  c.password = support::SecretBytes(password);
  c.ca_file = f.ca_file;
  return c;
}

dap::HostConnector connector() {
  // Five-second limits keep a host that doesn't answer from holding up the test run.
  return dap::HostConnector([](tev::HostSettings& s) {
    s.connect.connect_timeout = std::chrono::seconds(5);
    s.connect.reply_timeout = std::chrono::seconds(5);
  });
}

TEST(HostConnector, OpensASessionOnTheHostItsCaFileTrusts) {
  HostFixture f;
  auto session = connector().connect(credentials(f));
  ASSERT_TRUE(session) << session.error().message;
  auto job = (*session)->connection_job();
  ASSERT_TRUE(job && *job);
  // Hello is request 0, so sign-on has to be the second.
  EXPECT_EQ(f.request_names().at(1), "SignOn");
  (*session)->close_session();
  EXPECT_EQ(f.request_names().back(), "SignOff");
}

TEST(HostConnector, FailuresComeBackAsTheLaunchsError) {
  struct Case {
    const char* what;
    std::function<void(testhost::TevModel&)> model;
    std::function<void(dap::Credentials&)> credentials;
    std::string message;
    std::optional<std::string> message_id;
    std::vector<std::string> requests;
  };
  auto as_is = [](auto&) {};
  // The request lists fix the order of the checks: the caFile is read before anything is sent,
  // while the version is checked after sign-on, so that failure has to sign off again.
  const Case cases[] = {
      {"a caFile that cannot be read is refused before any connection", as_is,
       [](dap::Credentials& c) { c.ca_file = "/nonexistent/ca.pem"; },
       "tls.caFile /nonexistent/ca.pem: No such file or directory (os error 2)", std::nullopt, {}},
      {"a wrong password", as_is, [](dap::Credentials& c) { c.password = support::SecretBytes("wrong"); },
       "CPF1107: Password not correct for user profile DEVELOPER.", "CPF1107", {"Hello", "SignOn"}},
      {"a host without the debugger's version", [](testhost::TevModel& m) { m.version = 8; }, as_is,
       "TEV version 9 not available on this server", std::nullopt, {"Hello", "SignOn", "SignOff"}},
  };
  for (const auto& c : cases) {
    // The model is changed before the fixture is built from it; the credentials can only be
    // changed afterwards, since their port and caFile come from the fixture.
    auto model = testhost::host_model();
    c.model(model);
    HostFixture f(model);
    dap::Credentials creds = credentials(f);
    c.credentials(creds);
    auto session = connector().connect(creds);
    ASSERT_FALSE(session) << c.what;
    EXPECT_EQ(session.error().message, c.message) << c.what;
    EXPECT_EQ(session.error().message_id, c.message_id) << c.what;
    EXPECT_TRUE(session.error().show_user) << c.what;
    EXPECT_EQ(f.request_names(), c.requests) << c.what;
  }
}

TEST(HostConnector, WithoutTheCaFileTheHostIsNotTrusted) {
  HostFixture f;
  auto creds = credentials(f);
  // A blank path counts as no caFile, so the failure is one of trust and not of an unreadable
  // file.
  creds.ca_file = "  ";
  auto session = connector().connect(creds);
  ASSERT_FALSE(session);
  // Finding the text at position 0 makes this a prefix check; the detail after it is left open.
  EXPECT_EQ(session.error().message.rfind("certificate is not trusted: ", 0), 0u) << session.error().message;
  EXPECT_TRUE(f.request_names().empty());
}

} // namespace
