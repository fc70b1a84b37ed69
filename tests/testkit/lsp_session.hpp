// What every black-box test of a language server writes: JSON-RPC messages as text, the
// initialize handshake with its answer checked, and the shutdown and exit at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lsp-common/json_compare.hpp"
#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace testkit {

// The text as a JSON string, quoted and escaped.
inline std::string json_string(std::string_view text) { return json::write(json::Value(text)); }

inline std::string notification(std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","method":)" + json_string(method) + R"(,"params":)" + std::string(params) + "}";
}

inline std::string request(int id, std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + json_string(method) + R"(,"params":)" +
         std::string(params) + "}";
}

// Sends initialize (id 0) and initialized, and checks that the answer announces exactly these
// capabilities (a JSON object).
inline void initialize(LspProcess& process, std::string_view capabilities) {
  process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
  auto answer = process.next();
  EXPECT_TRUE(answer);
  if (answer) {
    EXPECT_EQ(*answer, lsptest::parse(R"({"jsonrpc":"2.0","id":0,"result":{"capabilities":)" + std::string(capabilities) +
                                      "}}"));
  }
}

// Sends shutdown (id 99) and exit, checks that shutdown answered with a null result, and gives the
// exit status.
inline int shut_down(LspProcess& process) {
  process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  json::Value message = process.next().value_or(json::Value("(nothing)"));
  const json::Value* id = message.find("id");
  EXPECT_TRUE(id && *id == json::Value(99)) << json::write(message);
  const json::Value* result = message.find("result");
  EXPECT_TRUE(result && *result == json::Value()) << json::write(message);
  return process.finish();
}

// A server of the built program (`lsp LANGUAGE`) after the handshake, its initialize answer
// checked against these capabilities.
struct LspServer {
  LspProcess process;
  LspServer(const char* language, std::string_view capabilities) : process(program_path(), {"lsp", language}) {
    initialize(process, capabilities);
  }
  // The next message, or the text "(nothing)" when none came.
  json::Value next() { return process.next().value_or(json::Value("(nothing)")); }
  // The result of the next message, which must answer this request; an error answer reads
  // "error CODE: MESSAGE".
  json::Value answer(int id) {
    json::Value message = next();
    const json::Value* got = message.find("id");
    EXPECT_TRUE(got && *got == json::Value(id)) << json::write(message);
    if (const json::Value* result = message.find("result")) return *result;
    if (const json::Value* error = message.find("error"))
      return json::Value("error " + json::write(*error->find("code")) + ": " + *error->find("message")->if_string());
    return message;
  }
  // Shuts the server down and gives its exit status.
  int end() { return shut_down(process); }
};

} // namespace testkit
