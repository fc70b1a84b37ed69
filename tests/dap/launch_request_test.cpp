// launch, attach, configurationDone and the resume requests through the request loop, with the
// scripted host: the checks before any connection, the order of what the editor is told, the
// programs put under debug, and a second session in one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "adapter_harness.hpp"
#include "dap_bodies.hpp"
#include "support/secret_bytes.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeCallRun;
using daptest::FakeDebugSession;
using daptest::frame;
using daptest::host_refusal;
using daptest::InProcessAdapter;

// A bare JSON member without braces or commas, so that a test can splice it between other members.
// Whoever puts it after another member supplies the comma.
const std::string kOrvex = R"("orvex":{"host":"host","user":"developer","password":"pw"})";

// Arguments go in as raw JSON text rather than through a JSON writer, which lets a test send
// repeated members, wrong types or out-of-range numbers. Empty arguments leave the member out:
// request(2, "configurationDone") frames {"seq":2,"type":"request","command":"configurationDone"}.
std::string request(int seq, const std::string& command, const std::string& arguments = "") {
  std::string out = R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + command + "\"";
  if (!arguments.empty()) out += R"(,"arguments":)" + arguments;
  return frame(out + "}");
}

std::string launch(int seq, const std::string& members) { return request(seq, "launch", "{" + members + "}"); }

// seq is the adapter's own outgoing number and request_seq the number the editor gave its request.
// The two drift apart as soon as an event is written, so both are spelled out in every
// expectation.
std::string response(int seq, int request_seq, const std::string& command, const std::string& body = "") {
  return frame(daptest::response_body(seq, request_seq, command, body));
}

// The message is given as it stands in the JSON text, so a quote inside it must already carry its
// backslash. The id is the host's message id; it stays empty for refusals the adapter makes
// itself.
std::string error_response(int seq, int request_seq, const std::string& command, const std::string& message,
                           bool show_user = true, const std::string& id = "") {
  return frame(daptest::error_response_body(seq, request_seq, command, message, show_user, id));
}

std::string event(int seq, const std::string& name, const std::string& body = "") {
  return frame(daptest::event_body(seq, name, body));
}

std::string output(int seq, const std::string& text) { return frame(daptest::output_body(seq, text)); }

std::string thread(int seq, const std::string& job) { return frame(daptest::thread_body(seq, job)); }

// A session the connector hands out next, scripted before the launch.
FakeDebugSession& next_session(InProcessAdapter& adapter) {
  // The connector's queue takes over the ownership, but moving the unique_ptr does not move the
  // object, so the returned reference stays good for scripting. Use it before the run: once the
  // adapter has ended the session the reference may dangle. Sessions are handed out in the order
  // they were queued.
  auto owned = std::make_unique<FakeDebugSession>(adapter.log);
  FakeDebugSession& session = *owned;
  adapter.connector.sessions.push_back(std::move(owned));
  return session;
}

// What the log shows when a session is ended, in this order. Tests append it to the calls they
// expect, which also proves that nothing reached the host afterwards.
const std::vector<std::string> kEnd{"end_debug", "close_session", "dropped"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each case sends one bad request to an adapter of its own and compares the whole output, so the
// error response must be the single message sent. The empty call log shows that not even a connect
// was tried.
TEST(LaunchRequest, RefusalsComeBeforeAnyConnection) {
  struct Case {
    const char* what;
    std::string command;
    std::string arguments;
    std::string message;
  };
  // Program names are put in upper case before they are checked, so a/b/c is reported as A/B/C,
  // while a mode is matched in its exact letter case. The name X) PARM(Y has to be refused because
  // it would end up inside CALL PGM(...) and add a parameter to the command. The port 70000 is
  // above 65535, the largest 16-bit value. Messages may quote a wrong value, as for the port, but
  // for the password only the type is told, and 12345 must not appear.
  const Case cases[] = {
      {"no orvex", "launch", R"({"program":"DEVLIB/HELLO"})", "launch: missing field `orvex`"},
      {"no program", "launch", "{" + kOrvex + "}", "launch: no program"},
      {"a mode in other letter case", "launch", R"({"program":"DEVLIB/HELLO","mode":"Call",)" + kOrvex + "}",
       R"(launch: no mode \"Call\")"},
      {"two slashes", "launch", R"({"program":"a/b/c",)" + kOrvex + "}", R"(not a program name: \"A/B/C\")"},
      {"a name that would change the command", "launch", R"({"program":"DEVLIB/X) PARM(Y",)" + kOrvex + "}",
       R"(not a program name: \"DEVLIB/X) PARM(Y\")"},
      {"a blank inside the library", "launch", R"({"program":"MY LIB/X",)" + kOrvex + "}",
       R"(not a program name: \"MY LIB/X\")"},
      {"a port beyond 16 bits", "launch",
       R"({"program":"X","orvex":{"host":"h","port":70000,"user":"u","password":"p"}})",
       "launch: invalid value: integer `70000`, expected u16"},
      {"recompileOffer as text", "launch", R"({"program":"X","recompileOffer":"yes",)" + kOrvex + "}",
       "launch: invalid type: string \\\"yes\\\", expected a boolean"},
      {"program twice", "launch", R"({"program":"X","program":"Y",)" + kOrvex + "}", "launch: duplicate field `program`"},
      {"a password of the wrong type names the type only", "launch",
       R"({"program":"X","orvex":{"host":"h","user":"u","password":12345}})",
       "launch: invalid type: integer, expected a string"},
      {"a job number of five digits", "attach", R"({"job":"12345/JDOE/X",)" + kOrvex + "}",
       R"(not a qualified job name (nnnnnn/USER/NAME): \"12345/JDOE/X\")"},
      {"an attach without orvex", "attach", R"({"job":"123456/JDOE/X"})", "attach: missing field `orvex`"},
  };
  for (const auto& c : cases) {
    InProcessAdapter adapter;
    // A refused request is no failure of the request loop: the end of input still gives exit code
    // 0.
    EXPECT_EQ(adapter.run(request(1, c.command, c.arguments)), 0) << c.what;
    EXPECT_EQ(adapter.output.bytes(), error_response(1, 1, c.command, c.message)) << c.what;
    EXPECT_EQ(adapter.log->calls(), std::vector<std::string>{}) << c.what;
  }
}

// Compares the complete output, so both the order and the numbering of the messages are fixed: the
// library list's refusal, the thread, the launch response, then initialized. The refused library
// list costs one output line and the launch goes on.
TEST(LaunchRequest, ACallLaunchTellsTheEditorInOrder) {
  InProcessAdapter adapter;
  FakeDebugSession& session = next_session(adapter);
  session.library_lists.push_back(std::unexpected(host_refusal(tev::Status::NotFound, "CPF2110", "Library NOLIB not found.")));
  // A JobId is built as name, user, number but shown as number/user/name, hence
  // 654321/QUSER/QZTEVSRV in the thread event.
  session.connection_jobs.push_back(ipc::JobId{"QZTEVSRV", "QUSER", "654321"});
  const std::string orvex =
      R"("orvex":{"host":"host","user":"developer","password":"pw","libraryList":{"user":["NOLIB"],"current":" DEVLIB "}})";
  // Both halves of the program name are trimmed and put in upper case, so " devlib / hello "
  // becomes DEVLIB/HELLO in the log and in the command. The current library is trimmed too and is
  // logged ahead of the user libraries.
  EXPECT_EQ(adapter.run(launch(1, R"("program":" devlib / hello ",)" + orvex) + request(2, "configurationDone")), 0);
  EXPECT_EQ(adapter.output.bytes(), output(1, "Library list not set: CPF2110: Library NOLIB not found.") +
                                        thread(2, "654321/QUSER/QZTEVSRV") + response(3, 1, "launch") +
                                        event(4, "initialized") + response(5, 2, "configurationDone") +
                                        // the end of input ends the session and cancels the call
                                        output(6, "CALL PGM(DEVLIB/HELLO) ended: Cancelled"));
  auto calls = adapter.log->calls();
  // The size is asserted first because the range below reaches begin() + 6, which would be
  // undefined on a shorter log.
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
            (std::vector<std::string>{"connect host developer", "set_library_list DEVLIB NOLIB", "start_debug -",
                                      "connection_job", "add_program DEVLIB/HELLO *PGM",
                                      "run_command CALL PGM(DEVLIB/HELLO)"}));
}

TEST(LaunchRequest, TheTargetFollowsTheMode) {
  struct Case {
    const char* what;
    // Ends with a comma, because kOrvex is appended directly behind it.
    std::string members;
    std::vector<std::string> started;
    // Empty where the case expects no waiting line; the checks on the output text are then
    // skipped.
    std::string told; // before configurationDone's response
  };
  // A command is run exactly as given, outer blanks included, but one made of blanks counts as
  // absent and the CALL is built from the program name. For a service entry the user is trimmed
  // and put in upper case, and a blank user becomes *CURRENT.
  const Case cases[] = {
      {"an explicit command runs as given", R"("program":"X","command":"  CALL X PARM('a')  ",)",
       {"run_command   CALL X PARM('a')  "}, ""},
      {"a command of blanks falls back to the call", R"("program":"lib/x","command":"   ",)",
       {"run_command CALL PGM(LIB/X)"}, ""},
      {"a service entry for a trimmed user", R"("program":"MYLIB/MYPGM","mode":"serviceEntry","user":"  jdoe ",)",
       {"arm_service_entry MYLIB/MYPGM JDOE"}, "Waiting for a job of JDOE to call MYLIB/MYPGM."},
      {"a service entry for the current user", R"("program":"MYLIB/MYPGM","mode":"serviceEntry","user":"  ",)",
       {"arm_service_entry MYLIB/MYPGM *CURRENT"}, "Waiting for a job of *CURRENT to call MYLIB/MYPGM."},
  };
  for (const auto& c : cases) {
    InProcessAdapter adapter;
    adapter.run(launch(1, c.members + kOrvex) + request(2, "configurationDone"));
    auto calls = adapter.log->calls();
    // The calls before add_program are of no interest here, so the search starts the comparison at
    // the program. The entry right behind it must be the start itself, which shows that nothing
    // comes between putting the program under debug and running or arming it.
    auto at = std::ranges::find_if(calls, [](const std::string& s) { return s.starts_with("add_program"); });
    ASSERT_NE(at, calls.end()) << c.what;
    EXPECT_EQ(*(at + 1), c.started.front()) << c.what;
    const std::string bytes = adapter.output.bytes();
    // The position of configurationDone's response in the byte stream serves as the mark: the
    // waiting line must be found at a smaller offset, so the editor reads it first.
    auto answered = bytes.find(R"("command":"configurationDone")");
    ASSERT_NE(answered, std::string::npos) << c.what;
    if (!c.told.empty()) {
      EXPECT_NE(bytes.find(c.told), std::string::npos) << c.what;
      EXPECT_LT(bytes.find(c.told), answered) << c.what;
      EXPECT_EQ(bytes.find("orvex/thread"), std::string::npos) << c.what << ": a service entry waits for its job";
    }
  }
}

// A problem with an entry of "programs" must not fail the launch: each one becomes an output line,
// and the launch response and initialized still follow.
TEST(LaunchRequest, FurtherProgramsOnlyEverGiveOutputLines) {
  InProcessAdapter adapter;
  FakeDebugSession& session = next_session(adapter);
  // Four results serve five names. SRV takes two of them, since NotFound as *PGM leads to a second
  // try as *SRVPGM. GONE takes one, since NotAuthorized is not retried. The malformed a/b/c and
  // the empty name are refused before they reach the host and take none.
  session.programs.push_back(std::vector<tev::ModuleViews>{}); // the launched program
  session.programs.push_back(std::unexpected(host_refusal(tev::Status::NotFound, "CPF9801", "Object SRV not found.")));
  session.programs.push_back(std::vector<tev::ModuleViews>{}); // SRV as a service program
  session.programs.push_back(std::unexpected(host_refusal(tev::Status::NotAuthorized, "CPF9802", "Not authorized to GONE.")));
  adapter.run(launch(1, R"("program":"X","programs":["devlib/srv","a/b/c","gone",""],)" + kOrvex));
  auto calls = adapter.log->calls();
  // The first three calls are connect, start_debug and connection_job; kOrvex has no library list,
  // so no set_library_list comes between them. A name without a library is looked up in *LIBL.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.begin() + 7),
            (std::vector<std::string>{"add_program *LIBL/X *PGM", "add_program DEVLIB/SRV *PGM",
                                      "add_program DEVLIB/SRV *SRVPGM", "add_program *LIBL/GONE *PGM"}));
  // With no connection job scripted, the thread carries the label "connection job". The output
  // lines follow the order of the list, and SRV, found at the second try, gives none. No
  // configurationDone was sent, and accordingly no line about an ended CALL appears.
  EXPECT_EQ(adapter.output.bytes(), thread(1, "connection job") + output(2, R"(not a program name: \"A/B/C\")") +
                                        output(3, "*LIBL/GONE not under debug: CPF9802: Not authorized to GONE.") +
                                        output(4, R"(not a program name: \"\")") + response(5, 1, "launch") +
                                        event(6, "initialized"));
}

// Unlike the further programs, the launched one is essential: its refusal turns into the launch's
// error response, no initialized event is sent, and the session is ended at once.
TEST(LaunchRequest, ALaunchedProgramTheHostRefusesEndsTheSession) {
  struct Case {
    const char* what;
    bool recompile_offer;
    std::string id;
    bool show_user;
  };
  // The error is hidden from the user in one combination only: the editor asked for recompileOffer
  // and the id is CPF9C15. With another id, or without the offer, showUser stays true so that the
  // failure is not silent.
  const Case cases[] = {
      {"no debug data, and the editor offers to compile", true, "CPF9C15", false},
      {"no debug data, no offer", false, "CPF9C15", true},
      {"another refusal is always shown", true, "CPF9801", true},
  };
  for (const auto& c : cases) {
    InProcessAdapter adapter;
    FakeDebugSession& session = next_session(adapter);
    session.programs.push_back(std::unexpected(host_refusal(tev::Status::Error, c.id, "Refused.")));
    adapter.run(launch(1, std::string(R"("program":"X","recompileOffer":)") + (c.recompile_offer ? "true" : "false") +
                              "," + kOrvex));
    // The thread event precedes the error because the connection's job is announced before the
    // program is added, so the error response has number 2.
    EXPECT_EQ(adapter.output.bytes(), thread(1, "connection job") +
                                          error_response(2, 1, "launch", c.id + ": Refused.", c.show_user, c.id))
        << c.what;
    auto calls = adapter.log->calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              joined({"add_program *LIBL/X *PGM"}, kEnd)) << c.what;
  }
}

// The job to be served is known from the request, so it is named in start_debug and announced as
// the thread without asking the host for the connection's job. Each of its three parts is trimmed
// and put in upper case.
TEST(LaunchRequest, AttachRegistersTheJobBeforeItsResponse) {
  InProcessAdapter adapter;
  adapter.run(request(1, "attach", R"({"job":" 123456 / jdoe / qpadev0001 ","programs":["DEVLIB/HELLO"],)" + kOrvex + "}") +
              request(2, "configurationDone"));
  EXPECT_EQ(adapter.output.bytes(), thread(1, "123456/JDOE/QPADEV0001") + response(2, 1, "attach") +
                                        event(3, "initialized") + response(4, 2, "configurationDone"));
  // The whole log is compared: after an attach, configurationDone neither runs a command nor arms
  // a service entry.
  EXPECT_EQ(adapter.log->calls(), joined({"connect host developer", "start_debug 123456/JDOE/QPADEV0001",
                                          "add_program DEVLIB/HELLO *PGM"},
                                         kEnd));
}

// Maps each request to the kind of resume the host gets: continue to Run, next to StepOver, stepIn
// to StepInto, stepOut to StepOut. They are accepted with or without a threadId, and although no
// thread has been announced yet.
TEST(LaunchRequest, ResumeRequestsHandTheKindToTheHost) {
  InProcessAdapter adapter;
  adapter.run(launch(1, R"("program":"X","mode":"serviceEntry",)" + kOrvex) + request(2, "continue") +
              request(3, "next", R"({"threadId":7})") + request(4, "stepIn") + request(5, "stepOut"));
  auto calls = adapter.log->calls();
  // In this mode three calls come first, connect, start_debug and add_program; a service entry
  // does not ask for the connection's job.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.begin() + 7),
            (std::vector<std::string>{"resume_job Run", "resume_job StepOver", "resume_job StepInto",
                                      "resume_job StepOut"}));
  const std::string bytes = adapter.output.bytes();
  // Launch response and initialized take numbers 1 and 2, so the four resume responses are 3 to 6.
  // Only the one to continue is expected with a body.
  EXPECT_NE(bytes.find(response(3, 2, "continue", R"({"allThreadsContinued":true})")), std::string::npos);
  EXPECT_NE(bytes.find(response(4, 3, "next")), std::string::npos);
  EXPECT_NE(bytes.find(response(6, 5, "stepOut")), std::string::npos);
}

// Resume requests need a session and are refused without one, but configurationDone succeeds all
// the same, since it may come when there is nothing to start.
TEST(LaunchRequest, ResumeWithoutASessionIsRefused) {
  InProcessAdapter adapter;
  adapter.run(request(1, "continue") + request(2, "stepIn") + request(3, "configurationDone"));
  EXPECT_EQ(adapter.output.bytes(),
            error_response(1, 1, "continue", "no debug session: launch or attach first") +
                error_response(2, 2, "stepIn", "no debug session: launch or attach first") +
                response(3, 3, "configurationDone"));
}

TEST(LaunchRequest, ASecondLaunchEndsTheFirstAndStartsAFreshView) {
  InProcessAdapter adapter;
  FakeDebugSession& first = next_session(adapter);
  // This stop belongs to job 111111 of the first session. Should its thread outlive the
  // replacement, job 222222 would not be thread 1, or the threads response would list two entries.
  first.events.push_back(tev::DebugEvent{tev::DebugEvent::Stopped{
      ipc::JobId{"QPADEV0001", "JDOE", "111111"}, tev::StopReason{tev::StopReason::Breakpoint{}}, {}}});
  next_session(adapter).connection_jobs.push_back(ipc::JobId{"QZTEVSRV", "QUSER", "222222"});
  EXPECT_EQ(adapter.run(launch(1, R"("program":"X","mode":"serviceEntry",)" + kOrvex) +
                        launch(2, R"("program":"Y",)" + kOrvex) + request(3, "threads")),
            0);
  const std::string bytes = adapter.output.bytes();
  // The new session's own job is thread 1, and the old session's job is gone from the view.
  EXPECT_NE(bytes.find(R"({"body":{"job":"222222/QUSER/QZTEVSRV","threadId":1},"event":"orvex/thread")"),
            std::string::npos);
  EXPECT_NE(bytes.find(R"({"body":{"threads":[{"id":1,"name":"222222/QUSER/QZTEVSRV"}]},"command":"threads")"),
            std::string::npos);
  // The first session was ended with its program, and its closed channel told the editor
  // nothing: only the end of input ended the editor's session.
  EXPECT_EQ(bytes.find("terminated"), std::string::npos);
  EXPECT_EQ(bytes.find("connection closed"), std::string::npos);
  // The second connect comes before the first session is touched, so a failed connect could still
  // leave it in place. Then the armed service entry is disarmed, debugging ended and the session
  // dropped, and only after that does the new session start its own debugging.
  const std::vector<std::string> expected{"connect host developer", "start_debug -", "add_program *LIBL/X *PGM",
                                          "connect host developer", "disarm_service_entry *LIBL/X *CURRENT",
                                          "end_debug", "close_session", "dropped", "start_debug -", "connection_job",
                                          "add_program *LIBL/Y *PGM"};
  auto calls = adapter.log->calls();
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
}

// The first session fails in start_debug and is given up. Its end must not mark the following
// session as already ended, or the editor would miss the terminated event when the host ends
// debugging there.
TEST(LaunchRequest, AFailedLaunchDoesNotSilenceTheNextSessionsEnd) {
  InProcessAdapter adapter;
  next_session(adapter).debug_starts.push_back(std::unexpected(host_refusal(tev::Status::NotAuthorized, "CPF9A01", "No.")));
  FakeDebugSession& good = next_session(adapter);
  good.events.push_back(tev::DebugEvent{tev::DebugEvent::DebugEnded{}});
  adapter.start(launch(1, R"("program":"X",)" + kOrvex) + launch(2, R"("program":"X",)" + kOrvex));
  // The event is awaited before finish(), so it has to come from the scripted DebugEnded and not
  // from the end of input.
  ASSERT_TRUE(adapter.output.wait_for(R"("event":"terminated")"));
  EXPECT_EQ(adapter.finish(), 0);
  // The failed launch answers with message number 1: start_debug failed before a thread was
  // announced.
  EXPECT_NE(adapter.output.bytes().find(error_response(1, 1, "launch", "CPF9A01: No.", true, "CPF9A01")),
            std::string::npos);
}

// The password's bytes, as the wiped buffers held them.
struct WipedPasswords {
  // The observer is installed as a plain function without an object, so its state is static. The
  // mutex lets buffers be wiped on more than one thread at a time.
  static inline std::mutex mutex;
  static inline int seen = 0;
  static void observe(std::span<const std::uint8_t> contents) {
    std::string_view text(reinterpret_cast<const char*>(contents.data()), contents.size());
    std::lock_guard lock(mutex);
    if (text == "Pa55-unusual") ++seen; // the password alone: its own buffer, not the frame around it
  }
};

// Covers the success path and two refusals that return early, after the password has been read
// from the request but before a connection uses it.
TEST(LaunchRequest, ThePasswordIsWipedOnEveryPath) {
  const std::string orvex = R"("orvex":{"host":"host","user":"developer","password":"Pa55-unusual"})";
  struct Case {
    const char* what;
    std::string input;
    bool connects;
  };
  const Case cases[] = {
      {"a launch that succeeds", launch(1, R"("program":"X",)" + orvex), true},
      {"a refused program name", launch(1, R"("program":"a/b/c",)" + orvex), false},
      {"an attach with a bad job", request(1, "attach", R"({"job":"x",)" + orvex + "}"), false},
  };
  for (const auto& c : cases) {
    // The observer is set before the adapter exists and removed right after the run. The count is
    // checked while the adapter is still alive, so a wipe that waited for the adapter's destructor
    // would not be counted.
    support::testing::set_secret_wipe_observer(&WipedPasswords::observe);
    WipedPasswords::seen = 0;
    InProcessAdapter adapter;
    adapter.run(c.input);
    support::testing::set_secret_wipe_observer(nullptr);
    EXPECT_GT(WipedPasswords::seen, 0) << c.what;
    // Searching for the first four characters also catches a password that is shown in part.
    EXPECT_EQ(adapter.output.bytes().find("Pa55"), std::string::npos) << c.what;
    EXPECT_EQ(adapter.log->calls().empty(), !c.connects) << c.what;
  }
}

} // namespace
