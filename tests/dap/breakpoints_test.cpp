// setBreakpoints with the scripted host: how the arguments read, which module a source goes to,
// and the answer for every breakpoint, verified or with its reason.
#include <gtest/gtest.h>

#include "adapter_harness.hpp"
#include "dap/breakpoints/breakpoint_args.hpp"
#include "dap/breakpoints/set_breakpoints.hpp"
#include "dap/requests/dispatch.hpp"
#include "dap/source/fetch_source_view.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeDebugSession;
using daptest::frame;

// Follows setBreakpoints from its JSON arguments to the answer. read_set_breakpoints_args turns
// the arguments into a path and a list of lines, and set_source_breakpoints finds the module
// registered for that path, sends the list to the host session and answers for each requested
// breakpoint. Breakpoints holds the state these tests share across calls, including the running
// ids, and the expected bodies are put together as plain text. For that reason this message has
// its quotes already escaped as JSON.
const char* const kNoModule = "No program under debug was compiled from this source: add its program to \\\"programs\\\".";
const char* const kNoSourceView =
    "This module has no source view: compile it with DBGVIEW(*SOURCE) to set breakpoints in its source.";

// The result of the parse is dereferenced unchecked, so the text has to be valid JSON.
json::Value parsed(const char* text) { return *json::parse(text); }

TEST(BreakpointArgs, ReadEveryElementWithoutRefusingAny) {
  struct Case {
    const char* arguments;
    std::string path;
    std::vector<dap::RequestedBreakpoint> breakpoints;
  };
  // Each element keeps its place, so nine elements give nine breakpoints. A line that is not a
  // whole number within 32 unsigned bits reads as 0: 4294967295 is kept, while 4294967296, -5,
  // 1.5, "7" and a missing line are not. Conditions are trimmed, and a blank one or one that is no
  // string counts as none. Of repeated keys the last wins. A path that is no string reads as
  // empty, and breakpoints that are no array as an empty list.
  const Case cases[] = {
      {R"({"source":{"path":"/a.rpgle"},"breakpoints":[{"line":12},{"line":-5},{"line":1.5},{"line":"7"},
          {"line":4294967295},{"line":4294967296},{},5,null]})",
       "/a.rpgle",
       {{12, {}}, {0, {}}, {0, {}}, {0, {}}, {4294967295u, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}}},
      {R"({"source":{"path":"/a"},"breakpoints":[{"line":3,"condition":"  \t "},{"line":4,"condition":" X > 1 "},
          {"line":5,"condition":7},{"line":6,"condition":""}]})",
       "/a",
       {{3, {}}, {4, "X > 1"}, {5, {}}, {6, {}}}},
      {R"({"source":{"path":"/first","path":"/last"},"breakpoints":[{"line":1,"line":2,"condition":"A","condition":"B"}]})",
       "/last",
       {{2, "B"}}},
      {R"({"source":{"path":5},"breakpoints":{"line":1}})", "", {}},
      {R"({"source":"/a","breakpoints":"x"})", "", {}},
      {R"([{"path":"/a"}])", "", {}},
      {R"(null)", "", {}},
  };
  for (const Case& c : cases) {
    dap::SetBreakpointsArgs args = dap::read_set_breakpoints_args(parsed(c.arguments));
    EXPECT_EQ(args.path, c.path) << c.arguments;
    EXPECT_EQ(args.breakpoints, c.breakpoints) << c.arguments;
  }
  // The source is kept as the JSON value the editor sent, because the answer repeats it for each
  // breakpoint; without one it is null.
  EXPECT_TRUE(dap::read_set_breakpoints_args(parsed(R"({"breakpoints":[]})")).source.is_null());
  EXPECT_EQ(dap::read_set_breakpoints_args(parsed(R"({"source":{"name":"x"}})")).source, parsed(R"({"name":"x"})"));
}

struct Breakpoints {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  // Points at the session that the state owns: null until open is called, and valid only as long
  // as the state keeps that session.
  FakeDebugSession* session = nullptr;

  void open() {
    auto owned = std::make_unique<FakeDebugSession>(log);
    session = owned.get();
    *state->session.lock() = std::move(owned);
  }
  // Registers the module straight in the view, without a host call, so the log stays empty and a
  // module can exist without any session.
  void module(const char* library, const char* program, const char* name, const char* path) {
    dap::DebugModule m{library, program, name, {name, path, {}, {}}, false};
    state->view.lock()->modules.put(dap::module_key({library, program}, name), m);
  }
  // The body as the editor reads it.
  std::string set(const char* arguments) {
    return json::write(dap::set_source_breakpoints(*state, dap::read_set_breakpoints_args(parsed(arguments))));
  }
};

// Builds the text that json::write gives, with the keys in alphabetical order. Message and source
// are pasted in unchanged, so the message must be escaped already and the source written
// compactly.
std::string rejected(std::uint64_t id, std::uint32_t line, const std::string& message, const std::string& source) {
  return R"({"id":)" + std::to_string(id) + R"(,"line":)" + std::to_string(line) + R"(,"message":")" + message +
         R"(","source":)" + source + R"(,"verified":false})";
}
std::string verified(std::uint64_t id, std::uint32_t line, const std::string& source) {
  return R"({"id":)" + std::to_string(id) + R"(,"line":)" + std::to_string(line) + R"(,"source":)" + source +
         R"(,"verified":true})";
}
std::string body(const std::vector<std::string>& breakpoints) {
  std::string out = R"({"breakpoints":[)";
  for (std::size_t i = 0; i < breakpoints.size(); ++i) out += (i ? "," : "") + breakpoints[i];
  return out + "]}";
}

TEST(SetBreakpoints, WithoutAMatchingModuleEveryBreakpointIsUnverified) {
  struct Case {
    const char* what;
    const char* arguments;
    const char* source;
    const char* message;
  };
  // The source is repeated exactly as it came, even though the statement source is recognised
  // despite its leading blank and capitals.
  const Case cases[] = {
      {"a file before any launch", R"({"source":{"path":"/src/hello.rpgle"},"breakpoints":[{"line":5},{"line":9}]})",
       R"({"path":"/src/hello.rpgle"})", kNoModule},
      {"a statement-number source", R"({"source":{"path":" OrvexDbg:/DEVLIB/HELLO/HELLO"},"breakpoints":[{"line":5},{"line":9}]})",
       R"({"path":" OrvexDbg:/DEVLIB/HELLO/HELLO"})", kNoSourceView},
      {"no source at all", R"({"breakpoints":[{"line":5},{"line":9}]})", "null", kNoModule},
  };
  for (const Case& c : cases) {
    // No session is opened here, yet the reason given concerns the module: the lookup comes before
    // the session is needed, and the host is not called.
    Breakpoints b;
    EXPECT_EQ(b.set(c.arguments), body({rejected(1, 5, c.message, c.source), rejected(2, 9, c.message, c.source)}))
        << c.what;
    EXPECT_TRUE(b.log->calls().empty()) << c.what;
  }
}

TEST(SetBreakpoints, AKnownModuleGetsTheWholeListAndThePlacedLines) {
  Breakpoints b;
  b.open();
  b.module("DEVLIB", "HELLO", "HELLO", "C:/Src/Hello.rpgle");
  // Fewer placed lines than requested: the rest stand at their requested lines.
  b.session->breakpoint_lines.push_back(std::vector<std::uint32_t>{20});
  // Matches the registered "C:/Src/Hello.rpgle" although case and slashes differ, while the answer
  // keeps the editor's own spelling.
  const char* source = R"({"name":"hello","path":"c:\\SRC\\hello.RPGLE"})";
  std::string args = std::string(R"({"source":)") + source +
                     R"(,"breakpoints":[{"line":25},{"line":7,"condition":"   "},{"line":9,"condition":" N = 1 "}]})";
  EXPECT_EQ(b.set(args.c_str()), body({verified(1, 20, source), verified(2, 7, source), verified(3, 9, source)}));
  EXPECT_EQ(b.log->calls(), (std::vector<std::string>{"set_breakpoints DEVLIB/HELLO HELLO 25 7 9?N = 1"}));

  // An empty list still goes to the host, and the ids count on.
  EXPECT_EQ(b.set(R"({"source":{"path":"c:/src/hello.rpgle"},"breakpoints":[]})"), body({}));
  // A file URI is not turned into a path, so it matches no module. Its breakpoint still takes id
  // 4, which is why the next one is 5, but it makes no host call: four requests, three calls.
  EXPECT_EQ(b.set(R"({"source":{"path":"file:///c%3A/src/hello.rpgle"},"breakpoints":[{"line":1}]})"),
            body({rejected(4, 1, kNoModule, R"({"path":"file:///c%3A/src/hello.rpgle"})")}));
  EXPECT_EQ(b.set(R"({"source":{"path":"c:/src/hello.rpgle"},"breakpoints":[{"line":3}]})"),
            body({verified(5, 3, R"({"path":"c:/src/hello.rpgle"})")}));
  EXPECT_EQ(b.log->calls().size(), 3u);
  EXPECT_EQ(b.log->calls()[1], "set_breakpoints DEVLIB/HELLO HELLO");
}

TEST(SetBreakpoints, TheFirstRegisteredModuleOfASharedSourceWins) {
  Breakpoints b;
  b.open();
  b.module("DEVLIB", "ZETA", "ZETA", "/src/shared.rpgle");
  b.module("DEVLIB", "ALPHA", "ALPHA", "/SRC/Shared.rpgle");
  b.module("DEVLIB", "ZETA", "ZETA", "/src/shared.rpgle"); // registered again: keeps its place
  // All three paths match when case is ignored, so the order of registration decides: ZETA came
  // first, though ALPHA sorts before it. Registering ZETA again neither moves it behind ALPHA nor
  // makes a second host call.
  EXPECT_EQ(b.set(R"({"source":{"path":"/src/shared.rpgle"},"breakpoints":[{"line":2}]})"),
            body({verified(1, 2, R"({"path":"/src/shared.rpgle"})")}));
  EXPECT_EQ(b.log->calls(), (std::vector<std::string>{"set_breakpoints DEVLIB/ZETA ZETA 2"}));
}

TEST(SetBreakpoints, AModuleShownByStatementsOrWithoutSessionOrRefusedIsUnverified) {
  const char* args = R"({"source":{"path":"/src/hello.rpgle"},"breakpoints":[{"line":4}]})";
  const char* source = R"({"path":"/src/hello.rpgle"})";
  {
    Breakpoints b; // the editor named no file for this module: it stands at its statement source
    b.open();
    // The module is registered by the adapter's own code here instead of the helper, so the path
    // it stands under is the one a real launch would give.
    dap::fetch_source_view(*b.state, {"DEVLIB", "HELLO"}, "HELLO", false);
    EXPECT_EQ(b.set(R"({"source":{"path":"orvexdbg:/DEVLIB/HELLO/HELLO"},"breakpoints":[{"line":4}]})"),
              body({rejected(1, 4, kNoSourceView, R"({"path":"orvexdbg:/DEVLIB/HELLO/HELLO"})")}));
  }
  {
    Breakpoints b; // a module registered for a session that has gone
    b.module("DEVLIB", "HELLO", "HELLO", "/src/hello.rpgle");
    // The module is found this time, so the missing session is what remains to be reported, and
    // not kNoModule.
    EXPECT_EQ(b.set(args), body({rejected(1, 4, "no debug session: launch or attach first", source)}));
  }
  {
    Breakpoints b;
    b.open();
    b.module("DEVLIB", "HELLO", "HELLO", "/src/hello.rpgle");
    // A refusal of the whole list by the host becomes the message of the breakpoint, with the
    // message id in front; the request itself does not fail.
    b.session->breakpoint_lines.push_back(
        std::unexpected(daptest::host_refusal(tev::Status::NotFound, "CPF7E02", "Module HELLO not found.")));
    EXPECT_EQ(b.set(args), body({rejected(1, 4, "CPF7E02: Module HELLO not found.", source)}));
  }
}

TEST(SetBreakpoints, IsARequestOfTheTableThatNeverFails) {
  daptest::WatchedOutput output;
  dap::Adapter adapter{dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits())};
  // The breakpoint cannot be placed, but the response still says success: the failure shows only
  // in the breakpoint's own entry.
  dap::handle_request(adapter, dap::Incoming{3, "request", "setBreakpoints", parsed(R"({"breakpoints":[{"line":5}]})")});
  // Arguments that are no object read as no source and no breakpoints, which gives an empty list
  // instead of an error.
  dap::handle_request(adapter, dap::Incoming{4, "request", "setBreakpoints", parsed("[1,2]")});
  EXPECT_EQ(output.bytes(),
            frame(std::string(R"({"body":)") + body({rejected(1, 5, kNoModule, "null")}) +
                  R"(,"command":"setBreakpoints","request_seq":3,"seq":1,"success":true,"type":"response"})") +
                frame(R"({"body":{"breakpoints":[]},"command":"setBreakpoints","request_seq":4,"seq":2,"success":true,"type":"response"})"));
}

} // namespace
