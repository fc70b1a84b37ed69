// Two threads against one watch: an editor watch while a spool wait ends, and an editor unwatch
// while a wait starts. The withdrawing side is held after it decided to withdraw the host watch
// and before it uses the session, until the other side has answered or started; once both have
// answered, the records and the host's watch agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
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
};

// Holds the next withdrawal until released; tells when one is held.
struct Gap {
  std::promise<void> reached, opened;
  std::shared_future<void> open = opened.get_future().share();
  void install(codehost::WatchService& watches) {
    watches.set_withdraw_pause([this, done = std::make_shared<std::once_flag>()] {
      std::call_once(*done, [this] {
        reached.set_value();
        open.wait();
      });
    });
  }
};

TEST(WatchRace, AnEditorWatchWhileAWaitEndsKeepsTheHostWatch) {
  Fixture f;
  f.connect();
  Gap gap;
  gap.install(f.serve.watches());
  // The wait ends at once, decides to withdraw the "*CURRENT" watch and is held there.
  f.serve.start("spool.awaitFile", R"(["dev",)" + kOtherJob + R"(,null,0])", 1);
  ASSERT_EQ(gap.reached.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The editor's watch finds the host client still watching: no frame goes out.
  EXPECT_EQ(f.serve.answer("spool.watch", R"(["dev",{"profile":"*CURRENT"}])"), "null");
  gap.opened.set_value();
  EXPECT_EQ(f.serve.answer_to(1), "null");
  EXPECT_EQ(f.serve.watches().record("dev", kCurrent), (codehost::WatchRecord{0, true}));
  EXPECT_TRUE(f.host_watches_current());
  EXPECT_EQ(f.count(RequestKind::UnwatchSpool), 0u);
}

TEST(WatchRace, AnEditorUnwatchWhileAWaitStartsKeepsTheHostWatchForTheWait) {
  Fixture f;
  f.connect();
  ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"profile":"*CURRENT"}])"), "null");
  Gap gap;
  gap.install(f.serve.watches());
  std::thread editor([&] { EXPECT_EQ(f.serve.answer("spool.unwatch", R"(["dev",{"profile":"*CURRENT"}])"), "null"); });
  ASSERT_EQ(gap.reached.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The wait counts itself and asks for the watch, which the host client still holds.
  f.serve.start("spool.awaitFile", R"(["dev",)" + kOtherJob + R"(,null,60000])", 1);
  ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 1));
  gap.opened.set_value();
  editor.join();
  EXPECT_EQ(f.serve.watches().record("dev", kCurrent), (codehost::WatchRecord{1, false}));
  EXPECT_TRUE(f.host_watches_current());
  // The wait's end withdraws the watch.
  f.serve.watches().set_withdraw_pause({});
  auto file = f.area->read([](const testhost::WorkModel& m) { return m.spooled_files[0].file; });
  file.id.job = ipc::JobId{"QPADEV1", "DEVELOPER", "100001"};
  f.host.host.send_event(testhost::spooled_file_changed_event(ipc::SpoolTarget{ipc::SpoolTarget::User{"*CURRENT"}},
                                                              tev::SpoolChange::Added, file, file.id));
  for (int i = 0; i < 100 && f.serve.answer_to(1, std::chrono::milliseconds(50)).empty(); ++i)
    (void)f.serve.answer("messages.canRead", R"(["dev","own"])");
  EXPECT_NE(f.serve.answer_to(1).find(R"("number":"100001")"), std::string::npos);
  EXPECT_TRUE(f.wait_for_count(RequestKind::UnwatchSpool, 1));
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
  EXPECT_FALSE(f.host_watches_current());
}

} // namespace
