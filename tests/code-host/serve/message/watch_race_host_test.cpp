// Two threads against one watch: an editor watch while a spool wait ends, and an editor unwatch
// while a wait starts. A third call holds the session while the host keeps its reply back, so
// that both sides have decided before either reaches the host. Whichever then goes first, once
// both have answered the records and the host's watch agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/work/watch_target.hpp"

namespace {

using tev::RequestKind;

const tev::WatchTarget kCurrent = tev::spool_target(ipc::SpoolTarget{ipc::SpoolTarget::User{"*CURRENT"}});
const std::string kOtherJob = R"({"number":"100001","user":"DEVELOPER","name":"QPADEV1"})";

struct Fixture {
  Fixture() { host.host.add_area(area); }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo());
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  bool host_watches_current() {
    return area->read([](const testhost::WorkModel& m) { return std::ranges::find(m.watched, kCurrent) != m.watched.end(); });
  }
  std::size_t count(RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::size_t n = 0;
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode) ++n;
    return n;
  }
  bool wait_for_count(RequestKind kind, std::size_t n) {
    for (int i = 0; i < 500 && count(kind) < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count(kind) >= n;
  }
  // Holds the session: a read check whose reply the host keeps until the gate opens.
  std::thread hold_session(std::shared_ptr<testhost::ReplyGate>& gate) {
    gate = host.host.hold(RequestKind::ListMessages);
    std::size_t before = count(RequestKind::ListMessages);
    std::thread holder([this] { EXPECT_EQ(serve.answer("messages.canRead", R"(["dev","own"])"), R"({"ok":true})"); });
    EXPECT_TRUE(wait_for_count(RequestKind::ListMessages, before + 1));
    return holder;
  }
};

TEST(WatchRace, AnEditorWatchWhileAWaitEndsKeepsTheHostWatch) {
  for (int round = 0; round < 4; ++round) {
    Fixture f;
    f.connect();
    // The wait's one search is done; it ends at its time-out while the session is held.
    f.serve.start("spool.awaitFile", R"(["dev",)" + kOtherJob + R"(,null,300])", 1);
    ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 1));
    std::shared_ptr<testhost::ReplyGate> gate;
    std::thread holder = f.hold_session(gate);
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the wait has decided to withdraw
    std::thread editor([&] { EXPECT_EQ(f.serve.answer("spool.watch", R"(["dev",{"profile":"*CURRENT"}])"), "null"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the editor's wish is recorded
    gate->release();
    holder.join();
    editor.join();
    EXPECT_EQ(f.serve.answer_to(1), "null");
    EXPECT_EQ(f.serve.watches().record("dev", kCurrent), (codehost::WatchRecord{0, true})) << round;
    EXPECT_TRUE(f.host_watches_current()) << round;
  }
}

TEST(WatchRace, AnEditorUnwatchWhileAWaitStartsKeepsTheHostWatchForTheWait) {
  for (int round = 0; round < 4; ++round) {
    Fixture f;
    f.connect();
    ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"profile":"*CURRENT"}])"), "null");
    std::shared_ptr<testhost::ReplyGate> gate;
    std::thread holder = f.hold_session(gate);
    std::thread editor([&] { EXPECT_EQ(f.serve.answer("spool.unwatch", R"(["dev",{"profile":"*CURRENT"}])"), "null"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the editor has decided to withdraw
    f.serve.start("spool.awaitFile", R"(["dev",)" + kOtherJob + R"(,null,60000])", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the wait is counted
    gate->release();
    holder.join();
    editor.join();
    ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 1));
    EXPECT_EQ(f.serve.watches().record("dev", kCurrent), (codehost::WatchRecord{1, false})) << round;
    EXPECT_TRUE(f.host_watches_current()) << round;
    // The wait's end withdraws the watch.
    ASSERT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
    EXPECT_EQ(f.serve.answer_to(1), R"({"code":-32002,"message":"dev is not connected"})");
    EXPECT_EQ(f.serve.watches().record_count(), 0u);
  }
}

} // namespace
