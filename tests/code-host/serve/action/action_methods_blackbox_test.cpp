// The action methods through the real binary, in a fresh process without any host: the log lines
// before each answer, the run ids made up and given, the refusals, and the params records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

// One serve process; each request is sent once the one before it has answered, so the messages
// of one request come in order and never mix with another's.
class ActionBlackbox : public ::testing::Test {
protected:
  testkit::LspProcess serve{testkit::program_path(), {"serve"}};
  int id = 0;
  void SetUp() override { ASSERT_TRUE(serve.next()); } // the start-up announcement

  // Every message up to and including the answer, as "method params" or "error …"/"result …".
  std::vector<std::string> call(const std::string& method, const std::string& params) {
    serve.send({R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + method + R"(","params":)" + params + "}"});
    std::vector<std::string> out;
    for (;;) {
      auto message = serve.next();
      if (!message) {
        out.push_back("(nothing more)");
        return out;
      }
      if (const json::Value* m = message->find("method")) {
        out.push_back(std::string(*m->if_string()) + " " + json::write(*message->find("params")));
        continue;
      }
      const json::Value* result = message->find("result");
      out.push_back(result ? "result " + json::write(*result) : "error " + json::write(*message->find("error")));
      return out;
    }
  }
  static std::string info(const std::string& text) {
    return R"(host.log {"level":"info","message":)" + json::write(json::Value(text)) + "}";
  }
  static std::string error(long long code, const std::string& message) {
    return "error " + json::write(json::Value::object({{"code", code}, {"message", message}}));
  }
};

using Messages = std::vector<std::string>;

TEST_F(ActionBlackbox, RunsAreLoggedAtStartAndEndBeforeTheirAnswer) {
  EXPECT_EQ(call("action.run", R"({"name":"nobody","command":"DSPLIBL","kind":"command"})"),
            (Messages{info("nobody: run r1: command"), info("nobody: run r1: nobody is not connected"),
                      error(-32002, "nobody is not connected")}));
  // Three values: name, command and kind, with a made-up id; the kind as a single-key object.
  EXPECT_EQ(call("action.run", R"x(["nobody","CRTBNDCL PGM(X)",{"compile":null}])x"),
            (Messages{info("nobody: run r2: compile"), info("nobody: run r2: nobody is not connected"),
                      error(-32002, "nobody is not connected")}));
  // A blank command is refused before any session is looked up; the id is free again afterwards.
  EXPECT_EQ(call("action.run", R"({"name":"nobody","command":" \t\u3000","kind":"command","run":"mine"})"),
            (Messages{info("nobody: run mine: command"), info("nobody: run mine: command is empty"),
                      error(-32602, "command is empty")}));
  EXPECT_EQ(call("action.run", R"(["nobody","  ","compile","mine"])"),
            (Messages{info("nobody: run mine: compile"), info("nobody: run mine: command is empty"),
                      error(-32602, "command is empty")}));
  // An editor's id is used with its blanks.
  EXPECT_EQ(call("action.run", R"({"name":"x","command":"DSPJOB","kind":"command","run":" r 1 "})"),
            (Messages{info("x: run  r 1 : command"), info("x: run  r 1 : x is not connected"),
                      error(-32002, "x is not connected")}));
  EXPECT_EQ(call("action.run", R"({"name":"x","command":"DSPJOB","kind":"command","run":""})"),
            (Messages{error(-32602, "run is empty")}));
  EXPECT_EQ(call("action.run", R"({"name":"x","command":"DSPJOB","kind":"command","run":null})"),
            (Messages{info("x: run r3: command"), info("x: run r3: x is not connected"),
                      error(-32002, "x is not connected")}));
  const auto& err = serve.err();
  EXPECT_NE(err.find("[info] nobody: run r1: command\n[info] nobody: run r1: nobody is not connected\n"), std::string::npos)
      << err;
}

TEST_F(ActionBlackbox, CancelAnswersNullForAnIdThatDoesNotRun) {
  EXPECT_EQ(call("action.cancel", R"({"run":"r7"})"), (Messages{"result null"}));
  EXPECT_EQ(call("action.cancel", R"({"name":"nobody","run":"r7"})"), (Messages{"result null"}));
  EXPECT_EQ(call("action.cancel", R"([null,"r7"])"), (Messages{"result null"}));
}

TEST_F(ActionBlackbox, CheckTakesExactlyTwoValuesAndRefusesABlankCommandFirst) {
  EXPECT_EQ(call("action.check", R"(["nobody","  "])"), (Messages{error(-32602, "command is empty")}));
  EXPECT_EQ(call("action.check", R"({"name":"nobody","command":"\n"})"), (Messages{error(-32602, "command is empty")}));
  EXPECT_EQ(call("action.check", R"(["nobody","DSPLIBL"])"), (Messages{error(-32002, "nobody is not connected")}));
}

struct Refusal {
  std::string method;
  std::string params;
  std::string message;
};

// clang-format off
const Refusal kRefusals[] = {
    {"action.check", R"(["nobody"])", "invalid length 1, expected struct CheckParams with 2 elements"},
    {"action.check", R"(["nobody","DSPLIBL","x"])", "invalid length 3, expected fewer elements in array"},
    {"action.check", R"({"name":"nobody","command":null})", "invalid type: null, expected a string"},
    {"action.check", R"({"command":"DSPLIBL"})", "missing field `name`"},
    {"action.run", R"(["nobody","DSPLIBL"])", "invalid length 2, expected struct RunParams with 4 elements"},
    {"action.run", R"(["nobody","DSPLIBL","command",null,1])", "invalid length 5, expected fewer elements in array"},
    {"action.run", R"({"name":"nobody","command":"DSPLIBL","kind":"run"})", "unknown variant `run`, expected `compile` or `command`"},
    {"action.run", R"({"name":"nobody","command":"DSPLIBL"})", "missing field `kind`"},
    {"action.run", R"({"name":"nobody","command":"DSPLIBL","kind":"command","run":5})", "invalid type: integer `5`, expected a string"},
    {"action.cancel", R"({"name":"nobody"})", "missing field `run`"},
    {"action.cancel", R"(["r1"])", "invalid length 1, expected struct CancelParams with 2 elements"},
};
// clang-format on

TEST_F(ActionBlackbox, ParamsThatDoNotDecodeAreAnsweredAtOnce) {
  for (const auto& r : kRefusals) EXPECT_EQ(call(r.method, r.params), (Messages{error(-32602, r.message)})) << r.params;
}

} // namespace
