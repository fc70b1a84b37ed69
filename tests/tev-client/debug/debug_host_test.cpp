// The debug connection against the test host over TLS: the version check of the connector, the
// hand-over of parked debug events, a debug session on the test program, and an ended
// connection that no operation reopens.
#include <gtest/gtest.h>

#include "tev-client/ops_fixture.hpp"
#include "tev-client/debug/debug_connection.hpp"
#include "tev-client/develop/library_list.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;

// Signs on to the test host with the user given and a fixed password. ASSERT macros can't be used
// in a function that returns a value, so a refusal is recorded with ADD_FAILURE and comes back as
// null. Callers must therefore check the pointer before using it.
std::unique_ptr<tev::DebugHost> connect(const OpsHost& ops, std::string_view user = "DEVELOPER") {
  auto host = tev::debug_connect(host_settings(ops.host), user, "secret");
  if (!host) {
    ADD_FAILURE() << host.error().text;
    return nullptr;
  }
  return std::move(*host);
}

// Builds the frame the host would send when a job stops. Everything but the line is fixed, so a
// test can tell two events apart by the line alone.
tev::Frame stopped_event(std::uint32_t line) {
  tev::DebugEvent::Stopped e{ipc::JobId{"QZTEVSRV", "QUSER", "123456"}, tev::StopReason{tev::StopReason::Entry{}},
                             tev::StopPlace{{"DEVLIB", "HELLO"}, "HELLO", "HELLO", line, 0, ipc::View::Source}};
  auto payload = ipc::encode_record(e);
  return testhost::event_frame(tev::Service::Debug, 100, payload.bytes());
}

// Gives null when the event holds another alternative, which lets a test assert on the kind of
// event before it reads the place.
const tev::DebugEvent::Stopped* as_stopped(const tev::DebugEvent& e) { return std::get_if<tev::DebugEvent::Stopped>(&e.value); }

// Three connects, each with its own host: one that is too old, one that succeeds, and one with a
// wrong password.
TEST(DebugConnect, RequiresVersionNine) {
  {
    testhost::TevModel model;
    model.version = 8;
    OpsHost ops(model);
    auto host = tev::debug_connect(host_settings(ops.host), "DEVELOPER", "secret");
    ASSERT_FALSE(host);
    EXPECT_EQ(host.error().text, "TEV version 9 not available on this server");
    EXPECT_EQ(host.error().text.size(), 42u);
    // The version refusal is worded by the client, so it carries no message id, unlike the
    // password refusal below, which keeps the host's CPF1107.
    EXPECT_FALSE(host.error().message_id);
    // The version check comes after sign-on, so the refused connector still has a session to end.
    // One SignOff shows that it does.
    EXPECT_EQ(ops.of(RequestKind::SignOff).size(), 1u);
  }
  {
    OpsHost ops;
    auto host = tev::debug_connect(host_settings(ops.host), "  DEVELOPER ", "secret");
    ASSERT_TRUE(host) << host.error().text;
    auto sign_on = ops.of(RequestKind::SignOn);
    ASSERT_EQ(sign_on.size(), 1u);
    // The user is the first text in the sign-on payload. It was passed with blanks on both sides
    // and must reach the host without them.
    ipc::Reader r(sign_on[0].frame.payload.bytes());
    EXPECT_EQ(r.text(), "DEVELOPER");
  }
  {
    OpsHost ops;
    auto refused = tev::debug_connect(host_settings(ops.host), "DEVELOPER", "wrong");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, "CPF1107: Password not correct for user profile DEVELOPER.");
    EXPECT_EQ(refused.error().message_id, "CPF1107");
  }
}

TEST(DebugHost, StartDebugHandsOverTheParkedEventsInOrder) {
  OpsHost ops;
  auto debug = connect(ops);
  ASSERT_TRUE(debug);
  // Both events go out before a debug session exists, so there is no receiver for them yet and the
  // connection has to keep them.
  ops.host.send_event(stopped_event(1));
  ops.host.send_event(stopped_event(2));
  // The reply comes after the events on the same stream, so they are parked by now.
  ASSERT_TRUE(debug->connection_job());
  auto events = debug->start_debug(std::nullopt);
  ASSERT_TRUE(events) << events.error().text();
  for (std::uint32_t line : {1u, 2u}) {
    auto e = events->try_recv();
    ASSERT_TRUE(e);
    ASSERT_TRUE(as_stopped(*e));
    EXPECT_EQ(as_stopped(*e)->place.line, line);
  }
  // Two events were parked and two were taken. A third here would mean that one had been handed
  // over twice.
  EXPECT_FALSE(events->try_recv());
  EXPECT_EQ(ops.of(RequestKind::DebugStart).back().frame.payload.bytes().size(), 1u); // byte 0: no job
}

TEST(DebugHost, DebugsTheTestProgram) {
  OpsHost ops;
  auto debug = connect(ops);
  ASSERT_TRUE(debug);
  auto job = debug->connection_job();
  ASSERT_TRUE(job && *job);
  EXPECT_EQ((*job)->job.number, "123456");

  // Names are trimmed and put in upper case before sending: " devlib " arrives as "DEVLIB" and
  // "qgpl" as "QGPL". The order of the user libraries is kept.
  ASSERT_TRUE(debug->set_library_list(" devlib ", {"qgpl", " DEVLIB"}));
  auto update = ipc::decode_record<tev::LibraryListUpdate>(ops.of(RequestKind::SetLibraryList).back().frame.payload.bytes());
  ASSERT_TRUE(update);
  EXPECT_EQ(update->current, "DEVLIB");
  EXPECT_EQ(update->user, (std::vector<std::string>{"QGPL", "DEVLIB"}));

  auto events = debug->start_debug((*job)->job);
  ASSERT_TRUE(events) << events.error().text();
  auto modules = debug->add_program({"DEVLIB", "HELLO"}, "*PGM");
  ASSERT_TRUE(modules) << modules.error().text();
  EXPECT_EQ(modules->at(0).views, (std::vector<ipc::View>{ipc::View::Statement, ipc::View::Source}));
  auto results = debug->set_breakpoints({"DEVLIB", "HELLO"}, "HELLO", {{5, std::nullopt}, {12, "COUNT > 3"}});
  ASSERT_TRUE(results);
  EXPECT_EQ(results->at(1), (tev::BreakpointResult{12, 1200}));

  // A successful resume says only that the request was accepted. The stop itself arrives later as
  // an event, hence the wait of up to five seconds.
  ASSERT_TRUE(debug->resume_job(tev::ResumeMode::Run));
  auto first = events->recv_for(5s);
  ASSERT_TRUE(first && as_stopped(*first));
  EXPECT_EQ(as_stopped(*first)->place.line, 5u);
  auto stack = debug->stack_trace();
  ASSERT_TRUE(stack && stack->size() == 1);
  EXPECT_EQ(stack->at(0).line, 5);
  auto vars = debug->read_variables(0, std::nullopt);
  ASSERT_TRUE(vars && vars->size() == 1);
  EXPECT_EQ(vars->at(0).third, "5");
  EXPECT_EQ(debug->evaluate_expression(0, "COUNT").value(), "COUNT = 5");
  // An unknown name comes back as the host's own message. It is an error of this one request: the
  // session goes on, as the step that follows shows.
  auto unknown = debug->evaluate_expression(0, "NOPE");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().text(), "CPF7E01: Name NOPE not found.");

  ASSERT_TRUE(debug->resume_job(tev::ResumeMode::StepOver));
  auto step = events->recv_for(5s);
  ASSERT_TRUE(step && as_stopped(*step));
  EXPECT_EQ(as_stopped(*step)->place.line, 6u);
  ASSERT_TRUE(debug->resume_job(tev::ResumeMode::Run));
  EXPECT_EQ(as_stopped(events->recv_for(5s).value())->place.line, 12u);
  ASSERT_TRUE(debug->resume_job(tev::ResumeMode::Run));
  auto end = events->recv_for(5s);
  ASSERT_TRUE(end);
  EXPECT_TRUE(std::holds_alternative<tev::DebugEvent::DebugEnded>(end->value));

  // Arming and disarming are checked in the host's own list, not just by the reply. Disarming
  // names the program alone, without the user.
  ASSERT_TRUE(debug->arm_service_entry({{"DEVLIB", "HELLO"}, "DEVELOPER"}));
  EXPECT_EQ(ops.debugger->service_entries(), (std::vector<tev::ServiceEntry>{{{"DEVLIB", "HELLO"}, "DEVELOPER"}}));
  ASSERT_TRUE(debug->disarm_service_entry({"DEVLIB", "HELLO"}));
  EXPECT_TRUE(ops.debugger->service_entries().empty());
  ASSERT_TRUE(debug->end_debug());
  debug->close_session();
  // Exactly one SignOff after both calls: ending the debug session and closing the connection must
  // not each sign off.
  EXPECT_EQ(ops.of(RequestKind::SignOff).size(), 1u);
}

TEST(DebugHost, ADroppedConnectionIsNeverReopened) {
  OpsHost ops;
  auto debug = connect(ops);
  ASSERT_TRUE(debug);
  auto events = debug->start_debug(std::nullopt);
  ASSERT_TRUE(events);
  ops.host.drop_connections();
  // Waiting for the receiver to report the disconnect makes sure the client has noticed the drop.
  // Without it, the first operation below could race with the loss.
  EXPECT_EQ(events->recv_for(5s).error(), support::RecvError::Disconnected);

  const std::string lost = "connection closed (by the system)";
  std::vector<std::pair<std::string, std::optional<tev::HostError>>> results;
  // The operations return different result types, so each is reduced to an optional error. An
  // empty optional means the operation succeeded, which the loop below treats as a failure.
  auto error_of = [](const auto& r) { return r ? std::optional<tev::HostError>() : std::optional<tev::HostError>(r.error()); };
  results.emplace_back("connection_job", error_of(debug->connection_job()));
  results.emplace_back("set_library_list", error_of(debug->set_library_list(std::nullopt, {"QGPL"})));
  results.emplace_back("start_debug", error_of(debug->start_debug(std::nullopt)));
  results.emplace_back("end_debug", error_of(debug->end_debug()));
  results.emplace_back("add_program", error_of(debug->add_program({"DEVLIB", "HELLO"}, "*PGM")));
  // Even an empty list of breakpoints must report the lost connection and not pass as a request
  // with nothing to do.
  results.emplace_back("set_breakpoints", error_of(debug->set_breakpoints({"DEVLIB", "HELLO"}, "HELLO", {})));
  results.emplace_back("resume_job", error_of(debug->resume_job(tev::ResumeMode::Run)));
  results.emplace_back("stack_trace", error_of(debug->stack_trace()));
  results.emplace_back("read_variables", error_of(debug->read_variables(0, std::nullopt)));
  results.emplace_back("evaluate_expression", error_of(debug->evaluate_expression(0, "COUNT")));
  results.emplace_back("arm_service_entry", error_of(debug->arm_service_entry({{"DEVLIB", "HELLO"}, "DEVELOPER"})));
  results.emplace_back("disarm_service_entry", error_of(debug->disarm_service_entry({"DEVLIB", "HELLO"})));
  results.emplace_back("run_command", error_of(debug->run_command("CALL DEVLIB/HELLO")));
  for (const auto& [name, error] : results) {
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->text(), lost) << name;
  }
  debug->close_session();
  // The count covers the whole test, so 1 is the connection from sign-on. Neither the failed
  // operations nor close_session opened another.
  EXPECT_EQ(ops.host.connections(), 1u);
}

// Debug requests are not repeated, and a reply must match its expected form to the last byte even
// when its status is Ok.
TEST(DebugHost, OneAttemptAndExactReplies) {
  OpsHost ops;
  auto debug = connect(ops);
  ASSERT_TRUE(debug);
  ASSERT_TRUE(debug->start_debug(std::nullopt));
  // The host is busy for one request only, so a second attempt would have been answered normally.
  // Getting "Busy" and a single Stack request shows that there was none.
  ops.host.busy(RequestKind::Stack, 1);
  auto busy = debug->stack_trace();
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text(), "Busy");
  EXPECT_EQ(ops.of(RequestKind::Stack).size(), 1u);

  // A resume reply has no content, so the single payload byte is left over after decoding and
  // turns an Ok reply into an error.
  ops.host.script(RequestKind::DebugResume, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {0}, 1});
  auto trailing = debug->resume_job(tev::ResumeMode::Run);
  ASSERT_FALSE(trailing);
  EXPECT_EQ(trailing.error().text(), "1 byte(s) after the message");

  // The closing 3 is no known View tag. Decoding must fail on it and not pass an invalid enum
  // value on to the caller.
  std::vector<std::uint8_t> bad_view{1, 0, 0, 0, 1, 0, 0, 0, 'M', 1, 0, 0, 0, 3};
  ops.host.script(RequestKind::AddProgram, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bad_view, 1});
  auto view = debug->add_program({"DEVLIB", "HELLO"}, "*PGM");
  ASSERT_FALSE(view);
  EXPECT_EQ(view.error().text(), "unknown tag 3 for View");

  // The same rule for a flag: the closing 2 is refused, not read as true.
  std::vector<std::uint8_t> bad_bool{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  ops.host.script(RequestKind::Variables, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bad_bool, 1});
  auto vars = debug->read_variables(0, std::nullopt);
  ASSERT_FALSE(vars);
  EXPECT_EQ(vars.error().text(), "unknown tag 2 for bool");
}

TEST(DebugHost, AHostWithoutTheDebugServiceIsRefusedBeforeSending) {
  testhost::TevModel model;
  // Offers the services numbered 0 to 10, which do not include the debug service. The version
  // stays at 9, so the connector's version check still passes.
  for (std::uint8_t s = 0; s < 11; ++s) model.services.push_back(static_cast<tev::Service>(s));
  OpsHost ops(model);
  auto debug = connect(ops);
  ASSERT_TRUE(debug);
  auto ended = debug->end_debug();
  ASSERT_FALSE(ended);
  // Both versions in the text are 9, because it is the service that is missing and not the
  // version.
  EXPECT_EQ(ended.error().text(), "DebugEnd needs TEV version 9; the system has version 9");
  // debug_failure turns this error into the same text that the connector gives for a host that is
  // too old.
  EXPECT_EQ(tev::debug_failure(ended.error()).text, "TEV version 9 not available on this server");
  EXPECT_TRUE(ops.of(RequestKind::DebugEnd).empty());
}

} // namespace
