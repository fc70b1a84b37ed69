// The wait of stoppable work against the test host: once the flag is set, one cancel goes to the
// host for the awaited request, and the host's Cancelled answer is the reply.
#include <gtest/gtest.h>

#include <atomic>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/ifs_tree.hpp"

namespace {

TEST(ReplyWait, ASetFlagSendsOneCancelAndTheHostsAnswerIsTheReply) {
  testhost::HostFixture host;
  auto tree = std::make_shared<testhost::IfsTree>();
  tree->add_file("/f", {'a', 'b'});
  host.host.add_area(tree);
  servetest::Serve serve{codehost::host_client_factory()};
  ASSERT_TRUE(serve.call("session.connect", host.connect()));

  host.host.script(tev::RequestKind::ReadFile, testhost::UntilCancel{});
  auto pending = codehost::session_send_read_file(serve.state(), "dev", tev::ReadFileRequest{"/f", 0, 1024, std::nullopt});
  ASSERT_TRUE(pending) << pending.error().message;
  std::atomic<bool> cancel{true};
  auto awaited = codehost::await_host_reply(*pending, std::chrono::milliseconds(25), cancel);
  EXPECT_TRUE(awaited.cancel_sent);
  ASSERT_TRUE(awaited.reply) << awaited.reply.error().text();
  EXPECT_EQ(awaited.reply->status, tev::Status::Cancelled);
  std::size_t cancels = 0;
  for (const auto& r : host.host.received())
    if (r.frame.kind == tev::FrameKind::Cancel) {
      ++cancels;
      EXPECT_EQ(r.frame.id, pending->id());
    }
  EXPECT_EQ(cancels, 1u);

  // An unset flag sends nothing and the reply is the host's usual one.
  std::atomic<bool> quiet{false};
  auto again = codehost::session_send_read_file(serve.state(), "dev", tev::ReadFileRequest{"/f", 0, 1024, std::nullopt});
  ASSERT_TRUE(again);
  auto plain = codehost::await_host_reply(*again, std::chrono::milliseconds(25), quiet);
  EXPECT_FALSE(plain.cancel_sent);
  ASSERT_TRUE(plain.reply);
  EXPECT_EQ(plain.reply->status, tev::Status::Ok);
}

} // namespace
