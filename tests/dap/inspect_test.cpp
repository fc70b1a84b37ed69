// stackTrace, scopes, variables, setVariable and evaluate with the scripted host: what the editor
// sees of a stop, how the numbers it hands back are read, and that looking never writes into the
// job.
#include <gtest/gtest.h>

#include <thread>

#include "adapter_harness.hpp"
#include "dap_bodies.hpp"
#include "dap/inspect/stack_frames.hpp"
#include "dap/inspect/variable_names.hpp"
#include "dap/requests/dispatch.hpp"
#include "dap/session/event_pump.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeDebugSession;
using daptest::host_refusal;

// Expected texts are spelled out here, so a change of wording in the adapter fails these tests.
const char* const kStale = "That value is from an earlier stop; the job has gone on since.";
const char* const kNoSession = "no debug session: launch or attach first";
const char* const kNoSetting = "This system's debugger shows values but does not change them.";

// The bodies of the frames in `bytes`, in order.
std::vector<std::string> bodies(const std::string& bytes) {
  // Splits the output by its length headers and not by looking for the next header alone, so a
  // body that itself contains header text stays in one piece. For "Content-Length: 2\r\n\r\n{}"
  // the header is at 0 and the blank line at 17; the length is the text from 16 to 17, the body
  // starts at 21 and the next search at 23.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    std::size_t header = bytes.find("Content-Length: ", at);
    if (header == std::string::npos) break;
    std::size_t end = bytes.find("\r\n\r\n", header);
    // 16 is the length of "Content-Length: ". std::stoul throws when no digits follow, which fails
    // the test.
    std::size_t length = std::stoul(bytes.substr(header + 16, end - header - 16));
    out.push_back(bytes.substr(end + 4, length));
    at = end + 4 + length;
  }
  return out;
}

// Runs requests through the real dispatcher against a scripted session. A test queues the host's
// answers on `session`, sends a request with ask(), body() or refusal(), and compares what was
// written and what `log` recorded of the host calls.
struct Inspect {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  dap::Adapter adapter{state, nullptr};
  // Borrowed: the constructor moves ownership into the adapter state, and this pointer is valid
  // only while the state keeps that session. It stays null when the fixture is built with `open`
  // false, so such tests must not queue answers.
  FakeDebugSession* session = nullptr;
  std::size_t seen = 0; // output frames already handed to the test
  // Incremented before use, so the first request has number 1. Expected responses name this number
  // as the request they answer.
  int seq = 0;

  // With `open` false the state has no session, which is how the tests reach the refusal for a
  // missing one.
  Inspect(bool open = true) {
    if (!open) return;
    auto owned = std::make_unique<FakeDebugSession>(log);
    session = owned.get();
    *state->session.lock() = std::move(owned);
  }
  // What the request wrote, each frame's body.
  std::vector<std::string> ask(const std::string& command, const std::string& arguments = "null") {
    // The arguments must be valid JSON, because the parse result is dereferenced unchecked.
    // Repeated members are fine, and several tests rely on them.
    dap::Incoming request{++seq, "request", command, *json::parse(arguments)};
    dap::handle_request(adapter, request);
    auto all = bodies(output.bytes());
    // The output keeps growing over the whole test, so frames returned earlier are skipped. If the
    // first request wrote two frames, `seen` is 2 and the next call returns from the third on.
    // Frames another thread wrote in the meantime are included as well.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  // The one response the request wrote; its body only.
  std::string body(const std::string& command, const std::string& arguments = "null") {
    auto written = ask(command, arguments);
    // A wrong number of frames is returned as text, so the caller's comparison fails and shows the
    // count. This also makes every body() comparison a check that no extra event was written.
    if (written.size() != 1) return "frames: " + std::to_string(written.size());
    auto value = *json::parse(written[0]);
    if (const json::Value* b = value.find("body")) return json::write(*b);
    return "";
  }
  std::string error(const std::string& message, bool show_user = true, const std::string& id = "") {
    return daptest::error_response_body(0, 0, "", message, show_user, id).substr(8).insert(0, "");
  }
  // The error part of the one response the request wrote.
  std::string refusal(const std::string& command, const std::string& arguments = "null") {
    auto written = ask(command, arguments);
    if (written.size() != 1) return "frames: " + std::to_string(written.size());
    auto value = *json::parse(written[0]);
    const json::Value* b = value.find("body");
    // An unexpected success comes back with the whole response in the text, so the failed
    // comparison shows what was answered instead.
    return b && b->find("error") ? json::write(*b->find("error")) : "no error: " + written[0];
  }
  // Registers a module with a source path up front, so that a stack trace finds it and has no need
  // to ask the editor.
  void module(const char* library, const char* program, const char* name, const char* path) {
    state->view.lock()->modules.put(dap::module_key({library, program}, name),
                                    dap::DebugModule{library, program, name, {name, path, {}, {}}, false});
  }
  std::vector<std::string> calls() const { return log->calls(); }
};

std::string shown_error(const std::string& message, bool show_user = false, const std::string& id = "") {
  // Members stand in the order json::write gives them: format, id, showUser, variables. The
  // message goes in unescaped, so it must not hold quotes or backslashes.
  std::string error = R"j({"format":")j" + message + R"j(","id":1,"showUser":)j" + (show_user ? "true" : "false");
  // The host's message id appears only when there is one; without it the whole `variables` member
  // is absent, not empty.
  if (!id.empty()) error += R"j(,"variables":{"messageId":")j" + id + R"j("})j";
  return error + "}";
}

dap::HostVariable plain(const char* name, const char* value = "1") { return {name, "INT(10)", value, false}; }
// The last flag marks a variable that has members. It is what earns a listed variable a reference
// of its own; plain ones get 0.
dap::HostVariable structure(const char* name) { return {name, "DS", "", true}; }

TEST(StackTrace, FramesAreNamedByTheirNonEmptyParts) {
  struct Case {
    dap::HostFrame frame;
    const char* name;
  };
  // Parts are program, module and procedure, each trimmed and dropped when blank; the library is
  // not shown. With all three blank only the statement part is left, and the name starts with a
  // space. The last row holds the largest 32-bit statement number, which must not turn negative.
  const Case cases[] = {
      {{"DEVLIB", "A", "", "C", 12, 0, false}, "A › C · stmt 12"},
      {{"DEVLIB", " ORDERS ", "ORDCALC", " TOTAL ", 7, 3, true}, "ORDERS › ORDCALC › TOTAL · stmt 7"},
      {{"DEVLIB", "", " ", "", 0, 0, false}, " · stmt 0"},
      {{"DEVLIB", "", "", "P", 4294967295u, 0, false}, "P · stmt 4294967295"},
  };
  for (const Case& c : cases) EXPECT_EQ(dap::frame_name(c.frame), c.name);
}

TEST(StackTrace, SourcesLinesAndPaging) {
  Inspect t;
  t.module("DEVLIB", "ORDERS", "ORDERS", "/src/orders.rpgle");
  // The last three values of a frame are its statement, its line and whether it has a source view.
  // The four frames take the different ways of showing a position.
  const std::vector<dap::HostFrame> stack{
      {"DEVLIB", "ORDERS", "ORDERS", "MAIN", 900, 9, true},  // the editor's source
      {"DEVLIB", "ORDERS", "ORDCALC", "", 300, 0, true},    // no line: statements
      {"DEVLIB", "ORDERS", "ORDFMT", "", 0, 0, false},      // neither: no source at all
      {"QSYS", "QCMD", "", "", 15, 0, false},
  };
  // The total counts the whole stack, not the page returned, so it is 4 even where the page is
  // empty.
  const std::string total = R"j("totalFrames":4})j";
  const std::string f1 = R"j({"column":1,"id":1,"line":9,"name":"ORDERS › ORDERS › MAIN · stmt 900","source":{"name":"ORDERS","path":"/src/orders.rpgle"}})j";
  // A source view without a line is not enough: line is 0, so the frame is shown by statement 300,
  // under a path made of library, program and module.
  const std::string f2 = R"j({"column":1,"id":2,"line":300,"name":"ORDERS › ORDCALC · stmt 300","source":{"name":"ORDCALC (statements)","origin":"statement numbers","path":"orvexdbg:/DEVLIB/ORDERS/ORDCALC","presentationHint":"deemphasize"}})j";
  // With neither line nor statement there is nothing to open, so the frame has no source and both
  // line and column are 0.
  const std::string f3 = R"j({"column":0,"id":3,"line":0,"name":"ORDERS › ORDFMT · stmt 0","presentationHint":"subtle"})j";
  // An empty module name is kept as it is, which leaves the leading space in the source name and
  // the slash at the end of the path.
  const std::string f4 = R"j({"column":1,"id":4,"line":15,"name":"QCMD · stmt 15","source":{"name":" (statements)","origin":"statement numbers","path":"orvexdbg:/QSYS/QCMD/","presentationHint":"deemphasize"}})j";
  struct Case {
    const char* arguments;
    std::string frames;
  };
  // Zero, negative or unreadable levels mean all the remaining frames, and an unreadable or
  // negative startFrame means 0. Of a repeated member the last counts: startFrame 0 then 2 with
  // one level gives the third frame. Ids are positions in the whole stack, so a page starting at 3
  // still begins with id 4.
  const Case cases[] = {
      {"null", f1 + "," + f2 + "," + f3 + "," + f4},
      {R"j({"levels":0})j", f1 + "," + f2 + "," + f3 + "," + f4},
      {R"j({"startFrame":1,"levels":2})j", f2 + "," + f3},
      {R"j({"startFrame":3,"levels":9})j", f4},
      {R"j({"startFrame":4})j", ""},
      {R"j({"startFrame":99})j", ""},
      {R"j({"startFrame":-1,"levels":-1})j", f1 + "," + f2 + "," + f3 + "," + f4},
      {R"j({"startFrame":1.5,"levels":"1"})j", f1 + "," + f2 + "," + f3 + "," + f4},
      {R"j({"startFrame":0,"startFrame":2,"levels":1})j", f3},
  };
  for (const Case& c : cases) {
    // One stack is queued for each request, because each request reads the stack from the host
    // again, whatever page it wants.
    t.session->stacks.push_back(stack);
    // body() accepts a single frame only, so this also shows that the registered module caused no
    // question to the editor.
    EXPECT_EQ(t.body("stackTrace", c.arguments), R"j({"stackFrames":[)j" + c.frames + "]," + total) << c.arguments;
  }
  // Only the module with a source view and a line was asked for; the answer is kept.
  EXPECT_EQ(t.state->view.lock()->frames, stack);
}

TEST(StackTrace, AFrameWithASourceViewAsksTheEditorOnceAndFallsBackToStatements) {
  Inspect t;
  const std::vector<dap::HostFrame> stack{{"DEVLIB", "HELLO", "HELLO", "", 500, 5, true}};
  // Two copies, one for each of the two requests below.
  t.session->stacks = {stack, stack};
  // Nobody answers the question: after the source wait the frame is shown by statements.
  auto first = t.ask("stackTrace");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], daptest::event_body(1, "orvex/debugSource", R"j({"id":1,"module":"HELLO","program":"DEVLIB/HELLO"})j"));
  EXPECT_NE(first[1].find(R"j("line":500,"name":"HELLO › HELLO · stmt 500","source":{"name":"HELLO (statements))j"),
            std::string::npos);
  // The module is known now: no second question.
  auto second = t.ask("stackTrace");
  // An unanswered question is remembered too; otherwise each stack trace would go through the
  // source wait again.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].find(R"j("line":500)j"), std::string::npos);
}

TEST(StackTrace, RefusedWithoutASessionAndWithTheHostsMessage) {
  Inspect none(false);
  EXPECT_EQ(none.refusal("stackTrace"), shown_error(kNoSession, true));
  Inspect t;
  // The message text keeps the host's id with its blanks, while the separate messageId is trimmed.
  // An id of blanks only gives no messageId, yet its blanks still stand before the colon.
  t.session->stacks.push_back(std::unexpected(host_refusal(tev::Status::NotAuthorized, " CPF9C01 ", "Not allowed.")));
  t.session->stacks.push_back(std::unexpected(host_refusal(tev::Status::Error, "       ", "Stack not available.")));
  EXPECT_EQ(t.refusal("stackTrace"), shown_error(" CPF9C01 : Not allowed.", true, "CPF9C01"));
  EXPECT_EQ(t.refusal("stackTrace"), shown_error("       : Stack not available.", true));
}

TEST(References, OnlyIntegersWithinTheirBoundsCount) {
  struct Case {
    const char* value;
    bool counts;
  };
  // For scopes' frameId (1 .. 2^32) and for variables' variablesReference (one scope listed).
  const Case frame_ids[] = {{"1", true},          {"4294967296", true}, {"0", false},   {"4294967297", false},
                            {"1.5", false},       {"1.0", false},       {"-1", false},  {"null", false},
                            {"\"1\"", false},     {"18446744073709551615", false}};
  // A frame id is the frame's index plus one, so 4294967296 stands for index 4294967295, the
  // largest that 32 bits hold. The value must be written as an integer: 1.0 is refused although it
  // equals 1.
  for (const Case& c : frame_ids) {
    // A new fixture for each value, because every accepted scopes request uses up a reference and
    // the check expects the first one.
    Inspect t;
    std::string arguments = std::string(R"j({"frameId":)j") + c.value + "}";
    if (c.counts) EXPECT_NE(t.body("scopes", arguments).find(R"j("variablesReference":1)j"), std::string::npos) << c.value;
    else EXPECT_EQ(t.refusal("scopes", arguments), shown_error(kStale)) << c.value;
  }
  // No arguments at all are refused like a bad frame id; scopes has no default frame.
  EXPECT_EQ(Inspect().refusal("scopes"), shown_error(kStale));

  // Only reference 1 exists here, so 2 is already stale. 4294967297 is 2^32 + 1 and would become 1
  // if it were cut to 32 bits, so its refusal shows that the full value is checked.
  const Case references[] = {{"1", true},      {"2", false},     {"0", false},   {"0.5", false},
                             {"4294967297", false}, {"-1", false}, {"null", false}, {"\"1\"", false}};
  for (const Case& c : references) {
    Inspect t;
    t.body("scopes", R"j({"frameId":1})j");
    std::string arguments = std::string(R"j({"variablesReference":)j") + c.value + "}";
    // Nothing is queued, so the scripted session lists no variables; an empty listing is a success
    // and not a refusal.
    if (c.counts) EXPECT_EQ(t.body("variables", arguments), R"j({"variables":[]})j") << c.value;
    else EXPECT_EQ(t.refusal("variables", arguments), shown_error(kStale)) << c.value;
  }
}

// A reference is a position in the list of containers, counted from 1. Asking twice for the same
// frame therefore gives 1 and then 2, and a frame the adapter has not seen is accepted.
TEST(Scopes, EveryCallAddsAContainerWithoutLookingAtTheStack) {
  Inspect t;
  const char* scope = R"j({"scopes":[{"expensive":false,"name":"Locals","presentationHint":"locals","variablesReference":)j";
  EXPECT_EQ(t.body("scopes", R"j({"frameId":1})j"), std::string(scope) + "1}]}");
  EXPECT_EQ(t.body("scopes", R"j({"frameId":1})j"), std::string(scope) + "2}]}");
  EXPECT_EQ(t.body("scopes", R"j({"frameId":3})j"), std::string(scope) + "3}]}");
  t.body("variables", R"j({"variablesReference":3})j");
  // The one host call comes from `variables`: frame id 3 has become index 2, and the dash stands
  // for no structure. The three scopes requests left nothing in the log.
  EXPECT_EQ(t.calls(), (std::vector<std::string>{"read_variables 2 -"}));
}

TEST(Variables, MembersAreShownWithoutTheStructuresName) {
  // Without an enclosing structure the name is shown whole, dots included.
  EXPECT_EQ(dap::display_name("DS.FLD", std::nullopt), "DS.FLD");
  struct Case {
    const char* name;
    const char* shown;
  };
  // The structure's name is cut off the front without regard to case, and then one dot if there is
  // one: DS..A keeps its second dot. A name equal to the structure's would be left empty, so it
  // stays whole, and a name that does not begin with it is unchanged.
  const Case cases[] = {{"DS.FLD", "FLD"}, {"ds.x", "x"}, {"DSX", "X"}, {"DS", "DS"}, {"OTHER", "OTHER"},
                        {"DS..A", ".A"}, {"D", "D"}};
  for (const Case& c : cases) EXPECT_EQ(dap::display_name(c.name, "DS"), c.shown) << c.name;
}

TEST(Variables, AListingRegistersStructuresAndAnnouncesSettingOnce) {
  Inspect t;
  t.body("scopes", R"j({"frameId":2})j");
  // The structure comes first in this listing, so it takes the next free reference, 2, after the
  // scope's 1.
  t.session->variables.push_back(std::vector{structure("DS"), plain("COUNT", "7")});
  auto written = t.ask("variables", R"j({"variablesReference":1})j");
  // The capabilities event comes first, where an answer to a host probe would have put it.
  ASSERT_EQ(written.size(), 2u);
  // Sequence numbers show the order: the scopes response was 1, the event is 2 and the response to
  // the second request is 3.
  EXPECT_EQ(written[0], daptest::event_body(2, "capabilities", R"j({"capabilities":{"supportsSetVariable":true}})j"));
  EXPECT_EQ(written[1],
            daptest::response_body(3, 2, "variables",
                                   R"j({"variables":[{"evaluateName":"DS","name":"DS","type":"DS","value":"","variablesReference":2},)j"
                                   R"j({"evaluateName":"COUNT","name":"COUNT","type":"INT(10)","value":"7","variablesReference":0}]})j"));
  // These answer a listing of DS. The names vary in case and in form so that both the shown name
  // and the untouched evaluateName can be checked.
  t.session->variables.push_back(std::vector{plain("DS.FLD", "a"), plain("ds.x"), plain("DSX"), structure("DS.SUB"),
                                             plain("OTHER")});
  // evaluateName stays exactly as the host sent it, since it is what later goes back to the host;
  // only `name` is shortened. DS.SUB gets reference 3.
  EXPECT_EQ(t.body("variables", R"j({"variablesReference":2})j"),
            R"j({"variables":[{"evaluateName":"DS.FLD","name":"FLD","type":"INT(10)","value":"a","variablesReference":0},)j"
            R"j({"evaluateName":"ds.x","name":"x","type":"INT(10)","value":"1","variablesReference":0},)j"
            R"j({"evaluateName":"DSX","name":"X","type":"INT(10)","value":"1","variablesReference":0},)j"
            R"j({"evaluateName":"DS.SUB","name":"SUB","type":"DS","value":"","variablesReference":3},)j"
            R"j({"evaluateName":"OTHER","name":"OTHER","type":"INT(10)","value":"1","variablesReference":0}]})j");
  // Opens the nested structure. The host must be asked by the full name DS.SUB, not by the shown
  // SUB.
  t.body("variables", R"j({"variablesReference":3})j");
  // A second local listing announces nothing; no host request ever asked to assign.
  t.body("scopes", R"j({"frameId":1})j");
  // References 1 to 3 are taken, so the second scope is number 4.
  t.session->variables.push_back(std::vector{plain("N")});
  EXPECT_EQ(t.ask("variables", R"j({"variablesReference":4})j").size(), 1u);
  // Each nested listing keeps the frame of the scope it came from: index 1 for all of the first
  // three calls, and 0 for the scope of frame 1.
  EXPECT_EQ(t.calls(), (std::vector<std::string>{"read_variables 1 -", "read_variables 1 DS", "read_variables 1 DS.SUB",
                                                 "read_variables 0 -"}));
}

TEST(Variables, OnlyALocalScopeWithAPlainVariableAnnounces) {
  struct Case {
    const char* what;
    bool local;
    std::vector<dap::HostVariable> variables;
    bool announces;
  };
  // The listing has to be of a scope and hold at least one variable that is not a structure,
  // wherever it stands in the list.
  const Case cases[] = {
      {"structures only", true, {structure("A"), structure("B")}, false},
      {"empty", true, {}, false},
      {"members of a structure", false, {plain("DS.A")}, false},
      {"a plain variable after a structure", true, {structure("A"), plain("B")}, true},
  };
  for (const Case& c : cases) {
    Inspect t;
    t.body("scopes", R"j({"frameId":1})j");
    // A member listing needs reference 2, which exists only after a structure has been listed. The
    // flag is put back to Unknown around that first listing, so that only the listing under test
    // can change it.
    if (!c.local) {
      t.session->variables.push_back(std::vector{structure("DS")});
      t.state->view.lock()->can_set_values = dap::CanSetValues::Unknown;
      t.ask("variables", R"j({"variablesReference":1})j");
      t.state->view.lock()->can_set_values = dap::CanSetValues::Unknown;
    }
    t.session->variables.push_back(c.variables);
    auto written = t.ask("variables", c.local ? R"j({"variablesReference":1})j" : R"j({"variablesReference":2})j");
    EXPECT_EQ(written.size(), c.announces ? 2u : 1u) << c.what;
    EXPECT_EQ(t.state->view.lock()->can_set_values,
              c.announces ? dap::CanSetValues::Yes : dap::CanSetValues::Unknown) << c.what;
    // The same flag decides whether setVariable is carried out: while it is Unknown the request is
    // refused, and after the announcement it goes through.
    auto set = t.ask("setVariable", R"j({"variablesReference":1,"name":"B","value":"2"})j");
    ASSERT_EQ(set.size(), 1u) << c.what;
    if (c.announces) EXPECT_NE(set[0].find(R"j("success":true)j"), std::string::npos) << c.what;
    else EXPECT_NE(set[0].find(kNoSetting), std::string::npos) << c.what;
  }
}

TEST(Variables, RefusedWithoutASessionOrWithTheHostsMessage) {
  Inspect none(false);
  // Scopes needs no session, so reference 1 is valid here and the refusal below can only be about
  // the missing session.
  none.body("scopes", R"j({"frameId":1})j");
  EXPECT_EQ(none.refusal("variables", R"j({"variablesReference":1})j"), shown_error(kNoSession, true));
  Inspect t;
  t.body("scopes", R"j({"frameId":1})j");
  // A failed listing says nothing about what can be set, so the flag must stay Unknown, as checked
  // at the end.
  t.session->variables.push_back(std::unexpected(host_refusal(tev::Status::NotAuthorized, "CPF2189 ", "Not authorized.")));
  EXPECT_EQ(t.refusal("variables", R"j({"variablesReference":1})j"), shown_error("CPF2189 : Not authorized.", true, "CPF2189"));
  EXPECT_EQ(t.state->view.lock()->can_set_values, dap::CanSetValues::Unknown);
}

// A listing the job has stopped anew under: the local scope, then a member listing.
struct Listed : Inspect {
  // Leaves reference 1 for the locals and 2 for the members of DS, setting values announced, and
  // two host calls in the log. Tests built on this count on all of these.
  Listed() {
    body("scopes", R"j({"frameId":1})j");
    session->variables.push_back(std::vector{structure("DS"), plain("COUNT", "7")});
    ask("variables", R"j({"variablesReference":1})j");
    session->variables.push_back(std::vector{plain("DS.FLD", "a"), plain("ds.Other")});
    ask("variables", R"j({"variablesReference":2})j");
  }
};

TEST(SetVariable, TheDisplayNameGoesBackToTheEvaluateName) {
  struct Case {
    const char* arguments;
    std::vector<std::string> evaluations;
  };
  // The name is matched without regard to case against the shown names of that container, and the
  // host gets the stored evaluateName: fld becomes DS.FLD. A name not found there is sent as
  // written. The value is trimmed; a name or value that is not a string reads as empty.
  const Case cases[] = {
      {R"j({"variablesReference":2,"name":"fld","value":"  'new'  "})j", {"evaluate_expression 0 DS.FLD = 'new'", "evaluate_expression 0 DS.FLD"}},
      {R"j({"variablesReference":2,"name":"OTHER","value":"3"})j", {"evaluate_expression 0 ds.Other = 3", "evaluate_expression 0 ds.Other"}},
      {R"j({"variablesReference":2,"name":"NOPE","value":"3"})j", {"evaluate_expression 0 NOPE = 3", "evaluate_expression 0 NOPE"}},
      {R"j({"variablesReference":1,"name":"count","value":"8","name":"COUNT"})j", {"evaluate_expression 0 COUNT = 8", "evaluate_expression 0 COUNT"}},
      {R"j({"variablesReference":1,"name":5,"value":null})j", {"evaluate_expression 0  = ", "evaluate_expression 0 "}},
  };
  for (const Case& c : cases) {
    Listed t;
    // Setting takes two host calls. The answer to the assignment is dropped, and the answer to the
    // second, which reads the variable back, is what the editor sees, so it shows the host's own
    // form of the value.
    t.session->evaluations = {std::string("ignored"), std::string("'new' as the host shows it")};
    EXPECT_EQ(t.body("setVariable", c.arguments), R"j({"value":"'new' as the host shows it"})j") << c.arguments;
    auto calls = t.calls();
    // Skips the two listings made by the Listed constructor.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()), c.evaluations) << c.arguments;
  }
}

TEST(SetVariable, StaleNumbersAndHostFailuresAreShown) {
  Listed t;
  // References 1 and 2 exist, so 3 is the first unknown one. Unlike in `variables`, a stale number
  // here is shown to the user.
  for (const char* reference : {"0", "0.5", "3", "4294967297", "null"})
    EXPECT_EQ(t.refusal("setVariable", std::string(R"j({"name":"FLD","value":"1","variablesReference":)j") + reference + "}"),
              shown_error(kStale, true))
        << reference;
  // Only one answer is queued: when the assignment fails, its message is returned and no value is
  // read back.
  t.session->evaluations.push_back(std::unexpected(host_refusal(tev::Status::Error, " CPF7E02", "Value does not fit.")));
  EXPECT_EQ(t.refusal("setVariable", R"j({"variablesReference":2,"name":"FLD","value":"999"})j"),
            shown_error(" CPF7E02: Value does not fit.", true, "CPF7E02"));
  // Here the assignment succeeds and reading back fails. The request is still refused, with the
  // second call's message; an empty id leaves out the colon as well.
  t.session->evaluations = {std::string(), std::unexpected(host_refusal(tev::Status::Error, "", "Gone."))};
  EXPECT_EQ(t.refusal("setVariable", R"j({"variablesReference":2,"name":"FLD","value":"1"})j"), shown_error("Gone.", true));
  // A step makes every number stale.
  t.ask("next");
  EXPECT_EQ(t.refusal("setVariable", R"j({"variablesReference":2,"name":"FLD","value":"1"})j"), shown_error(kStale, true));
  EXPECT_EQ(t.refusal("variables", R"j({"variablesReference":1})j"), shown_error(kStale));
}

TEST(Evaluate, TheExpressionAsTheHostGetsIt) {
  struct Case {
    const char* arguments;
    const char* sent; // nullptr: refused before the host
    std::string refusal;
  };
  // The text is trimmed first. An EVAL prefix in any case, followed by a blank, is then cut, but
  // only in the repl context. A missing frameId means frame index 0, whereas null or 0 is refused
  // as stale. On a hover any equals sign is refused, a comparison such as X>=1 included.
  const Case cases[] = {
      {R"j({"expression":"EVAL  x ","context":"repl"})j", "evaluate_expression 0 x", ""},
      {R"j({"expression":" eval COUNT","context":"repl"})j", "evaluate_expression 0 COUNT", ""},
      {R"j({"expression":"EVAL  x ","context":"watch"})j", "evaluate_expression 0 EVAL  x", ""},
      {R"j({"expression":"EVALX","context":"repl"})j", "evaluate_expression 0 EVALX", ""},
      // Trimmed first, so the prefix needs something after it.
      {R"j({"expression":"eval ","context":"repl"})j", "evaluate_expression 0 eval", ""},
      {R"j({"expression":"EVAL \t x","context":"repl"})j", "evaluate_expression 0 x", ""},
      {R"j({"expression":"  \t "})j", nullptr, shown_error("nothing to evaluate")},
      {R"j({"expression":7})j", nullptr, shown_error("nothing to evaluate")},
      {R"j({"expression":"X","frameId":3})j", "evaluate_expression 2 X", ""},
      {R"j({"expression":"X","frameId":0})j", nullptr, shown_error(kStale)},
      {R"j({"expression":"X","frameId":null})j", nullptr, shown_error(kStale)},
      {R"j({"expression":"X = 1","context":"repl"})j", "evaluate_expression 0 X = 1", ""},
      {R"j({"expression":"X >= 1","context":"watch"})j", "evaluate_expression 0 X >= 1", ""},
      {R"j({"expression":" X = 0 ","context":"hover"})j", nullptr,
       shown_error("A hover only shows values; it does not evaluate an assignment.")},
      {R"j({"expression":"X>=1","context":"hover"})j", nullptr,
       shown_error("A hover only shows values; it does not evaluate an assignment.")},
      {R"j({"expression":"  ","context":"hover"})j", nullptr, shown_error("nothing to evaluate")},
      {R"j({"expression":"X","context":"hover"})j", "evaluate_expression 0 X", ""},
  };
  for (const Case& c : cases) {
    Inspect t;
    t.session->evaluations.push_back(std::string("5"));
    // Rows without a sent expression must be refused by the adapter itself, so their queued answer
    // stays unused.
    if (c.sent) {
      EXPECT_EQ(t.body("evaluate", c.arguments), R"j({"result":"5","variablesReference":0})j") << c.arguments;
      // The whole log is compared: one evaluation is one host call, with no reading back
      // afterwards, even for X = 1.
      EXPECT_EQ(t.calls(), std::vector<std::string>{c.sent}) << c.arguments;
    } else {
      EXPECT_EQ(t.refusal("evaluate", c.arguments), c.refusal) << c.arguments;
      // An empty log proves the refusal came before any host call.
      EXPECT_TRUE(t.calls().empty()) << c.arguments;
    }
  }
}

TEST(Evaluate, FailuresAreShownExceptOnAHover) {
  struct Case {
    const char* context;
    bool shown;
  };
  // The context changes only the showUser flag; the text and the message id are the same, so the
  // editor can still display them where the hover is.
  for (const Case& c : {Case{"repl", true}, Case{"watch", true}, Case{"hover", false}}) {
    std::string arguments = std::string(R"j({"expression":"X","context":")j") + c.context + "\"}";
    EXPECT_EQ(Inspect(false).refusal("evaluate", arguments), shown_error(kNoSession, c.shown)) << c.context;
    Inspect t;
    t.session->evaluations.push_back(std::unexpected(host_refusal(tev::Status::Error, "  CPF7E01  ", "Name X not found.")));
    EXPECT_EQ(t.refusal("evaluate", arguments), shown_error("  CPF7E01  : Name X not found.", c.shown, "CPF7E01")) << c.context;
  }
}

// The event pump delivers a stop while `variables` waits for the host: both go on, the request
// is answered, and nothing of the earlier stop reaches the new stop's tables.
TEST(Variables, AStopWhileTheHostAnswersLeavesTheNewStopsTablesAlone) {
  Inspect t;
  auto [sender, receiver] = support::channel<tev::DebugEvent>();
  // Taken before the pump starts, so the pump is tied to the session open now.
  auto session = t.state->view.lock()->session_end;
  // The thread refers to the fixture by reference and takes over the receiving end. It has to be
  // joined before this test returns.
  std::thread pump([&, receiver = std::move(receiver)]() mutable { dap::event_pump(std::move(receiver), t.state, session); });
  t.body("scopes", R"j({"frameId":1})j");
  // Runs on the requesting thread inside the scripted host call, which is what puts the stop
  // between asking the host and storing its answer.
  t.log->on_call = [&](const std::string& call) {
    // Reacts to the listing of frame index 0 only; other calls pass without sending a stop.
    if (call != "read_variables 0 -") return;
    sender.send(tev::DebugEvent{tev::DebugEvent::Stopped{
        ipc::JobId{"QPADEV0001", "JDOE", "123456"}, tev::StopReason{tev::StopReason::Step{}},
        {{"DEVLIB", "HELLO"}, "HELLO", "HELLO", 5, 500, ipc::View::Source}}});
    // Held inside the host call, with the session lock taken, until the pump has told the editor.
    EXPECT_TRUE(t.output.wait_for(R"j("event":"stopped")j"));
  };
  t.session->variables.push_back(std::vector{structure("DS"), plain("COUNT", "7")});
  // The stop is written while the request is still running, so its frames come first and the
  // response is the last one.
  auto written = t.ask("variables", R"j({"variablesReference":1})j");
  ASSERT_FALSE(written.empty());
  // DS has members, yet its reference is 0: the stop it belongs to is over, so it was not
  // registered and cannot be opened.
  EXPECT_NE(written.back().find(R"j({"evaluateName":"DS","name":"DS","type":"DS","value":"","variablesReference":0})j"),
            std::string::npos)
      << written.back();
  // The stop emptied the containers, and the late answer must not fill them again; otherwise the
  // editor's next reference could lead to a variable of the earlier stop.
  EXPECT_TRUE(t.state->view.lock()->containers.empty());
  // The hook refers to locals of this test, so it is removed before they go away.
  t.log->on_call = nullptr;
  EXPECT_EQ(t.refusal("variables", R"j({"variablesReference":1})j"), shown_error(kStale));
  // Closing the sending end lets the pump finish; without this the join below would wait forever.
  sender.reset();
  pump.join();
}

} // namespace
