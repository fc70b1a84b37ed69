// The adapter's debug session over the host client's debug connection, against the test host
// over TLS on loopback: each operation reaches its host request, and the host's records come back
// as the adapter's.
#include <gtest/gtest.h>

#include <algorithm>

#include "dap/host/host_debug_session.hpp"
#include "tev-client/debug/debug_connection.hpp"
#include "tev-client/ops_fixture.hpp"
#include "testhost/debug_requests.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;

// The tests drive the adapter's session interface over a real debug connection and check both
// sides: the values that come back, and the requests the test host recorded. Debugging is started
// before programs are added, breakpoints are set in modules of added programs, and the stack is
// read after a stop. This helper signs on and hands the connection over to the session; on failure
// it records the error and returns null, so each caller asserts the pointer before using it.
std::unique_ptr<dap::DebugSession> open(const OpsHost& ops) {
  auto host = tev::debug_connect(host_settings(ops.host), "DEVELOPER", "secret");
  if (!host) {
    ADD_FAILURE() << host.error().text;
    return nullptr;
  }
  return dap::host_debug_session(std::move(*host));
}

TEST(HostDebugSession, DebugsTheTestProgram) {
  OpsHost ops;
  auto session = open(ops);
  ASSERT_TRUE(session);
  auto job = session->connection_job();
  ASSERT_TRUE(job && *job) << (job ? "no job" : job.error().text());
  EXPECT_EQ(**job, (ipc::JobId{"QZTEVSRV", "QUSER", "123456"}));

  auto events = session->start_debug(std::nullopt);
  ASSERT_TRUE(events) << events.error().text();
  auto modules = session->add_program({"DEVLIB", "HELLO"}, "*PGM");
  ASSERT_TRUE(modules) << modules.error().text();
  ASSERT_EQ(modules->size(), 1u);
  EXPECT_EQ(modules->at(0).module, "HELLO");

  // The host places a breakpoint past the end at the last line; the editor's lines beyond the
  // host's range are held at its top rather than wrapped to a negative line.
  auto placed = session->set_breakpoints({"DEVLIB", "HELLO"}, "HELLO",
                                         {{5, std::nullopt}, {12, "COUNT > 3"}, {4000000000u, std::nullopt}});
  ASSERT_TRUE(placed) << placed.error().text();
  EXPECT_EQ(*placed, (std::vector<std::uint32_t>{5, 12, 20}));
  auto sent = ipc::decode_record<tev::SetBreakpointsRequest>(ops.of(RequestKind::SetBreakpoints).back().frame.payload.bytes());
  ASSERT_TRUE(sent);
  // 4000000000 doesn't fit a signed 32-bit line, whose top is 2147483647; a plain cast would have
  // sent -294967296.
  EXPECT_EQ(sent->breakpoints.back().line, 2147483647);

  ASSERT_TRUE(session->resume_job(tev::ResumeMode::Run));
  // The resume only sets the job going. Its stop arrives later on the event channel, so the stack
  // and variables are read after this wait.
  ASSERT_TRUE(events->recv_for(5s));
  auto stack = session->stack_trace();
  ASSERT_TRUE(stack) << stack.error().text();
  EXPECT_EQ(*stack, (std::vector<dap::HostFrame>{{"DEVLIB", "HELLO", "HELLO", "HELLO", 500, 5, true}}));
  auto variables = session->read_variables(0, std::nullopt);
  ASSERT_TRUE(variables) << variables.error().text();
  EXPECT_EQ(*variables, (std::vector<dap::HostVariable>{{"COUNT", "INT(10)", "5", false}}));
  EXPECT_EQ(session->evaluate_expression(0, "COUNT").value(), "COUNT = 5");
  // The stack has one frame, index 0, so frame 1 is refused by the host with a status, which is a
  // different kind of error from a lost connection.
  auto refused = session->read_variables(1, std::nullopt);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), tev::HostError::Kind::StatusFailure);

  const tev::ServiceEntry entry{{"DEVLIB", "HELLO"}, "DEVELOPER"};
  ASSERT_TRUE(session->arm_service_entry(entry));
  EXPECT_EQ(ops.debugger->service_entries(), std::vector<tev::ServiceEntry>{entry});
  ASSERT_TRUE(session->disarm_service_entry(entry));
  EXPECT_TRUE(ops.debugger->service_entries().empty());
  ASSERT_TRUE(session->end_debug());
  session->close_session();
  EXPECT_EQ(ops.of(RequestKind::SignOff).size(), 1u);
}

TEST(HostDebugSession, ARunningCommandIsPolledAndCancelled) {
  OpsHost ops;
  auto session = open(ops);
  ASSERT_TRUE(session);
  // The host takes the command but never replies, which keeps it running for the poll and the
  // cancel below.
  ops.host.script(RequestKind::RunCommand, testhost::Silence{});
  auto run = session->run_command("CALL PGM(DEVLIB/HELLO)");
  ASSERT_TRUE(run) << run.error().text();
  auto nothing_yet = (*run)->poll(20ms);
  ASSERT_TRUE(nothing_yet) << nothing_yet.error().text();
  // The poll itself succeeded and holds an empty outcome: running out of the limit means "not
  // finished yet", not a failure.
  EXPECT_FALSE(*nothing_yet);
  (*run)->cancel();
  // The cancel travels as a frame of its own kind and calls for no answer here, so the test waits
  // until the host has received it.
  EXPECT_TRUE(ops.host.wait_for(
      [](const auto& frames) {
        return std::ranges::any_of(frames, [](const auto& r) { return r.frame.kind == tev::FrameKind::Cancel; });
      },
      5s));
  EXPECT_EQ(ipc::decode_record<std::string>(ops.of(RequestKind::RunCommand).back().frame.payload.bytes()).value(),
            "CALL PGM(DEVLIB/HELLO)");

  tev::ServerMessage ended{"CPF9999", 40, {}, "Function check.", {}};
  ops.host.script(RequestKind::RunCommand, testhost::ScriptedReply{tev::Status::Cancelled, ended, {}, 1});
  auto second = session->run_command("CALL PGM(DEVLIB/HELLO)");
  ASSERT_TRUE(second);
  auto outcome = (*second)->poll(5s);
  ASSERT_TRUE(outcome && *outcome) << (outcome ? "nothing yet" : outcome.error().text());
  // A cancelled command is still an outcome and not a HostError, so its status and message reach
  // the caller as ordinary values.
  EXPECT_EQ((*outcome)->status, tev::Status::Cancelled);
  EXPECT_EQ((*outcome)->message, ended);
  EXPECT_FALSE((*outcome)->job);
}

TEST(HostDebugSession, ADroppedConnectionFailsEveryOperation) {
  OpsHost ops;
  auto session = open(ops);
  ASSERT_TRUE(session);
  auto events = session->start_debug(std::nullopt);
  ASSERT_TRUE(events);
  ops.host.drop_connections();
  // Waiting for the channel to disconnect makes sure the client has noticed the drop, so the
  // operations below meet a closed connection and not one that is just closing.
  EXPECT_EQ(events->recv_for(5s).error(), support::RecvError::Disconnected);
  auto stack = session->stack_trace();
  ASSERT_FALSE(stack);
  EXPECT_EQ(stack.error().text(), "connection closed (by the system)");
  EXPECT_FALSE(session->set_breakpoints({"DEVLIB", "HELLO"}, "HELLO", {{1, std::nullopt}}));
  EXPECT_FALSE(session->run_command("CALL PGM(DEVLIB/HELLO)"));
  session->close_session();
  // Neither the failed operations nor the close opened a second connection.
  EXPECT_EQ(ops.host.connections(), 1u);
}

} // namespace

namespace {

TEST(HostDebugSession, AddsTheTestHostsCatalogueAndItsBreakpointLists) {
  OpsHost ops;
  auto session = open(ops);
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->start_debug(std::nullopt));

  // A null failure marks a program that is added, and then only modules is compared; otherwise
  // only the failure text and the status are.
  struct Add {
    ipc::ObjectName program;
    const char* type;
    std::vector<tev::ModuleViews> modules; // when added
    const char* failure;                   // when refused
    tev::Status status;
  };
  using ipc::View;
  // The object type is part of the lookup: SRVONLY is not found as *PGM but is added as *SRVPGM.
  // NODEBUG exists but is refused with Error, where a missing object gives NotFound.
  const Add adds[] = {
      {{"DEVLIB", "ORDERS"}, "*PGM",
       {{"ORDERS", {View::Statement, View::Source, View::Listing}}, {"ORDCALC", {View::Statement}}, {"ORDFMT", {View::Source}}},
       nullptr, tev::Status::Ok},
      {{"*LIBL", "HELLO"}, "*PGM", {{"HELLO", {View::Statement, View::Source}}}, nullptr, tev::Status::Ok},
      {{"DEVLIB", "SRVONLY"}, "*PGM", {}, "CPF9801: Object SRVONLY not found.", tev::Status::NotFound},
      {{"DEVLIB", "SRVONLY"}, "*SRVPGM", {{"SRVONLY", {View::Statement, View::Source}}}, nullptr, tev::Status::Ok},
      {{"DEVLIB", "NODEBUG"}, "*PGM", {}, "CPF9C15: Program NODEBUG in library DEVLIB has no debug data.", tev::Status::Error},
      {{"DEVLIB", "NOSUCH"}, "*PGM", {}, "CPF9801: Object NOSUCH not found.", tev::Status::NotFound},
  };
  for (const Add& a : adds) {
    auto modules = session->add_program(a.program, a.type);
    std::string what = a.program.library + "/" + a.program.name + " " + a.type;
    if (!a.failure) {
      ASSERT_TRUE(modules) << what << ": " << modules.error().text();
      EXPECT_EQ(*modules, a.modules) << what;
      continue;
    }
    ASSERT_FALSE(modules) << what;
    EXPECT_EQ(modules.error().text(), a.failure) << what;
    // Gives null when the error is of another kind, so it is asserted before the status is read.
    auto* refused = modules.error().get<tev::HostError::StatusFailure>();
    ASSERT_TRUE(refused) << what;
    EXPECT_EQ(refused->status, a.status) << what;
  }

  // ORDFMT places at most one breakpoint of a list; an unknown module is not found.
  auto placed = session->set_breakpoints({"DEVLIB", "ORDFMT"}, "ORDFMT", {{3, std::nullopt}, {4, std::nullopt}});
  EXPECT_FALSE(placed);
  placed = session->set_breakpoints({"DEVLIB", "ORDERS"}, "ORDFMT", {{3, "X = 1"}, {99, std::nullopt}});
  ASSERT_TRUE(placed) << placed.error().text();
  // Two breakpoints were asked for and one line came back, so the result can be shorter than the
  // list and can't be matched to it by position alone.
  EXPECT_EQ(*placed, (std::vector<std::uint32_t>{3}));
  placed = session->set_breakpoints({"DEVLIB", "ORDERS"}, "ORDERS", {{99, std::nullopt}});
  ASSERT_TRUE(placed) << placed.error().text();
  EXPECT_EQ(*placed, (std::vector<std::uint32_t>{40}));
  // The host keeps only the two lists it accepted; the refused one for program ORDFMT is missing
  // here, though it is among the three requests counted below.
  EXPECT_EQ(ops.debugger->breakpoint_lists(),
            (std::vector<testhost::ReceivedBreakpoints>{
                {1, {"DEVLIB", "ORDERS"}, "ORDFMT", {{3, "X = 1"}, {99, std::nullopt}}},
                {1, {"DEVLIB", "ORDERS"}, "ORDERS", {{99, std::nullopt}}}}));
  auto kinds = testhost::request_kinds(ops.host);
  // One request for each row of the table, refused ones included, so nothing is answered locally
  // or tried twice.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), RequestKind::AddProgram), 6);
  auto sent = testhost::request_payloads<tev::SetBreakpointsRequest>(ops.host, RequestKind::SetBreakpoints);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].program, (ipc::ObjectName{"DEVLIB", "ORDFMT"}));
  session->close_session();
}

} // namespace
