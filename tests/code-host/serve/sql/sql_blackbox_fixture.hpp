// The fixture of the SQL methods' tests through the real binary: one serve process without a
// host, each request sent once the one before it has answered.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace sqltest {

class SqlBlackbox : public ::testing::Test {
protected:
  testkit::LspProcess serve{testkit::program_path(), {"serve"}};
  int id = 0;
  void SetUp() override { ASSERT_TRUE(serve.next()); } // the start-up announcement

  // The answer to one request, as "result …" or the error object; notifications are passed over.
  std::string call(const std::string& method, const std::string& params) {
    serve.send({R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + method + R"(","params":)" + params + "}"});
    for (;;) {
      auto message = serve.next();
      if (!message) return "(nothing more)";
      if (message->find("method")) continue;
      const json::Value* result = message->find("result");
      return result ? "result " + json::write(*result) : json::write(*message->find("error"));
    }
  }
  static std::string invalid(const std::string& message) {
    return json::write(json::Value::object({{"code", -32602}, {"message", message}}));
  }
};

} // namespace sqltest
