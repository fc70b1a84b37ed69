// The job list and the job controls against the TEV test host over TLS: what goes out for hold, release and end,
// the host's refusal, and a host below version 8.
#include <gtest/gtest.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/job_records.hpp"

namespace {

using tev::RequestKind;

struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) {
    area->change([](testhost::WorkModel& m) { m.add_jobs("DEVELOPER", 2); });
    host.host.add_area(area);
  }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>();
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  template <class T> std::vector<T> payloads(RequestKind kind) const {
    std::vector<T> out;
    const auto& info = tev::request_kind_info(kind);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<T>(r.frame.payload.bytes()));
    return out;
  }
};

const ipc::JobId kFirst{"QPADEV0", "DEVELOPER", "100000"};
const ipc::JobId kSecond{"QPADEV1", "DEVELOPER", "100001"};

TEST(JobControl, HoldReleaseAndEndSendTheTrimmedJobAndTheEndsFlags) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("jobs.hold", R"(["dev",[" 100000 ","DEVELOPER\t"," QPADEV0"]])"), "null");
  EXPECT_EQ(f.area->read([](const auto& m) { return m.jobs[0].entry.status; }), "HLD");
  EXPECT_EQ(f.serve.answer("jobs.release", R"({"name":"dev","job":{"number":"100000","user":"DEVELOPER","name":"QPADEV0"}})"),
            "null");
  EXPECT_EQ(f.payloads<ipc::JobId>(RequestKind::HoldJob), (std::vector{kFirst}));
  EXPECT_EQ(f.payloads<ipc::JobId>(RequestKind::ReleaseJob), (std::vector{kFirst}));
  EXPECT_EQ(f.serve.answer("jobs.end", R"(["dev",["100000","DEVELOPER","QPADEV0"],"controlled",30])"), "null");
  EXPECT_EQ(f.serve.answer("jobs.end", R"(["dev",["100001","DEVELOPER","QPADEV1"],{"immediate":null}])"), "null");
  EXPECT_EQ(f.payloads<tev::EndJobRequest>(RequestKind::EndJob),
            (std::vector{tev::EndJobRequest{kFirst, false, 30u}, tev::EndJobRequest{kSecond, true, std::nullopt}}));
  // The host's refusal of a job that is gone.
  EXPECT_EQ(f.serve.answer("jobs.hold", R"(["dev",["100001","DEVELOPER","QPADEV1"]])"),
            R"({"code":-32010,"data":{"messageId":"CPF3C4D","status":"NotFound","text":"Job 100001/DEVELOPER/QPADEV1 not found."},)"
            R"("message":"CPF3C4D: Job 100001/DEVELOPER/QPADEV1 not found."})");
}

TEST(JobList, TheUsersJobsInHostOrderWithTheStateFilter) {
  Fixture f;
  f.area->change([](testhost::WorkModel& m) {
    m.jobs[1].entry.state = tev::JobState::OnJobQueue;
    m.jobs[1].entry.entered = -5;
  });
  f.connect();
  auto all = json::parse(f.serve.answer("jobs.list", R"(["dev"," DEVELOPER\t"])"));
  ASSERT_TRUE(all && all->if_array());
  ASSERT_EQ(all->if_array()->size(), 2u);
  const json::Value& second = (*all->if_array())[1];
  EXPECT_EQ(json::write(*second.find("job")), R"({"name":"QPADEV1","number":"100001","user":"DEVELOPER"})");
  EXPECT_EQ(json::write(*second.find("state")), R"("onJobQueue")");
  EXPECT_EQ(json::write(*second.find("entered")), "-5");
  for (const char* member : {"function", "status", "subsystem", "type"}) EXPECT_TRUE(second.find(member)) << member;
  auto queued = json::parse(f.serve.answer("jobs.list", R"({"name":"dev","user":"DEVELOPER","state":{"onJobQueue":null}})"));
  ASSERT_TRUE(queued && queued->if_array());
  ASSERT_EQ(queued->if_array()->size(), 1u);
  EXPECT_EQ(json::write(*(*queued->if_array())[0].find("job")->find("number")), R"("100001")");
  EXPECT_EQ(f.serve.answer("jobs.list", R"(["dev","NOBODY"])"), "[]");
}

TEST(JobControl, AHostBelowVersion8IsRefusedWithNothingSent) {
  auto model = testhost::host_model();
  model.version = 7;
  Fixture f(model);
  f.connect();
  const auto notes = f.serve.note_count();
  const std::string refused = R"({"code":-32001,"data":{"version":7},"message":"TEV version 8 not available on this server"})";
  EXPECT_EQ(f.serve.answer("jobs.hold", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"), refused);
  EXPECT_EQ(f.serve.answer("jobs.release", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"), refused);
  EXPECT_EQ(f.serve.answer("jobs.end", R"(["dev",["100000","DEVELOPER","QPADEV0"],"immediate"])"), refused);
  EXPECT_EQ(f.serve.answer("jobs.list", R"(["dev","DEVELOPER"])"), refused);
  EXPECT_TRUE(f.payloads<ipc::JobId>(RequestKind::HoldJob).empty());
  EXPECT_TRUE(f.payloads<ipc::JobId>(RequestKind::ReleaseJob).empty());
  EXPECT_TRUE(f.payloads<tev::EndJobRequest>(RequestKind::EndJob).empty());
  EXPECT_EQ(f.serve.note_count(), notes);
}

} // namespace

namespace {

std::vector<tev::JobLogRequest> log_requests(const testhost::HostFixture& host) {
  std::vector<tev::JobLogRequest> out;
  const auto& info = tev::request_kind_info(RequestKind::JobLog);
  for (const auto& r : host.host.requests())
    if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
      out.push_back(*ipc::decode_record<tev::JobLogRequest>(r.frame.payload.bytes()));
  return out;
}

void fill_log(testhost::WorkArea& area, std::size_t count) {
  area.change([count](testhost::WorkModel& m) {
    m.jobs[0].log.clear();
    for (std::size_t i = 0; i < count; ++i)
      m.jobs[0].log.push_back(tev::JobLogEntry{
          tev::ServerMessage{"CPF" + std::to_string(1000 + i), static_cast<std::uint8_t>(i % 100), {}, "m" + std::to_string(i),
                             i % 2 ? " x" : "  "},
          static_cast<ipc::MessageType>(i % 8), static_cast<std::int64_t>(i) - 1, "FROM", "TO"});
  });
}

TEST(JobLogs, ALongLogIsReadInPagesOf500InHostOrder) {
  Fixture f;
  fill_log(*f.area, 1200);
  f.connect();
  auto answer = json::parse(f.serve.answer("jobs.log", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"));
  ASSERT_TRUE(answer && answer->if_array());
  ASSERT_EQ(answer->if_array()->size(), 1200u);
  const auto& entries = *answer->if_array();
  EXPECT_EQ(json::write(entries[0]),
            R"({"fromProgram":"FROM","id":"CPF1000","kind":"informational","sent":-1,"severity":0,"text":"m0","toProgram":"TO"})");
  EXPECT_EQ(json::write(entries[7]), R"({"fromProgram":"FROM","id":"CPF1007","kind":"senderCopy","secondLevel":" x",)"
                                     R"("sent":6,"severity":7,"text":"m7","toProgram":"TO"})");
  EXPECT_EQ(json::write(*entries[1199].find("id")), R"("CPF2199")");
  std::vector<std::uint32_t> starts;
  for (const auto& r : log_requests(f.host)) {
    starts.push_back(r.offset);
    EXPECT_EQ(r.count, 500u);
  }
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 500, 1000}));
}

TEST(JobLogs, ExactlyOnePageTakesOneRequest) {
  Fixture f;
  fill_log(*f.area, 500);
  f.connect();
  auto answer = json::parse(f.serve.answer("jobs.log", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"));
  ASSERT_TRUE(answer && answer->if_array());
  EXPECT_EQ(answer->if_array()->size(), 500u);
  EXPECT_EQ(log_requests(f.host).size(), 1u);
}

TEST(JobLogs, JobLogAnswersTheJobAsGivenOrTheSessionsOwn) {
  Fixture f;
  fill_log(*f.area, 2);
  f.area->change([](testhost::WorkModel& m) {
    testhost::JobModel server;
    server.entry.job = ipc::JobId{"QZTEVSRV", "QUSER", "123456"};
    server.log.push_back(tev::JobLogEntry{tev::ServerMessage{"CPF1124", 0, {}, "Job started.", ""}, ipc::MessageType::Completion, 7, "A", "B"});
    m.jobs.push_back(server);
  });
  f.connect();
  auto named = json::parse(f.serve.answer("job.log", R"(["dev",[" 100000","DEVELOPER ","QPADEV0"]])"));
  ASSERT_TRUE(named && named->find("job") && named->find("entries"));
  EXPECT_EQ(json::write(*named->find("job")), R"({"name":"QPADEV0","number":" 100000","user":"DEVELOPER "})");
  EXPECT_EQ(named->find("entries")->if_array()->size(), 2u);
  // Without a job: the session's own job, as its status holds it.
  EXPECT_EQ(f.serve.answer("job.log", R"({"name":"dev"})"),
            R"({"entries":[{"fromProgram":"A","id":"CPF1124","kind":"completion","sent":7,"severity":0,"text":"Job started.",)"
            R"("toProgram":"B"}],"job":{"name":"QZTEVSRV","number":"123456","user":"QUSER"}})");
  EXPECT_EQ(log_requests(f.host).back().job, (ipc::JobId{"QZTEVSRV", "QUSER", "123456"}));
}

} // namespace

namespace {

TEST(JobLogs, AnEmptyPageBeforeTheTotalEndsTheRead) {
  Fixture f;
  fill_log(*f.area, 3);
  f.connect();
  tev::ListPage<tev::JobLogEntry> first{1000, {}};
  f.area->read([&](const testhost::WorkModel& m) {
    first.items = m.jobs[0].log;
    return 0;
  });
  auto payload = [](const tev::ListPage<tev::JobLogEntry>& page) {
    auto secret = ipc::encode_record(page);
    return testhost::Bytes(secret.bytes().begin(), secret.bytes().end());
  };
  f.host.host.script(RequestKind::JobLog, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, payload(first)});
  f.host.host.script(RequestKind::JobLog, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, payload({1000, {}})});
  auto answer = json::parse(f.serve.answer("jobs.log", R"(["dev",["100000","DEVELOPER","QPADEV0"]])"));
  ASSERT_TRUE(answer && answer->if_array());
  EXPECT_EQ(answer->if_array()->size(), 3u);
  auto requests = log_requests(f.host);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].offset, 3u);
}

} // namespace
