// The real program looking into a stopped job on the test host over TLS on loopback: the call
// stack, scopes, variables, setVariable and evaluate as the editor sees them, and what the host
// was asked (never an assignment the user did not ask for).
#include "dap_host_driver.hpp"
#include "testhost/debug_requests.hpp"
#include "testhost/debug_scenario.hpp"

namespace {

using namespace daphost;

// The adapter's one answer to a reference or frame id it cannot resolve. The tests expect it both
// for numbers that were never handed out and for those a step has made invalid.
const char* const kStale = "That value is from an earlier stop; the job has gone on since.";

// A called HELLO stopped at its breakpoint on line 3, in a job whose stack and variables are the
// scenario's.
struct Stopped {
  // Sends requests 1 to 3 and leaves no message unread, which ask() needs because it takes the
  // next message as its answer. The scenario is set before the launch, so the job starts with it.
  explicit Stopped(testhost::DebugScenario scenario = testhost::DebugScenario::inspect()) {
    h.program->set_scenario(std::move(scenario));
    dap.request("launch", R"j({"program":"DEVLIB/HELLO",)j" + h.orvex() + "}");
    // The launch's three messages are dropped unchecked; a different count would shift the
    // comparisons that follow.
    dap.take(3);
    dap.request("setBreakpoints", R"j({"source":{"path":"/home/dev/hello.rpgle"},"breakpoints":[{"line":3}]})j");
    dap.next();
    dap.request("configurationDone");
    EXPECT_EQ(unordered(dap.take(2)), unordered({response(0, 3, "configurationDone"), stopped(0, "breakpoint")}));
  }
  // The answer of one request, as the editor reads it; a response must answer that request, and
  // is compared without its `request_seq`.
  std::string ask(const std::string& command, const std::string& arguments = "") {
    // The answer is the next message, whatever it is. An event comes back unchanged, and the
    // response behind it must then be fetched with dap.next(); a timeout comes back as an empty
    // string.
    dap.request(command, arguments);
    // Keeps step with the private counter in Dap, so a test that calls dap.request() directly has
    // to raise seq itself.
    ++seq;
    std::string answer = dap.next();
    const std::string mark = R"j("request_seq":)j" + std::to_string(seq) + ",";
    if (answer.find(R"j("type":"response")j") == std::string::npos) return answer;
    if (answer.find(mark) == std::string::npos) ADD_FAILURE() << "not the answer to " << seq << ": " << answer;
    return no_request_seq(answer);
  }
  // Erases the member with the comma behind it, so `"request_seq":4,` goes as a whole. A body
  // without the member, such as an event, is returned as it is.
  static std::string no_request_seq(std::string body) {
    auto at = body.find(R"j("request_seq":)j");
    if (at != std::string::npos) body.erase(at, body.find(',', at) - at + 1);
    return body;
  }
  // The two zeros are placeholders: both numbers are cut out here just as they are cut out of the
  // real answer.
  std::string ok(const std::string& command, const std::string& body) {
    return no_request_seq(response(0, 0, command, body));
  }
  std::string refused(const std::string& command, const std::string& message, bool show_user = true,
                      const std::string& id = "") {
    return no_request_seq(error_response(0, 0, command, message, show_user, id));
  }
  // The evaluations the host has received since the start, in order and as "frame: expression".
  // The host counts frames from 0 where the editor's ids start at 1, so frameId 2 shows up as "1:
  // ...".
  std::vector<std::string> evaluated() const {
    std::vector<std::string> out;
    for (const auto& e : testhost::request_payloads<tev::EvalRequest>(h.f.host, RequestKind::Eval))
      out.push_back(std::to_string(e.frame) + ": " + e.expression);
    return out;
  }

  // Declared before dap so that it is destroyed after it: the host outlives the adapter process
  // that is connected to it.
  DebugHost h;
  Dap dap;
  // The constructor has already used 1 for launch, 2 for setBreakpoints and 3 for
  // configurationDone.
  int seq = 3;
};

const std::string kTop = R"j({"column":1,"id":1,"line":3,"name":"HELLO › HELLO › HELLO · stmt 300","source":{"name":"HELLO","path":"/home/dev/hello.rpgle"}})j";
const std::string kMain = R"j({"column":1,"id":2,"line":12,"name":"ORDERS › ORDERS › MAIN · stmt 1200","source":{"name":"ORDERS","path":"/home/dev/hello.rpgle"}})j";
// Without a local source the statement number serves as the line, here 310 for both, and the path
// names the program and module instead of a file.
const std::string kCalc = R"j({"column":1,"id":3,"line":310,"name":"ORDERS › ORDCALC › CALCTOTAL · stmt 310","source":{"name":"ORDCALC (statements)","origin":"statement numbers","path":"orvexdbg:/DEVLIB/ORDERS/ORDCALC","presentationHint":"deemphasize"}})j";
// With no module or procedure the name shrinks to the program, and the module's place in the
// source name and path stays empty.
const std::string kBare = R"j({"column":1,"id":4,"line":45,"name":"ORDERS · stmt 45","source":{"name":" (statements)","origin":"statement numbers","path":"orvexdbg:/DEVLIB/ORDERS/","presentationHint":"deemphasize"}})j";
const std::string kCmd = R"j({"column":0,"id":5,"line":0,"name":"QCMD · stmt 0","presentationHint":"subtle"})j";

// startFrame counts from 0 and levels 0 means all the rest, so startFrame 1 with levels 2 gives
// the frames with ids 2 and 3. Ids and totalFrames stay the same on each page, even on the empty
// one past the end.
TEST(DapInspectHost, TheCallStackWithItsSourcesAndPages) {
  Stopped s;
  struct Case {
    const char* arguments;
    std::string frames;
  };
  const Case cases[] = {
      {R"j({"threadId":1})j", kTop + "," + kMain + "," + kCalc + "," + kBare + "," + kCmd},
      {R"j({"threadId":1,"startFrame":0,"levels":0})j", kTop + "," + kMain + "," + kCalc + "," + kBare + "," + kCmd},
      {R"j({"threadId":1,"startFrame":1,"levels":2})j", kMain + "," + kCalc},
      {R"j({"threadId":1,"startFrame":4,"levels":20})j", kCmd},
      {R"j({"threadId":1,"startFrame":5})j", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.ask("stackTrace", c.arguments), s.ok("stackTrace", R"j({"stackFrames":[)j" + c.frames + R"j(],"totalFrames":5})j"))
        << c.arguments;
  // The editor was asked once for ORDERS' source: at launch only HELLO's modules were known.
  std::size_t questions = 0;
  // seen() also keeps the messages that next() passes over, which is what makes the questions
  // countable.
  for (const auto& body : s.dap.seen())
    if (body.find(R"j("event":"orvex/debugSource")j") != std::string::npos) ++questions;
  EXPECT_EQ(questions, 2u);
  // finish() sends disconnect and reads until nothing more comes, so it has to be the last use of
  // dap.
  EXPECT_EQ(s.dap.finish(), 0);
}

TEST(DapInspectHost, ScopesVariablesAndSettingAValue) {
  Stopped s;
  // Left open after the reference's key; the checks append the number and the closing brackets.
  const std::string scope = R"j({"scopes":[{"expensive":false,"name":"Locals","presentationHint":"locals","variablesReference":)j";
  EXPECT_EQ(s.ask("scopes", R"j({"frameId":1})j"), s.ok("scopes", scope + "1}]}"));
  // Asking again for the same frame hands out a new reference, while reference 1 stays usable
  // below.
  EXPECT_EQ(s.ask("scopes", R"j({"frameId":1})j"), s.ok("scopes", scope + "2}]}"));
  // Has to come before the first listing: until then the adapter refuses to set values by itself.
  EXPECT_EQ(s.ask("setVariable", R"j({"variablesReference":1,"name":"TOTAL","value":"1"})j"),
            s.refused("setVariable", "This system's debugger shows values but does not change them."));

  // The first local listing announces that values can be set, before its answer; the host is
  // asked for nothing but the listing.
  EXPECT_EQ(s.ask("variables", R"j({"variablesReference":1})j"),
            no_seq(daptest::event_body(0, "capabilities", R"j({"capabilities":{"supportsSetVariable":true}})j")));
  // ask() returned the event, so the response is read here; seq has already counted this request.
  // DS gets reference 3 because the two scopes took 1 and 2, and plain values carry 0.
  EXPECT_EQ(Stopped::no_request_seq(s.dap.next()),
            s.ok("variables", R"j({"variables":[{"evaluateName":"COUNT","name":"COUNT","type":"INT(10)","value":"3","variablesReference":0},)j"
                              R"j({"evaluateName":"DS","name":"DS","type":"DS","value":"","variablesReference":3},)j"
                              R"j({"evaluateName":"TOTAL","name":"TOTAL","type":"PACKED(9:2)","value":"12.50","variablesReference":0},)j"
                              R"j({"evaluateName":"NAME","name":"NAME","type":"CHAR(10)","value":"'ACME'","variablesReference":0}]})j"));
  EXPECT_EQ(s.ask("variables", R"j({"variablesReference":3})j"),
            s.ok("variables", R"j({"variables":[{"evaluateName":"DS.FLD","name":"FLD","type":"CHAR(5)","value":"'ABCDE'","variablesReference":0},)j"
                              R"j({"evaluateName":"ds.x","name":"x","type":"INT(5)","value":"7","variablesReference":0},)j"
                              R"j({"evaluateName":"DSX","name":"X","type":"INT(5)","value":"8","variablesReference":0},)j"
                              R"j({"evaluateName":"DS","name":"DS","type":"CHAR(1)","value":"'D'","variablesReference":0},)j"
                              R"j({"evaluateName":"OTHER","name":"OTHER","type":"INT(5)","value":"9","variablesReference":0},)j"
                              R"j({"evaluateName":"DS.SUB","name":"SUB","type":"DS","value":"","variablesReference":4}]})j"));
  EXPECT_TRUE(s.evaluated().empty());

  // The display name goes back to the evaluate name; the answer is the value as the host shows it.
  EXPECT_EQ(s.ask("setVariable", R"j({"variablesReference":3,"name":"fld","value":"  'XYZ' "})j"),
            s.ok("setVariable", R"j({"value":"DS.FLD = 'XYZ'"})j"));
  // "fld" found FLD despite its case, but where x and X both exist the exact spelling decides: X
  // becomes DSX, although ds.x is listed first.
  EXPECT_EQ(s.ask("setVariable", R"j({"variablesReference":3,"name":"X","value":"5"})j"),
            s.ok("setVariable", R"j({"value":"DSX = 5"})j"));
  // Setting a value takes two evaluations, the assignment with the blanks around the value trimmed
  // and then the bare name to read the result back.
  EXPECT_EQ(s.evaluated(), (std::vector<std::string>{"0: DS.FLD = 'XYZ'", "0: DS.FLD", "0: DSX = 5", "0: DSX"}));
  EXPECT_NE(s.ask("variables", R"j({"variablesReference":3})j").find(R"j("value":"'XYZ'")j"), std::string::npos);

  // Numbers that do not count, and those from before a step.
  for (const char* reference : {"0", "0.5", "4294967297", "99"}) {
    // 4294967297 is 2^32 + 1 and would turn into the valid reference 1 if it were cut to 32 bits;
    // 0.5 must not be rounded to a valid one either.
    std::string arguments = std::string(R"j({"variablesReference":)j") + reference + R"j(,"name":"FLD","value":"1"})j";
    EXPECT_EQ(s.ask("variables", arguments), s.refused("variables", kStale, false)) << reference;
    EXPECT_EQ(s.ask("setVariable", arguments), s.refused("setVariable", kStale, true)) << reference;
  }
  // Sent without ask(), because the response and the stopped event may arrive in either order.
  s.dap.request("next");
  ++s.seq;
  EXPECT_EQ(unordered({Stopped::no_request_seq(s.dap.next()), Stopped::no_request_seq(s.dap.next())}),
            unordered({s.ok("next", ""), stopped(0, "step")}));
  // Must be checked before scopes is asked again: numbering restarts after a step, so reference 1
  // would then be valid for the new stop.
  EXPECT_EQ(s.ask("variables", R"j({"variablesReference":1})j"), s.refused("variables", kStale, false));
  EXPECT_EQ(s.ask("setVariable", R"j({"variablesReference":3,"name":"FLD","value":"1"})j"),
            s.refused("setVariable", kStale, true));
  EXPECT_EQ(s.ask("scopes", R"j({"frameId":1})j"), s.ok("scopes", scope + "1}]}"));
  // Still the four from before the step, so the refused settings did not reach the host.
  EXPECT_EQ(s.evaluated().size(), 4u);
  EXPECT_EQ(s.dap.finish(), 0);
}

TEST(DapInspectHost, EvaluateInTheConsoleAndOnHover) {
  Stopped s;
  struct Case {
    const char* arguments;
    std::string answer; // a result, or the error's message
    bool refused = false;
    // Read only for the host's own CPF7E01 message; the adapter's refusals are compared with
    // false.
    bool show_user = false;
  };
  // The console's EVAL keyword and surrounding blanks are stripped before sending, so the first
  // case reaches the host as "total". The blank expression, the hover's assignment and frame 0 are
  // refused by the adapter, which leaves five evaluations from eight cases.
  const Case cases[] = {
      {R"j({"expression":"EVAL  total ","context":"repl"})j", "TOTAL = 12.50"},
      {R"j({"expression":" COUNT ","context":"watch","frameId":1})j", "COUNT = 3"},
      {R"j({"expression":"ORDERNO","context":"hover","frameId":2})j", "ORDERNO = 4711"},
      {R"j({"expression":"  ","context":"repl"})j", "nothing to evaluate", true},
      {R"j({"expression":"TOTAL = 0","context":"hover"})j", "A hover only shows values; it does not evaluate an assignment.", true},
      {R"j({"expression":"TOTAL","frameId":0})j", kStale, true},
      {R"j({"expression":"NOPE","context":"repl"})j", "CPF7E01: Name NOPE not found.", true, true},
      {R"j({"expression":"NOPE","context":"hover"})j", "CPF7E01: Name NOPE not found.", true, false},
  };
  for (const Case& c : cases) {
    std::string answer = s.ask("evaluate", c.arguments);
    if (!c.refused)
      EXPECT_EQ(answer, s.ok("evaluate", R"j({"result":")j" + c.answer + R"j(","variablesReference":0})j")) << c.arguments;
    else if (c.answer.starts_with("CPF7E01"))
      EXPECT_EQ(answer, s.refused("evaluate", c.answer, c.show_user, "CPF7E01")) << c.arguments;
    else
      EXPECT_EQ(answer, s.refused("evaluate", c.answer, false)) << c.arguments;
  }
  // The hover's assignment never reached the host.
  EXPECT_EQ(s.evaluated(), (std::vector<std::string>{"0: total", "0: COUNT", "1: ORDERNO", "0: NOPE", "0: NOPE"}));
  EXPECT_EQ(s.dap.finish(), 0);
}

TEST(DapInspectHost, TheHostsRefusalsReachTheEditor) {
  Stopped s(*testhost::DebugScenario::named("refusing"));
  // The text keeps the host's blanks around the message id, while the id itself is trimmed.
  EXPECT_EQ(s.ask("stackTrace", R"j({"threadId":1})j"),
            s.refused("stackTrace", " CPF9C01 : Not authorized to the stack of the job.", true, "CPF9C01"));
  // Asked only to obtain reference 1 for the listing.
  s.ask("scopes", R"j({"frameId":1})j");
  // A message id of blanks counts as none, so the error carries no id.
  EXPECT_EQ(s.ask("variables", R"j({"variablesReference":1})j"), s.refused("variables", "       : Variables are not available."));
  EXPECT_EQ(s.ask("evaluate", R"j({"expression":"COUNT","context":"repl"})j"),
            s.refused("evaluate", "CPF9C02: Not authorized to evaluate.", true, "CPF9C02"));
  // The same refusal as in the console, but not shown to the user, since a hover can fail on
  // whatever the pointer rests on.
  EXPECT_EQ(s.ask("evaluate", R"j({"expression":"COUNT","context":"hover"})j"),
            s.refused("evaluate", "CPF9C02: Not authorized to evaluate.", false, "CPF9C02"));
  EXPECT_EQ(s.dap.finish(), 0);

  Stopped locked(*testhost::DebugScenario::named("locked"));
  locked.ask("scopes", R"j({"frameId":1})j");
  // The listing makes setVariable available; its first message is the capabilities event, and the
  // next() below takes the response.
  locked.ask("variables", R"j({"variablesReference":1})j");
  locked.dap.next();
  EXPECT_EQ(locked.ask("setVariable", R"j({"variablesReference":1,"name":"total","value":"0"})j"),
            locked.refused("setVariable", "CPF7E05: Variable TOTAL cannot be changed in this job.", true, "CPF7E05"));
  // After a failed assignment the value is not read back, so there is one evaluation instead of
  // two.
  EXPECT_EQ(locked.evaluated(), std::vector<std::string>{"0: TOTAL = 0"});
  EXPECT_EQ(locked.dap.finish(), 0);
}

TEST(DapInspectHost, WithoutASessionAHoverIsNotShown) {
  // A bare adapter without a host; its requests are numbered from 1.
  Dap dap;
  dap.request("evaluate", R"j({"expression":"X","context":"hover"})j");
  EXPECT_EQ(dap.next(), error_response(0, 1, "evaluate", "no debug session: launch or attach first", false));
  dap.request("evaluate", R"j({"expression":"X","context":"repl"})j");
  EXPECT_EQ(dap.next(), error_response(0, 2, "evaluate", "no debug session: launch or attach first", true));
  dap.request("stackTrace");
  EXPECT_EQ(dap.next(), error_response(0, 3, "stackTrace", "no debug session: launch or attach first", true));
  EXPECT_EQ(dap.finish(), 0);
}

} // namespace
