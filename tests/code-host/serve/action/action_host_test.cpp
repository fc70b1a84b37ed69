// The action methods against the TEV test host over TLS: what the host receives, how its replies
// to runs, compiles and checks are read, running ids, the cancel of a run, and the time-out of a
// check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/session/host_backend.hpp"

namespace {

using namespace std::chrono_literals;
using testhost::Bytes;
using testhost::ScriptedReply;
using tev::RequestKind;
using tev::Status;

template <class T> Bytes encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return Bytes(secret.bytes().begin(), secret.bytes().end());
}

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The serve mode's host client, with a reply time-out of the test's choosing.
class ShortTimeoutFactory final : public codehost::BackendFactory {
public:
  explicit ShortTimeoutFactory(tev::Duration reply_timeout) : reply_timeout_(reply_timeout) {}
  std::shared_ptr<tev::HostBackend> make_backend(codehost::BackendRequest request) override {
    tev::HostSettings settings;
    settings.connect.host = request.host;
    settings.connect.port = request.port.value_or(tev::kDefaultPort);
    settings.connect.connect_timeout = 15s;
    settings.connect.reply_timeout = reply_timeout_;
    settings.connect.min_version = 1;
    settings.connect.max_version = 9;
    settings.connect.wake_hook = std::move(request.wake_up);
    settings.roots = std::move(request.roots);
    return tev::make_host_backend(std::move(settings));
  }

private:
  tev::Duration reply_timeout_;
};

struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model(),
                   std::shared_ptr<codehost::BackendFactory> factory = codehost::host_client_factory())
      : host(std::move(model)), serve(std::move(factory)) {
    host.host.add_area(area);
  }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>();
  testhost::HostFixture host;
  servetest::Serve serve;
  long long next_id = 100;

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // Starts a method that answers later and gives its answer.
  std::string later(std::string_view method, const std::string& params) {
    const long long id = ++next_id;
    serve.start(method, params, id);
    return serve.answer_to(id);
  }
  std::string run(const std::string& command, const std::string& kind = "command") {
    return later("action.run", R"({"name":"dev","command":)" + json::write(json::Value(command)) + R"(,"kind":")" + kind + "\"}");
  }
  // The received frames of one request kind.
  std::vector<tev::Frame> sent(RequestKind kind) const {
    std::vector<tev::Frame> out;
    const auto& info = tev::request_kind_info(kind);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(r.frame);
    return out;
  }
  std::vector<std::string> texts(RequestKind kind) const {
    std::vector<std::string> out;
    for (const auto& f : sent(kind)) out.push_back(*ipc::decode_record<std::string>(f.payload.bytes()));
    return out;
  }
  std::size_t cancels() const { return count_cancels(host.host.requests()); }
  static std::size_t count_cancels(const std::vector<testhost::ReceivedFrame>& frames) {
    std::size_t n = 0;
    for (const auto& r : frames) n += r.frame.kind == tev::FrameKind::Cancel;
    return n;
  }
  // Waits until the host has received n requests of the kind (wait_for hands over what it holds
  // under its lock).
  bool wait_for_sent(RequestKind kind, std::size_t n) {
    const auto& info = tev::request_kind_info(kind);
    return host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
      return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
               return r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode;
             })) >= n;
    });
  }
};

const std::string kJob = R"("job":{"name":"QZRCSRVS","number":"123457","user":"QUSER"})";

TEST(ActionRun, RunsTheTrimmedCommandAndDecodesJobAndMessages) {
  Fixture f;
  f.area->change([](testhost::WorkModel& m) {
    m.command_messages = {tev::ServerMessage{"CPC2191", 0, {1, 2, 3}, "Object deleted.", " x"},
                          tev::ServerMessage{"CPF9898", 40, {}, "Done.", " \t "}};
  });
  f.connect();
  EXPECT_EQ(f.run(" \t DLTOBJ  OBJ(DEVLIB/X)   OBJTYPE(*FILE) \u3000"),
            R"({"diagnostics":[],)" + kJob + R"(,"messages":[{"id":"CPC2191","secondLevel":" x","severity":0,)"
            R"("text":"Object deleted."},{"id":"CPF9898","severity":40,"text":"Done."}],"status":"Ok"})");
  EXPECT_EQ(f.texts(RequestKind::RunCommand), (std::vector<std::string>{"DLTOBJ  OBJ(DEVLIB/X)   OBJTYPE(*FILE)"}));
  auto shown = f.serve.logs().shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "[info] dev: run r1: command"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "[info] dev: run r1: Ok"), shown.end());
}

TEST(ActionRun, EveryReplyStatusGivesAResult) {
  const tev::ServerMessage escape{"CPF2105", 40, {}, "Object X not found.", "Cause: none."};
  const Bytes payload = joined({encoded(ipc::JobId{"QZRCSRVS", "QUSER", "123457"}),
                                encoded(std::vector<tev::ServerMessage>{{"CPD0001", 30, {}, "Diag.", ""}})});
  const std::string kEscape = R"("escape":{"id":"CPF2105","secondLevel":"Cause: none.","severity":40,"text":"Object X not found."})";
  struct Case {
    std::string kind;
    ScriptedReply reply;
    std::string want;
  };
  const Case cases[] = {
      {"command", {Status::Error, escape, payload},
       R"({"diagnostics":[],)" + kEscape + "," + kJob + R"(,"messages":[{"id":"CPD0001","severity":30,"text":"Diag."}],"status":"Error"})"},
      {"command", {Status::NotAuthorized, escape, {}}, R"({"diagnostics":[],)" + kEscape + R"(,"messages":[],"status":"NotAuthorized"})"},
      {"command", {Status::NotFound, std::nullopt, {}}, R"({"diagnostics":[],"messages":[],"status":"NotFound"})"},
      // Statuses outside the outcomes: that status, no job, no messages, the escape when sent.
      {"command", {Status::InvalidRequest, escape, payload}, R"({"diagnostics":[],)" + kEscape + R"(,"messages":[],"status":"InvalidRequest"})"},
      {"command", {Status::Busy, std::nullopt, {}}, R"({"diagnostics":[],"messages":[],"status":"Busy"})"},
      {"compile", {Status::InUse, escape, {}}, R"({"diagnostics":[],)" + kEscape + R"(,"messages":[],"status":"InUse"})"},
      {"compile", {Status::Cancelled, std::nullopt, {}}, R"({"diagnostics":[],"messages":[],"status":"Cancelled"})"},
  };
  Fixture f;
  f.connect();
  for (const auto& c : cases) {
    f.host.host.script(c.kind == "compile" ? RequestKind::Compile : RequestKind::RunCommand, c.reply);
    EXPECT_EQ(f.run("CALL PGM(X)", c.kind), c.want) << tev::status_name(c.reply.status);
  }
}

TEST(ActionRun, CompilesReportDiagnosticsAtTheirPlaces) {
  Fixture f;
  f.area->change([](testhost::WorkModel& m) { m.diagnostics = testhost::sample_diagnostics(); });
  f.connect();
  EXPECT_EQ(f.run("CRTBNDRPG PGM(DEVLIB/ORDERS) SRCFILE(DEVLIB/QRPGLESRC)", "compile"),
            R"({"diagnostics":[)"
            R"({"at":{"file":"QRPGLESRC","kind":"member","library":"DEVLIB","member":"ORDERS"},"column":7,"endColumn":19,"endLine":12,)"
            R"("help":"Define the name.","id":"RNF7030","line":12,"severity":30,"text":"The name or indicator COUNT is not defined."},)"
            R"({"at":{"kind":"path","path":"/home/dev/orders.sqlrpgle"},"column":0,"endColumn":65535,"endLine":4294967295,)"
            R"("help":"","id":"SQL0204","line":0,"severity":20,"text":"ORDERS in DEVLIB type *FILE not found."},)"
            R"({"at":{"kind":"none"},"column":0,"endColumn":0,"endLine":0,"help":" see the listing","id":"RNS9308","line":0,)"
            R"("severity":0,"text":"Compilation stopped."}],)" + kJob + R"(,"messages":[],"status":"Ok"})");
  EXPECT_EQ(f.texts(RequestKind::Compile).size(), 1u);
}

TEST(ActionRun, FaultyCompileRepliesAreAnsweredWithTheDecodersText) {
  const Bytes head = joined({encoded(testhost::command_job()), encoded(std::vector<tev::ServerMessage>{})});
  const std::pair<Bytes, std::string> cases[] = {
      {joined({head, Bytes{1, 0, 0, 0, 3}}), R"({"code":-32011,"message":"unknown tag 3 for Where"})"},
      {joined({testhost::compile_reply_payload(testhost::command_job(), {}, testhost::sample_diagnostics()), Bytes{0xAA, 0xBB}}),
       R"({"code":-32011,"message":"2 byte(s) after the message"})"},
      {joined({head, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2}}), R"({"code":-32011,"message":"message truncated at byte 40"})"},
  };
  Fixture f;
  f.connect();
  for (const auto& [payload, want] : cases) {
    f.host.host.script(RequestKind::Compile, ScriptedReply{Status::Ok, std::nullopt, payload});
    EXPECT_EQ(f.run("CRTBNDCL PGM(X)", "compile"), want);
  }
  // The session stays usable.
  EXPECT_NE(f.run("DSPLIBL").find(R"("status":"Ok")"), std::string::npos);
}

TEST(ActionRun, ACompileNeedsVersion8AndSendsNothingBelowIt) {
  auto model = testhost::host_model();
  model.version = 7;
  Fixture f(model);
  f.connect();
  EXPECT_EQ(f.run("CRTBNDCL PGM(X)", "compile"),
            R"({"code":-32001,"data":{"version":7},"message":"TEV version 8 not available on this server"})");
  EXPECT_TRUE(f.sent(RequestKind::Compile).empty());
  EXPECT_NE(f.run("DSPLIBL").find(R"("status":"Ok")"), std::string::npos) << "a command needs version 2";
}

TEST(ActionRun, ARunningIdIsRefusedUntilItsActionHasAnswered) {
  Fixture f;
  f.connect();
  EXPECT_NE(f.run("DSPLIBL").find("\"Ok\""), std::string::npos); // r1
  auto gate = f.host.host.hold(RequestKind::RunCommand);
  f.serve.start("action.run", R"x({"name":"dev","command":"DLYJOB DLY(1)","kind":"command"})x", 7); // r2
  ASSERT_TRUE(f.wait_for_sent(RequestKind::RunCommand, 2));
  EXPECT_EQ(f.later("action.run", R"({"name":"dev","command":"DSPLIBL","kind":"command","run":"r2"})"),
            R"({"code":-32602,"message":"run r2 is running"})");
  gate->release();
  EXPECT_NE(f.serve.answer_to(7).find("\"Ok\""), std::string::npos);
  EXPECT_NE(f.later("action.run", R"({"name":"dev","command":"DSPLIBL","kind":"command","run":"r2"})").find("\"Ok\""),
            std::string::npos);
  auto shown = f.serve.logs().shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "[info] dev: run r2: command"), shown.end());
}

TEST(ActionRun, RepeatedCancelsSendOneCancelAndTheHostsAnswerEndsTheAction) {
  Fixture f;
  f.connect();
  f.host.host.script(RequestKind::RunCommand, testhost::UntilCancel{});
  f.serve.start("action.run", R"x(["dev","CALL PGM(LONG)","command","long"])x", 9);
  ASSERT_TRUE(f.wait_for_sent(RequestKind::RunCommand, 1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.serve.answer("action.cancel", R"({"run":"long"})"), "null");
  EXPECT_EQ(f.serve.answer_to(9), R"({"diagnostics":[],"messages":[],"status":"Cancelled"})");
  EXPECT_EQ(f.serve.answer("action.cancel", R"({"name":"dev","run":"long"})"), "null");
  EXPECT_EQ(f.cancels(), 1u);
  const tev::Frame cancelled = f.host.host.requests().back().frame;
  EXPECT_EQ(cancelled.kind, tev::FrameKind::Cancel);
  EXPECT_EQ(cancelled.id, f.sent(RequestKind::RunCommand).front().id);
}

TEST(ActionCheck, ErrorAndNotFoundAreAnswersAndOkIsValid) {
  const std::vector<tev::ServerMessage> why{{"CPD0043", 30, {}, "Keyword X not valid.", " hint"}};
  Fixture f;
  f.connect();
  f.host.host.script(RequestKind::CheckCommand, ScriptedReply{Status::Error, std::nullopt, encoded(why)});
  EXPECT_EQ(f.later("action.check", R"(["dev"," CHGJOB  X(1)\t"])"),
            R"({"messages":[{"id":"CPD0043","secondLevel":" hint","severity":30,"text":"Keyword X not valid."}],)"
            R"("status":"Error","valid":false})");
  f.host.host.script(RequestKind::CheckCommand, ScriptedReply{Status::NotFound, std::nullopt, {}});
  EXPECT_EQ(f.later("action.check", R"({"name":"dev","command":"NOSUCH"})"), R"({"messages":[],"status":"NotFound","valid":false})");
  EXPECT_EQ(f.later("action.check", R"({"name":"dev","command":"DSPLIBL"})"), R"({"messages":[],"status":"Ok","valid":true})");
  // Another status is the host's refusal.
  f.host.host.script(RequestKind::CheckCommand,
                     ScriptedReply{Status::InvalidRequest, tev::ServerMessage{"CPF0001", 40, {}, "Bad.", ""}, {}});
  EXPECT_EQ(f.later("action.check", R"({"name":"dev","command":"DSPLIBL"})"),
            R"({"code":-32010,"data":{"messageId":"CPF0001","status":"InvalidRequest","text":"Bad."},"message":"CPF0001: Bad."})");
  EXPECT_EQ(f.texts(RequestKind::CheckCommand), (std::vector<std::string>{"CHGJOB  X(1)", "NOSUCH", "DSPLIBL", "DSPLIBL"}));
}

TEST(ActionCheck, NoReplyInTimeIsAnsweredAndTheCheckIsCancelledOnTheHost) {
  Fixture f(testhost::host_model(), std::make_shared<ShortTimeoutFactory>(300ms));
  f.connect();
  f.host.host.script(RequestKind::CheckCommand, testhost::Silence{});
  EXPECT_EQ(f.later("action.check", R"(["dev","DSPLIBL"])"), R"({"code":-32011,"message":"no reply in time"})");
  ASSERT_TRUE(f.host.host.wait_for([](const auto& frames) { return Fixture::count_cancels(frames) == 1; }));
  EXPECT_EQ(f.host.host.requests().back().frame.id, f.sent(RequestKind::CheckCommand).front().id);
}

} // namespace
