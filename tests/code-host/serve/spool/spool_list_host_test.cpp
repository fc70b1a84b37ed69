// spool.queues and spool.files against the TEV test host over TLS: host order, the members of
// each object, the filters as they go out, the job filter, and a host below version 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace {

using tev::RequestKind;

struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) { host.host.add_area(area); }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo());
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  std::vector<tev::SpoolFilter> filters() const {
    std::vector<tev::SpoolFilter> out;
    const auto& info = tev::request_kind_info(RequestKind::ListSpooledFiles);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(ipc::decode_record<tev::SpooledFileListRequest>(r.frame.payload.bytes())->filter);
    return out;
  }
  // The "file" texts of the answer, in order.
  std::string files(const std::string& params) {
    auto answer = json::parse(serve.answer("spool.files", params));
    if (!answer || !answer->if_array()) return "not a list";
    std::string out;
    for (const auto& f : *answer->if_array()) out += (out.empty() ? "" : " ") + *f.find("id")->find("file")->if_string();
    return out;
  }
};

TEST(SpoolQueues, TheLibrarysQueuesInHostOrderWithSortedMembers) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("spool.queues", R"(["dev"," QUSRSYS\t"])"),
            R"([{"files":1,"held":true,"outq":{"library":"QUSRSYS","name":"DEVQ"},"text":"Developer output","writer":""}])");
  EXPECT_EQ(f.serve.answer("spool.queues", R"({"name":"dev","library":"*ALL"})"),
            R"([{"files":2,"held":false,"outq":{"library":"QGPL","name":"QPRINT"},"text":"Default printer queue","writer":"PRT01"},)"
            R"({"files":1,"held":true,"outq":{"library":"QUSRSYS","name":"DEVQ"},"text":"Developer output","writer":""}])");
  EXPECT_EQ(f.serve.answer("spool.queues", R"(["dev","EMPTYLIB"])"), "[]");
}

TEST(SpoolFiles, FiltersGoOutAsGivenAndTheJobFilterIgnoresLetterCase) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.files(R"(["dev"])"), "QSYSPRT QPJOBLOG DEVLIST");
  EXPECT_EQ(f.files(R"({"name":"dev","user":" DEVELOPER ","status":"held"})"), "DEVLIST");
  EXPECT_EQ(f.files(R"({"name":"dev","outq":[" QGPL","QPRINT "],"formType":"","userData":null})"), "QSYSPRT QPJOBLOG");
  EXPECT_EQ(f.files(R"({"name":"dev","job":{"number":"100000","user":"developer","name":"qpadev0"}})"),
            "QSYSPRT QPJOBLOG DEVLIST");
  EXPECT_EQ(f.files(R"({"name":"dev","job":{"number":"100001","user":"DEVELOPER","name":"QPADEV0"}})"), "");
  const auto sent = f.filters();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], tev::SpoolFilter{});
  EXPECT_EQ(sent[1], (tev::SpoolFilter{"DEVELOPER", std::nullopt, ipc::SpoolStatus::Held, std::nullopt, std::nullopt}));
  EXPECT_EQ(sent[2], (tev::SpoolFilter{"*CURRENT", ipc::ObjectName{"QGPL", "QPRINT"}, std::nullopt, std::nullopt, std::string()}));
  EXPECT_EQ(sent[3], tev::SpoolFilter{}) << "the job is not part of the host's filter";
  // A whole spooled file as the editor gets it.
  auto answer = json::parse(f.serve.answer("spool.files", R"({"name":"dev","status":{"held":null}})"));
  ASSERT_TRUE(answer && answer->if_array() && answer->if_array()->size() == 1);
  EXPECT_EQ(json::write((*answer->if_array())[0]),
            R"({"copies":1,"created":1700000000000,"deviceType":"scs","formType":"","id":{"file":"DEVLIST","job":)"
            R"({"name":"QPADEV0","number":"100000","user":"DEVELOPER"},"number":3},"outq":{"library":"QUSRSYS","name":"DEVQ"},)"
            R"("pages":1,"size":21,"status":"held","user":"DEVELOPER","userData":""})");
}

TEST(SpoolLists, AHostBelowVersion3IsRefusedWithNothingSent) {
  auto model = testhost::host_model();
  model.version = 2;
  Fixture f(model);
  f.connect();
  const std::string refused = R"({"code":-32001,"data":{"version":2},"message":"TEV version 3 not available on this server"})";
  EXPECT_EQ(f.serve.answer("spool.queues", R"(["dev","QGPL"])"), refused);
  EXPECT_EQ(f.serve.answer("spool.files", R"(["dev"])"), refused);
  EXPECT_TRUE(f.filters().empty());
}

} // namespace

namespace {

std::vector<tev::SpoolAction> actions(const testhost::HostFixture& host) {
  std::vector<tev::SpoolAction> out;
  for (auto kind : {RequestKind::HoldSpooledFile, RequestKind::ReleaseSpooledFile, RequestKind::DeleteSpooledFile,
                    RequestKind::MoveSpooledFile}) {
    const auto& info = tev::request_kind_info(kind);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode) {
        ipc::Reader reader(r.frame.payload.bytes());
        if (auto action = tev::decode_spool_action(kind, reader)) out.push_back(*action);
      }
  }
  return out;
}

TEST(SpoolActions, EachActionGoesOutWithTheTrimmedIdentityAndItsFlags) {
  Fixture f;
  f.connect();
  const std::string id = R"({"job":{"number":" 100000 ","user":"DEVELOPER","name":"QPADEV0"},"file":" QSYSPRT ","number":1})";
  EXPECT_EQ(f.serve.answer("spool.hold", R"({"name":"dev","id":)" + id + R"(,"immediately":true})"), "null");
  EXPECT_EQ(f.serve.answer("spool.release", R"({"name":"dev","id":)" + id + "}"), "null");
  EXPECT_EQ(f.serve.answer("spool.move", R"({"name":"dev","id":)" + id + R"(,"outq":[" QUSRSYS ","DEVQ"]})"), "null");
  EXPECT_EQ(f.serve.answer("spool.delete", R"({"name":"dev","id":)" + id + "}"), "null");
  const ipc::SpooledFileId sent{ipc::JobId{"QPADEV0", "DEVELOPER", "100000"}, "QSYSPRT", 1};
  EXPECT_EQ(actions(f.host), (std::vector<tev::SpoolAction>{
                                 {sent, tev::SpoolAction::Hold{true}},
                                 {sent, tev::SpoolAction::Release{}},
                                 {sent, tev::SpoolAction::Delete{}},
                                 {sent, tev::SpoolAction::Move{ipc::ObjectName{"QUSRSYS", "DEVQ"}, false}},
                             }));
  // A file that is gone: the host's refusal.
  EXPECT_EQ(f.serve.answer("spool.delete", R"({"name":"dev","id":)" + id + "}").substr(0, 15), R"({"code":-32010,)");
}

TEST(SpoolActions, BusyIsAnsweredWithOneFrameAndAHostBelowVersion3GetsNone) {
  Fixture f;
  f.connect();
  f.host.host.busy(RequestKind::HoldSpooledFile, 1);
  EXPECT_EQ(f.serve.answer("spool.hold", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1],false])"),
            R"({"code":-32010,"data":{"status":"Busy"},"message":"Busy"})");
  EXPECT_EQ(actions(f.host).size(), 1u);

  auto model = testhost::host_model();
  model.version = 2;
  Fixture old(model);
  old.connect();
  EXPECT_EQ(old.serve.answer("spool.release", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1]])"),
            R"({"code":-32001,"data":{"version":2},"message":"TEV version 3 not available on this server"})");
  EXPECT_TRUE(actions(old.host).empty());
}

} // namespace

namespace {

TEST(SpoolActions, TheSessionIsFreeWhileAnActionAwaitsItsReply) {
  Fixture f;
  f.connect();
  auto gate = f.host.host.hold(RequestKind::HoldSpooledFile);
  std::string held;
  std::thread action([&] {
    held = f.serve.answer("spool.hold", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1],true])");
  });
  const auto& info = tev::request_kind_info(RequestKind::HoldSpooledFile);
  ASSERT_TRUE(f.host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
    return std::any_of(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
      return r.frame.service == info.service && r.frame.opcode == info.opcode;
    });
  }));
  // Another call on the same session completes while the hold's reply is held back.
  EXPECT_EQ(f.serve.answer("spool.queues", R"(["dev","QUSRSYS"])").substr(0, 10), R"([{"files":)");
  EXPECT_TRUE(held.empty());
  gate->release();
  action.join();
  EXPECT_EQ(held, "null");
}

} // namespace

namespace {

TEST(SpoolActions, AConnectionLostWhileTheReplyIsAwaitedIsAnsweredAndTheNextCallRecovers) {
  Fixture f;
  f.connect();
  f.host.host.script(RequestKind::DeleteSpooledFile, testhost::DropConnection{});
  EXPECT_EQ(f.serve.answer("spool.delete", R"(["dev",[["100000","DEVELOPER","QPADEV0"],"QSYSPRT",1]])"),
            R"x({"code":-32011,"message":"connection closed (by the system)"})x");
  // The next call finds the connection gone and takes the session through a new sign-on.
  EXPECT_EQ(f.serve.answer("spool.queues", R"(["dev","QUSRSYS"])").substr(0, 10), R"([{"files":)");
  EXPECT_EQ(f.host.host.connections(), 2u);
}

} // namespace
