// Every serve method of the registry's order, through the real binary without a host: each one
// answers (a refusal of its empty params, or a failure for want of a host), none as unknown.
#include <gtest/gtest.h>

#include <string>

#include "code-host/serve/method_registry.hpp"
#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

TEST(EveryServeMethod, AnswersSomethingOtherThanMethodNotFound) {
  testkit::LspProcess serve{testkit::program_path(), {"serve"}};
  ASSERT_TRUE(serve.next()); // the start-up announcement
  int id = 0;
  for (std::string_view name : codehost::serve_method_order()) {
    serve.send({R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + std::string(name) +
                R"(","params":{}})"});
    std::optional<json::Value> answer;
    while ((answer = serve.next()) && answer->find("method")) {
    }
    ASSERT_TRUE(answer) << name;
    const json::Value* error = answer->find("error");
    const json::Value* code = error ? error->find("code") : nullptr;
    EXPECT_FALSE(code && code->as_i64() == -32601) << name << ": " << json::write(*answer);
  }
}

} // namespace
