// Source views: the key that matches the editor's paths, the statement-number source, and the
// exchange with the editor that names a module's source file, with a short source wait.
#include <gtest/gtest.h>

#include <thread>

#include "adapter_harness.hpp"
#include "dap/frames/stdin_reader.hpp"
#include "dap/source/fetch_source_view.hpp"
#include "dap/source/source_key.hpp"

namespace {

using namespace std::chrono_literals;
using daptest::frame;

TEST(SourceKey, NormalisesPathsAndUris) {
  struct Case {
    const char* path;
    const char* key;
  };
  // Backslashes become slashes, escapes are decoded and letters are put in lower case, beyond
  // ASCII too: Ä becomes ä. A scheme starts with a letter and is longer than one, so C: is a drive
  // and 1ab: is no scheme, and both keep what follows a question mark. In "%+9" the two characters
  // are read as a signed number, 9, which is the tab.
  const Case cases[] = {
      {"  C:\\Src\\Hello.RPGLE \t", "c:/src/hello.rpgle"},                     // a drive is not a scheme
      {"c:/src/hello.rpgle", "c:/src/hello.rpgle"},
      {"file:///C%3A/Src/Hello%20World.rpgle", "file:///c:/src/hello world.rpgle"}, // scheme kept, escapes read
      {"file:///src/a.rpgle?x=1#top", "file:///src/a.rpgle"},                  // a URI loses query and fragment
      {"file:///src/a.rpgle#top?x", "file:///src/a.rpgle"},
      {"/src/a?b#c.rpgle", "/src/a?b#c.rpgle"},                                // a plain path keeps them
      {"vscode-remote+x.y:/A", "vscode-remote+x.y:/a"},
      {"1ab:/X", "1ab:/x"},                                                    // no letter first: not a URI
      {"1ab:/X?Y", "1ab:/x?y"},
      {"/a%2fb%2Fc", "/a/b/c"},
      {"/a%+9b", "/a\tb"},                                                     // "%+" and one digit
      {"/a%zz%4", "/a%zz%4"},                                                  // no escape: copied
      {"/a%FF", "/a\xEF\xBF\xBD"},                                             // a byte that is no UTF-8
      {"/\xC3\x84RGER", "/\xC3\xA4rger"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dap::source_key(c.path), c.key) << c.path;
  // The scheme is part of the key, so a URI and a plain path to the same file do not match each
  // other.
  EXPECT_NE(dap::source_key("file:///c:/src/a.rpgle"), dap::source_key("c:/src/a.rpgle"));
}

// The names are trimmed for both uses, but the path shown to the editor keeps their letter case
// while the module key is put in upper case, so that lookups do not depend on it.
TEST(SourceView, StatementSourceAndModuleKey) {
  dap::ProgramName program{" MyLib ", "Pgm "};
  dap::SourceRecord source = dap::statement_source(program, " Mod ");
  EXPECT_EQ(source, (dap::SourceRecord{"Mod (statements)", "orvexdbg:/MyLib/Pgm/Mod", "statement numbers", "deemphasize"}));
  EXPECT_EQ(dap::module_key(program, " Mod "), "MYLIB/PGM/MOD");
  EXPECT_EQ(json::write(dap::source_json(source)),
            R"x({"name":"Mod (statements)","origin":"statement numbers","path":"orvexdbg:/MyLib/Pgm/Mod","presentationHint":"deemphasize"})x");
}

TEST(SourceView, ModulesKeepTheirRegistrationOrder) {
  dap::ModuleTable table;
  for (const char* name : {"ZED", "ALPHA", "MID"}) table.put(name, dap::DebugModule{"L", "P", name, {}, false});
  // Putting a key that is already there replaces the module in its old place: ALPHA stays second,
  // and the size stays 3.
  table.put("ALPHA", dap::DebugModule{"L", "P", "ALPHA", {"again", "", {}, {}}, false});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.in_order()[0].module, "ZED");
  EXPECT_EQ(table.in_order()[1].source.name, "again");
  EXPECT_EQ(table.in_order()[2].module, "MID");
}

struct Fetch {
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());

  // The editor: once the event with this id is out, answers with the arguments.
  std::thread answer_when_asked(std::uint64_t id, json::Value arguments) {
    // The thread uses this object, so a test must join it before its Fetch goes out of scope. The
    // lambda is mutable because the arguments are moved on into the request.
    return std::thread([this, id, arguments = std::move(arguments)]() mutable {
      // The comma after the number keeps id 1 from matching an event with id 10 or higher. Waiting
      // for the event first ensures that the question is already pending when the answer arrives.
      ASSERT_TRUE(output.wait_for(R"({"id":)" + std::to_string(id) + ","));
      dap::answer_debug_source(*state, dap::Incoming{90, "request", "orvex/debugSource", std::move(arguments)});
    });
  }
};

const dap::ProgramName kHello{"DEVLIB", "HELLO"};

// fetch_source_view blocks until the answer is in, so the editor has to be played by a second
// thread.
TEST(SourceView, TheEditorNamesTheSource) {
  Fetch f;
  std::thread editor = f.answer_when_asked(
      1, json::Value::object({{"id", 1}, {"name", " hello.rpgle"}, {"path", "  /src/hello.rpgle "}}));
  dap::DebugModule module = dap::fetch_source_view(*f.state, kHello, " HELLO ", true);
  editor.join();
  // The path is trimmed but the name is taken as the editor sent it, leading blank included. The
  // module name " HELLO " is stored trimmed.
  EXPECT_EQ(module, (dap::DebugModule{"DEVLIB", "HELLO", "HELLO", {" hello.rpgle", "/src/hello.rpgle", {}, {}}, false}));
  EXPECT_EQ(f.output.bytes(),
            frame(R"({"body":{"id":1,"module":"HELLO","program":"DEVLIB/HELLO"},"event":"orvex/debugSource","seq":1,"type":"event"})") +
                frame(R"({"command":"orvex/debugSource","request_seq":90,"seq":2,"success":true,"type":"response"})"));
  EXPECT_TRUE(f.state->pending_sources.lock()->waiting.empty());
  // The same module in other letter case is the stored one: no second question.
  EXPECT_EQ(dap::fetch_source_view(*f.state, dap::ProgramName{"devlib", "hello"}, "Hello", true), module);
  // One module and a next id of 2 show that the second fetch, with names in other letter case,
  // found the stored entry and used no new id.
  EXPECT_EQ(f.state->view.lock()->modules.size(), 1u);
  EXPECT_EQ(f.state->pending_sources.lock()->next_id, 2u);
}

TEST(SourceView, AnswersWithoutAUsablePathGiveTheStatementSource) {
  struct Case {
    const char* what;
    json::Value answer;
    bool from_editor;
    const char* name;
  };
  // The path decides: blank, missing or not text, it makes the answer useless, whatever the name
  // says. A missing or unusable name is harmless and is replaced by the trimmed module name.
  const Case cases[] = {
      {"blank path", json::Value::object({{"id", 1}, {"path", " \t "}}), false, ""},
      {"path not text", json::Value::object({{"id", 1}, {"path", 5}}), false, ""},
      {"no path", json::Value::object({{"id", 1}, {"name", "x"}}), false, ""},
      {"no name", json::Value::object({{"id", 1}, {"path", "/a"}}), true, "HELLO"},
      {"name not text", json::Value::object({{"id", 1}, {"name", true}, {"path", "/a"}}), true, "HELLO"},
  };
  for (const Case& c : cases) {
    Fetch f;
    std::thread editor = f.answer_when_asked(1, c.answer);
    dap::DebugModule module = dap::fetch_source_view(*f.state, kHello, " HELLO", true);
    editor.join();
    EXPECT_EQ(module.without_source_view, !c.from_editor) << c.what;
    if (c.from_editor) EXPECT_EQ(module.source, (dap::SourceRecord{c.name, "/a", {}, {}})) << c.what;
    else EXPECT_EQ(module.source, dap::statement_source(kHello, "HELLO")) << c.what;
  }
  // The reader's view of an answer: the last of a repeated member counts.
  json::Value twice = *json::parse(R"({"path":"/first","path":"/last"})");
  EXPECT_EQ(dap::read_debug_source_answer(twice, "M")->path, "/last");
  // An answer that is not an object gives no result, even if it contains a path.
  EXPECT_FALSE(dap::read_debug_source_answer(json::Value::array({"/a"}), "M"));
}

TEST(SourceView, NoAnswerInTimeGivesTheStatementSourceAndALateAnswerIsDropped) {
  Fetch f;
  auto started = std::chrono::steady_clock::now();
  dap::DebugModule module = dap::fetch_source_view(*f.state, kHello, "HELLO", true);
  // The wait must last for the whole limit, which short_limits() keeps small for the tests.
  EXPECT_GE(std::chrono::steady_clock::now() - started, f.state->limits.source_wait);
  EXPECT_TRUE(module.without_source_view);
  EXPECT_EQ(module.source, dap::statement_source(kHello, "HELLO"));
  // The question is withdrawn when the wait ends, so an answer that comes later finds nobody
  // waiting for it.
  EXPECT_TRUE(f.state->pending_sources.lock()->waiting.empty());

  // The late request still gets its response, so the editor is not left hanging, but the stored
  // module keeps the statement source.
  dap::answer_debug_source(*f.state, dap::Incoming{7, "request", "orvex/debugSource",
                                                   json::Value::object({{"id", 1}, {"path", "/late.rpgle"}})});
  EXPECT_TRUE(f.output.wait_for(R"("request_seq":7)"));
  EXPECT_EQ(f.state->view.lock()->modules.find("DEVLIB/HELLO/HELLO")->source, dap::statement_source(kHello, "HELLO"));
  EXPECT_TRUE(dap::fetch_source_view(*f.state, kHello, "HELLO", true).without_source_view);
}

// The last argument tells that the module has no source view, so the editor is not asked: no event
// is written and the next id is still 1.
TEST(SourceView, AModuleWithoutASourceViewAsksNothing) {
  Fetch f;
  dap::DebugModule module = dap::fetch_source_view(*f.state, kHello, "HELLO", false);
  EXPECT_TRUE(module.without_source_view);
  EXPECT_EQ(f.output.bytes(), "");
  EXPECT_EQ(f.state->pending_sources.lock()->next_id, 1u);
}

} // namespace
