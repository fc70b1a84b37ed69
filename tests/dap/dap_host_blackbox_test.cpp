// The real program's `dap` mode against the test host over TLS on loopback: what the editor sends,
// what it is told byte for byte, and what the host receives.
#include "dap_host_driver.hpp"

namespace {

using namespace daphost;
using namespace std::chrono_literals;
using tev::RequestKind;

// Runs the real adapter against a scripted host and checks both ends: the bodies the editor gets
// and the requests the host received. A launch that calls a program, or an attach, gives three
// bodies first, the thread, the response and initialized, and configurationDone then starts the
// call. Where one thread writes, bodies are compared in order with their numbers. Where several
// threads write, the tests compare without order or count matches, and the expected bodies carry
// seq 0 because the real number depends on which thread came first.
TEST(DapHost, RefusalsNeverReachTheHost) {
  DebugHost h;
  const std::string orvex = h.orvex();
  // The port is pasted in as raw JSON, so that a fraction, a negative number or a quoted text can
  // stand where a number belongs.
  auto with_port = [&](const std::string& port) {
    return R"("orvex":{"host":"127.0.0.1","port":)" + port + R"(,"user":"developer","password":"p"})";
  };
  struct Case {
    const char* command;
    std::string arguments;
    std::string message;
  };
  // Program names are trimmed of nothing here but are put in upper case before the check, as the
  // messages show: a/b/c is refused as A/B/C. A name becomes part of the CALL PGM(...) command
  // text, so one with a parenthesis or a quote must not pass. Port 70000 is beyond the 65535 that
  // 16 bits hold. The array form takes seven elements, so both two and eight are refused.
  const Case cases[] = {
      {"launch", R"({"program":"DEVLIB/HELLO"})", "launch: missing field `orvex`"},
      {"launch", R"({"program":"DEVLIB/HELLO","orvex":{"host":"127.0.0.1","user":"developer"}})",
       "launch: missing field `password`"},
      {"launch", R"({"program":"DEVLIB/HELLO","mode":"Call",)" + orvex + "}", R"(launch: no mode \"Call\")"},
      {"launch", R"({"program":"a/b/c",)" + orvex + "}", R"(not a program name: \"A/B/C\")"},
      {"launch", R"({"program":"DEVLIB/HELLO) PARM('x'",)" + orvex + "}",
       R"(not a program name: \"DEVLIB/HELLO) PARM('X'\")"},
      {"launch", R"({"program":"MY LIB/X",)" + orvex + "}", R"(not a program name: \"MY LIB/X\")"},
      {"launch", R"({"program":"X",)" + with_port("70000") + "}", "launch: invalid value: integer `70000`, expected u16"},
      {"launch", R"({"program":"X",)" + with_port("-1") + "}", "launch: invalid value: integer `-1`, expected u16"},
      {"launch", R"({"program":"X",)" + with_port("1.5") + "}", "launch: invalid type: floating point `1.5`, expected u16"},
      {"launch", R"({"program":"X",)" + with_port(R"("22")") + "}", R"(launch: invalid type: string \"22\", expected u16)"},
      {"launch", R"({"program":"X","recompileOffer":"yes",)" + orvex + "}",
       R"(launch: invalid type: string \"yes\", expected a boolean)"},
      {"launch", R"({"program":"X","program":"Y",)" + orvex + "}", "launch: duplicate field `program`"},
      {"launch", R"(["call","DEVLIB/HELLO"])", "launch: invalid length 2, expected struct LaunchArgs with 7 elements"},
      {"launch", R"(["call","DEVLIB/HELLO",[],null,false,null,["127.0.0.1",1,"u","p"],1])",
       "launch: invalid length 8, expected fewer elements in array"},
      {"attach", R"({"job":"12345/JDOE/X",)" + orvex + "}",
       R"(not a qualified job name (nnnnnn/USER/NAME): \"12345/JDOE/X\")"},
      {"attach", R"({"job":"123456/JDOE",)" + orvex + "}",
       R"(not a qualified job name (nnnnnn/USER/NAME): \"123456/JDOE\")"},
      {"attach", R"({"job":"123456//X",)" + orvex + "}", R"(not a qualified job name (nnnnnn/USER/NAME): \"123456//X\")"},
      {"attach", R"({"job":"A23456/JDOE/X",)" + orvex + "}",
       R"(not a qualified job name (nnnnnn/USER/NAME): \"A23456/JDOE/X\")"},
      {"launch",
       R"({"program":"DEVLIB/HELLO","orvex":{"host":"127.0.0.1","port":)" + std::to_string(h.f.host.port()) +
           R"(,"user":"developer","password":"p","caFile":"/nonexistent/ca.pem"}})",
       "tls.caFile /nonexistent/ca.pem: No such file or directory (os error 2)"},
  };
  // One process serves all the rows, so a refused launch or attach must leave the adapter able to
  // take the next one.
  Dap dap;
  int seq = 0;
  for (const auto& c : cases) {
    dap.request(c.command, c.arguments);
    ++seq;
    // Each refusal is exactly one message, which keeps the response's seq equal to the request's
    // throughout.
    EXPECT_EQ(dap.next(), error_response(seq, seq, c.command, c.message)) << c.arguments;
  }
  EXPECT_EQ(dap.finish(), 0);
  // Even the last row, which has the host's real port, must fail on its certificate file before a
  // connection is opened.
  EXPECT_EQ(h.f.host.connections(), 0u);
  EXPECT_TRUE(h.f.host.received().empty());
  for (const auto& body : dap.seen()) EXPECT_EQ(body.find(testhost::kHostPassword), std::string::npos);
  EXPECT_EQ(dap.err(), "");
}

TEST(DapHost, ACallLaunchRunsTheProgramToItsEnd) {
  DebugHost h;
  // The second argument repeats the last message of the list, yet the lines expected below hold
  // that message once.
  h.program->set_call_end({{"CPF9898", 40, {}, "Done.", {}}, {"CPC1221", 0, {}, "Job ended.", {}}},
                          tev::ServerMessage{"CPC1221", 0, {}, "Job ended.", {}});
  Dap dap;
  // The program name is trimmed and put in upper case. The library NOLIB cannot be set, which
  // gives an output line as the first body but does not stop the launch.
  dap.request("launch", R"({"program":" devlib/hello ",)" + h.orvex(R"(,"libraryList":{"user":["NOLIB"]})") + "}");
  EXPECT_EQ(dap.take(4), (std::vector<std::string>{output(1, "Library list not set: CPF2110: Library NOLIB not found."),
                                                   thread(2, "123456/QUSER/QZTEVSRV"), response(3, 1, "launch"),
                                                   event(4, "initialized")}));
  dap.request("configurationDone");
  // The response, the session thread's lines (the program's end) and the command watcher's lines
  // (the command's end) come from three threads; each keeps its own order.
  auto told = dap.until("ended: Ok");
  // Reading stops at the command's end, and by then the other two lines may or may not have come.
  // Each is waited for only if it has not been read yet, since waiting again for a line already
  // taken would find nothing.
  for (const char* wanted : {"ProgramEnd", R"("command":"configurationDone","request_seq":2)"})
    if (count_of(told, wanted) == 0) {
      auto rest = dap.until(wanted);
      told.insert(told.end(), rest.begin(), rest.end());
    }
  EXPECT_EQ(count_of(told, R"("command":"configurationDone","request_seq":2)"), 1u);
  EXPECT_EQ(count_of(told, "ProgramEnd: DEVLIB/HELLO ended"), 1u);
  // Picks out the command watcher's lines, whose order among themselves is fixed. The program's
  // end line stays out because its "ended" has no colon after it.
  std::vector<std::string> watched;
  for (const auto& body : told)
    if (body.find("CP") != std::string::npos || body.find("ended: ") != std::string::npos)
      watched.push_back(body);
  EXPECT_EQ(watched, (std::vector<std::string>{
                         output(0, "CPF9898: Done."), output(0, "CPC1221: Job ended."),
                         output(0, "CALL PGM(DEVLIB/HELLO) ended: Ok")}));
  // The terminated event may be among the bodies already read or come just after them, so both
  // places are counted together and must give one.
  auto more = dap.next(300ms);
  EXPECT_EQ(count_of(told, R"("event":"terminated")") + count_of({more}, R"("event":"terminated")"), 1u);
  if (!more.empty()) {
    // If the extra read did bring a body, nothing may follow it.
    EXPECT_EQ(dap.next(300ms), "");
  }
  auto commands = h.payloads(RequestKind::RunCommand);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(text_payload(commands[0]), "CALL PGM(DEVLIB/HELLO)");
  EXPECT_EQ(dap.finish(), 0);
  for (const auto& body : dap.seen()) EXPECT_EQ(body.find(testhost::kHostPassword), std::string::npos);
  EXPECT_EQ(dap.err().find(testhost::kHostPassword), std::string::npos);
}

TEST(DapHost, AHostBelowTheDebuggersVersionIsSignedOff) {
  auto model = debug_model();
  // The launch needs version 9, so 8 is the nearest version that must be refused.
  model.version = 8;
  DebugHost h(model);
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  EXPECT_EQ(dap.next(), error_response(1, 1, "launch", "TEV version 9 not available on this server"));
  // The version is refused only after the sign-on, so the adapter has to sign off again. No debug
  // request may appear in between.
  EXPECT_EQ(h.f.request_names(), (std::vector<std::string>{"Hello", "SignOn", "SignOff"}));
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, AProgramWithoutDebugDataLeavesTheOfferToTheEditor) {
  DebugHost h;
  // Replaces the host's answer to AddProgram, so that the program is found but cannot be debugged.
  h.f.host.script(RequestKind::AddProgram,
                  testhost::ScriptedReply{tev::Status::Error,
                                          tev::ServerMessage{"CPF9C15", 40, {}, "Program HELLO has no debug data.", {}}, {}, 1});
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO","recompileOffer":true,)" + h.orvex() + "}");
  EXPECT_EQ(dap.next(), thread(1, "123456/QUSER/QZTEVSRV"));
  // Ending the session ends debugging on the host, whose end the session's thread reports.
  EXPECT_EQ(unordered(dap.take(2)),
            unordered({event(0, "terminated", "{}"),
                       error_response(0, 1, "launch", "CPF9C15: Program HELLO has no debug data.", false, "CPF9C15")}));
  auto names = h.f.request_names();
  // Stepping back three places from the end needs at least three names, so this check has to stop
  // the test. Just the tail is compared, which leaves the requests before AddProgram open.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"AddProgram", "DebugEnd", "SignOff"}));
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, FurtherProgramsAreTriedAsServicePrograms) {
  DebugHost h;
  // One encoded module list serves both successful replies below, for the program and for the
  // service program.
  auto modules = encoded(std::vector<tev::ModuleViews>{{"HELLO", {ipc::View::Source}}});
  // The four replies are used up in the order of the AddProgram requests: HELLO is added, SRV is
  // not found as a program, SRV is added as a service program, and GONE is not authorized.
  h.f.host.script(RequestKind::AddProgram, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, modules, 1});
  h.f.host.script(RequestKind::AddProgram,
                  testhost::ScriptedReply{tev::Status::NotFound, tev::ServerMessage{"CPF9801", 40, {}, "Object SRV not found.", {}}, {}, 1});
  h.f.host.script(RequestKind::AddProgram, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, modules, 1});
  h.f.host.script(RequestKind::AddProgram,
                  testhost::ScriptedReply{tev::Status::NotAuthorized, tev::ServerMessage{"CPF9802", 40, {}, "Not authorized.", {}}, {}, 1});
  Dap dap;
  // The name x)y is refused by the adapter itself and takes none of the scripted replies. A name
  // without a library, such as gone, is looked for in *LIBL.
  dap.request("launch", R"({"program":"DEVLIB/HELLO","programs":["devlib/srv","x)y","gone"],)" + h.orvex() + "}");
  // Neither of the two failing programs stops the launch; each costs one output line. SRV leaves
  // no line, because its second try worked.
  EXPECT_EQ(dap.take(5), (std::vector<std::string>{thread(1, "123456/QUSER/QZTEVSRV"),
                                                   output(2, R"(not a program name: \"X)Y\")"),
                                                   output(3, "*LIBL/GONE not under debug: CPF9802: Not authorized."),
                                                   response(4, 1, "launch"), event(5, "initialized")}));
  std::vector<std::string> added;
  for (const auto& payload : h.payloads(RequestKind::AddProgram)) {
    ipc::Reader r(payload);
    auto add = ipc::decode<tev::AddProgramRequest>(r);
    added.push_back(add.program.library + "/" + add.program.name + " " + add.object_type);
  }
  // Only the not-found reply leads to a second try as *SRVPGM. For GONE the authority error is
  // final, so there are four requests, not five.
  EXPECT_EQ(added, (std::vector<std::string>{"DEVLIB/HELLO *PGM", "DEVLIB/SRV *PGM", "DEVLIB/SRV *SRVPGM",
                                             "*LIBL/GONE *PGM"}));
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, AServiceEntryStopsTheUsersJobAndTheStepsGoOn) {
  struct Case {
    std::vector<std::string> requests;
    std::vector<std::uint8_t> modes;
  };
  // The numbers are the first payload byte of each resume request: 1 for next, 2 for stepIn, 3 for
  // stepOut and 0 for continue.
  const Case cases[] = {{{"next", "stepIn", "stepOut"}, {1, 2, 3}}, {{"continue"}, {0}}};
  for (const auto& c : cases) {
    DebugHost h;
    Dap dap;
    // The user " jdoe " reaches the host as JDOE, trimmed and in upper case.
    dap.request("launch", R"({"program":"DEVLIB/HELLO","mode":"serviceEntry","user":" jdoe ",)" + h.orvex() + "}");
    // There are two bodies here instead of three: no job is known until one calls the program, so
    // no thread can be announced yet.
    EXPECT_EQ(dap.take(2), (std::vector<std::string>{response(1, 1, "launch"), event(2, "initialized")}));
    dap.request("configurationDone");
    // These five have a fixed order. The thread has to be announced before the stop that names it.
    EXPECT_EQ(dap.take(5), (std::vector<std::string>{output(3, "Waiting for a job of JDOE to call DEVLIB/HELLO."),
                                                     response(4, 2, "configurationDone"),
                                                     thread(5, "234567/JDOE/QPADEV0001"),
                                                     output(6, "Service entry: 234567/JDOE/QPADEV0001 called DEVLIB/HELLO"),
                                                     stopped(7, "entry")}));
    auto entries = h.payloads(RequestKind::SetServiceEntry);
    ASSERT_EQ(entries.size(), 1u);
    ipc::Reader r(entries[0]);
    EXPECT_EQ(ipc::decode<tev::ServiceEntry>(r), (tev::ServiceEntry{{"DEVLIB", "HELLO"}, "JDOE"}));
    int seq = 7;
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      dap.request(c.requests[i]);
      // In each row the last resume lets the program finish, so it is followed by terminated,
      // while the ones before it are followed by a step stop.
      const bool last = i + 1 == c.requests.size();
      const std::string body = c.requests[i] == "continue" ? R"({"allThreadsContinued":true})" : "";
      // The response and the session thread's stop (or, at the end, its `terminated`) race.
      const std::string answer = response(0, 3 + int(i), c.requests[i], body);
      const std::string told = last ? event(0, "terminated", "{}") : stopped(0, "step");
      EXPECT_EQ(unordered(dap.take(2)), unordered({answer, told})) << c.requests[i];
      seq += 2;
    }
    std::vector<std::uint8_t> modes;
    for (const auto& payload : h.payloads(RequestKind::DebugResume)) modes.push_back(payload.at(0));
    EXPECT_EQ(modes, c.modes);
    EXPECT_EQ(dap.finish(), 0);
  }
}

TEST(DapHost, StopsAreToldInTheirFixedOrder) {
  DebugHost h;
  Dap dap;
  dap.request("attach", R"({"job":"234567/jdoe/qpadev0001",)" + h.orvex() + "}");
  EXPECT_EQ(dap.take(3), (std::vector<std::string>{thread(1, "234567/JDOE/QPADEV0001"), response(2, 1, "attach"),
                                                   event(3, "initialized")}));
  // The fields are name, user and number, while the editor is shown them the other way round, as
  // 345678/ASMITH/QPADEV0002.
  const ipc::JobId other{"QPADEV0002", "ASMITH", "345678"};
  // The job name comes in lower case with blanks around it and still has to be recognised as the
  // attached job, thread 1, not announced as a new thread.
  h.f.host.send_event(stop_event({" qpadev0001 ", "JDOE", "234567"}, tev::StopReason{tev::StopReason::Breakpoint{}}));
  h.f.host.send_event(stop_event(kJdoe, tev::StopReason{tev::StopReason::Step{}}));
  // This job has not been seen before, so it becomes thread 2, and its thread event is written
  // before the stop.
  h.f.host.send_event(stop_event(other, tev::StopReason{tev::StopReason::Entry{}}));
  // The blanks around the identifier and the text must be gone in both the output line and the
  // stop's description.
  h.f.host.send_event(stop_event(kJdoe, tev::StopReason{tev::StopReason::Exception{
                                            tev::ServerMessage{" MCH1211 ", 40, {}, "Attempt to divide by zero. ", {}}}}));
  h.f.host.send_event(stop_event(kJdoe, tev::StopReason{tev::StopReason::ProgramEnd{}}));
  // Five stops make nine bodies: one each for the breakpoint and the step, three for the entry,
  // two for the exception and two for the program's end, which is told as terminated and not as
  // stopped.
  EXPECT_EQ(dap.take(9), (std::vector<std::string>{
                             stopped(4, "breakpoint"), stopped(5, "step"), thread(6, "345678/ASMITH/QPADEV0002", 2),
                             output(7, "Service entry: 345678/ASMITH/QPADEV0002 called DEVLIB/HELLO"),
                             stopped(8, "entry", 2), output(9, "MCH1211: Attempt to divide by zero."),
                             stopped(10, "exception", 1, "MCH1211: Attempt to divide by zero."),
                             output(11, "ProgramEnd: DEVLIB/HELLO ended"), event(12, "terminated", "{}")}));
  EXPECT_EQ(dap.next(300ms), "");
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, TheEndOfDebuggingIsTold) {
  struct Case {
    const char* what;
    std::function<void(DebugHost&)> end;
    std::vector<std::string> told;
  };
  // A host message is shown before terminated, an end without a message gives terminated alone,
  // and a lost connection is explained in the adapter's own words.
  const Case cases[] = {
      {"with a message", [](DebugHost& h) { h.program->send_debug_ended(tev::ServerMessage{"CPF9999", 40, {}, "Debugging ended.", {}}); },
       {output(4, "CPF9999: Debugging ended."), event(5, "terminated", "{}")}},
      {"without one", [](DebugHost& h) { h.program->send_debug_ended(std::nullopt); }, {event(4, "terminated", "{}")}},
      {"a dropped connection", [](DebugHost& h) { h.f.host.drop_connections(); },
       {output(4, "The debug session ended: its connection closed."), event(5, "terminated", "{}")}},
  };
  for (const auto& c : cases) {
    DebugHost h;
    Dap dap;
    dap.request("attach", R"({"job":"234567/JDOE/QPADEV0001",)" + h.orvex() + "}");
    // Takes the thread, the attach response and initialized, which is why the expected bodies
    // begin at number 4.
    dap.take(3);
    c.end(h);
    EXPECT_EQ(dap.take(c.told.size()), c.told) << c.what;
    // The silence shows that the end is told once, also when the connection closes with it.
    EXPECT_EQ(dap.next(300ms), "") << c.what;
    EXPECT_EQ(dap.finish(), 0) << c.what;
  }
}

TEST(DapHost, TerminateDuringACallCancelsItOnce) {
  DebugHost h;
  // The host leaves the command unanswered until it is cancelled, so the call is still running
  // when terminate arrives.
  h.f.host.script(RequestKind::RunCommand, testhost::UntilCancel{});
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  dap.take(3);
  dap.request("configurationDone");
  EXPECT_EQ(dap.next(), response(4, 2, "configurationDone"));
  // The response to configurationDone does not show that the command has reached the host. Without
  // this wait, terminate could come before there is a call to cancel.
  ASSERT_TRUE(h.f.host.wait_for([](const auto& received) {
    const auto& run = tev::request_kind_info(RequestKind::RunCommand);
    return std::ranges::any_of(received, [&](const auto& r) {
      return r.frame.kind == tev::FrameKind::Request && r.frame.service == run.service && r.frame.opcode == run.opcode;
    });
  }));
  dap.request("terminate");
  // The watcher reports the cancelled command while the end of the session waits for it; the
  // host's end of debugging or the request writes the one `terminated`.
  auto told = dap.until(R"("command":"terminate")");
  // The terminated event may come before or after the terminate response, so one more body is read
  // and added if it is there.
  auto more = dap.next(300ms);
  if (!more.empty()) told.push_back(more);
  EXPECT_EQ(unordered(told), unordered({output(0, "CALL PGM(DEVLIB/HELLO) ended: Cancelled"), response(0, 3, "terminate"),
                                        event(0, "terminated", "{}")}));
  EXPECT_EQ(dap.next(300ms), "");
  // The host must have been asked to cancel exactly once.
  EXPECT_EQ(h.cancels(), 1u);
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, AMalformedStopIsOneWarnLine) {
  DebugHost h;
  Dap dap;
  dap.request("attach", R"({"job":"234567/JDOE/QPADEV0001",)" + h.orvex() + "}");
  dap.take(3);
  // Starts from a well-formed stop and then spoils one byte, so that nothing but the tag can be
  // the reason for the failure.
  tev::Frame bad = stop_event(kJdoe, tev::StopReason{tev::StopReason::Breakpoint{}});
  // The reason's tag follows the job.
  auto payload = testhost::Bytes(bad.payload.bytes().begin(), bad.payload.bytes().end());
  // The encoded job comes first, so its length is the offset of the tag. 9 is a tag that the
  // decoder does not know.
  payload.at(encoded(kJdoe).size()) = 9;
  h.f.host.send_event(testhost::event_frame(tev::Service::Debug, 100, payload));
  h.f.host.send_event(stop_event(kJdoe, tev::StopReason{tev::StopReason::Step{}}));
  // The good stop that follows gets number 4, right after the three attach bodies. The spoiled one
  // was dropped without a body and without closing the connection.
  EXPECT_EQ(dap.next(), stopped(4, "step"));
  EXPECT_EQ(dap.finish(), 0);
  EXPECT_EQ(dap.err(), "[warn] tev: event Stopped does not decode (unknown tag 9 for StopReason); ignored\n");
}

TEST(DapHost, ASecondLaunchReplacesTheFirstSession) {
  DebugHost h;
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  // All three bodies are taken, so that the second launch starts from an empty stream; just the
  // first is compared.
  EXPECT_EQ(dap.take(3)[0], thread(1, "123456/QUSER/QZTEVSRV"));
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  // The new connection's own job is thread 1 of a fresh view; the old session ends quietly.
  EXPECT_EQ(dap.take(3), (std::vector<std::string>{thread(4, "123457/QUSER/QZTEVSRV"), response(5, 2, "launch"),
                                                   event(6, "initialized")}));
  // The list must hold the new job alone. The seq count belongs to the process and goes on at 7,
  // while thread ids start again at 1.
  dap.request("threads");
  EXPECT_EQ(dap.next(), response(7, 3, "threads", R"({"threads":[{"id":1,"name":"123457/QUSER/QZTEVSRV"}]})"));
  // No terminated may come for the replaced session, since the editor could take it for the end of
  // the new one.
  EXPECT_EQ(dap.next(300ms), "");
  EXPECT_EQ(h.f.host.connections(), 2u);
  // The first session was ended on its host: DebugEnd then SignOff.
  auto names = h.f.request_names();
  // The second session is still open here, so the first SignOff in the list belongs to the
  // replaced one.
  auto sign_off = std::ranges::find(names, "SignOff");
  ASSERT_NE(sign_off, names.end());
  EXPECT_EQ(*(sign_off - 1), "DebugEnd");
  EXPECT_EQ(dap.finish(), 0);
}

TEST(DapHost, AFailedLaunchLeavesTheNextSessionsEndToBeTold) {
  DebugHost h;
  // The refusal is scripted once, so the second launch gets the host's ordinary answer.
  h.f.host.script(RequestKind::DebugStart,
                  testhost::ScriptedReply{tev::Status::NotAuthorized, tev::ServerMessage{"CPF9A01", 40, {}, "Not allowed.", {}}, {}, 1});
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  EXPECT_EQ(dap.next(), error_response(1, 1, "launch", "CPF9A01: Not allowed.", true, "CPF9A01"));
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  dap.take(3);
  h.f.host.drop_connections();
  // The lost connection must be reported for the session that did start. If the failed launch left
  // its end marked as already told, these two bodies would be missing.
  EXPECT_EQ(dap.take(2), (std::vector<std::string>{output(5, "The debug session ended: its connection closed."),
                                                   event(6, "terminated", "{}")}));
  EXPECT_EQ(dap.finish(), 0);
}

} // namespace

namespace {

TEST(DapHost, ACalledProgramStopsAtItsBreakpointsAndSteps) {
  DebugHost h;
  Dap dap;
  dap.request("launch", R"({"program":"DEVLIB/HELLO",)" + h.orvex() + "}");
  dap.take(3);
  // Sent before configurationDone, because that request starts the call and the breakpoint has to
  // be in place by then.
  dap.request("setBreakpoints", R"({"source":{"path":"/home/dev/hello.rpgle"},"breakpoints":[{"line":3}]})");
  EXPECT_NE(dap.next().find(R"("verified":true)"), std::string::npos);
  dap.request("configurationDone");
  // The stop is written by another thread than the response, so either may come first, here and
  // after the step below.
  EXPECT_EQ(unordered(dap.take(2)), unordered({response(0, 3, "configurationDone"), stopped(0, "breakpoint")}));
  dap.request("next");
  EXPECT_EQ(unordered(dap.take(2)), unordered({response(0, 4, "next"), stopped(0, "step")}));
  dap.request("continue");
  // The continue's answer, the call's end and the program's end come from different threads, in
  // any order.
  auto told = dap.until("ended: Ok");
  // Waits only for the lines that were not read on the way to the command's end, as in the test of
  // a plain call.
  for (const char* wanted : {"ProgramEnd", R"("allThreadsContinued":true)"})
    if (count_of(told, wanted) == 0) {
      auto rest = dap.until(wanted);
      told.insert(told.end(), rest.begin(), rest.end());
    }
  EXPECT_EQ(count_of(told, R"("allThreadsContinued":true)"), 1u);
  EXPECT_EQ(count_of(told, "ProgramEnd: DEVLIB/HELLO ended"), 1u);
  // After the continue the program runs to its end, so no further stop may be among the bodies.
  EXPECT_EQ(count_of(told, R"("event":"stopped")"), 0u);
  std::vector<std::uint8_t> modes;
  for (const auto& payload : h.payloads(RequestKind::DebugResume)) modes.push_back(payload.at(0));
  // The step was sent as mode 1 and the continue as mode 0, with no other resume request in
  // between.
  EXPECT_EQ(modes, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(dap.finish(), 0);
}

} // namespace
