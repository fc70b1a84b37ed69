// How a host failure reaches the editor.
#include <gtest/gtest.h>

#include "dap/host/adapter_error_from_host.hpp"
#include "fake_session.hpp"

namespace {

using daptest::host_refusal;

// Feeds host failures of several kinds to adapter_error_from_host and checks the text and the
// message id of the AdapterError it returns. The text keeps the host's id as sent, while
// message_id holds it trimmed, or nothing when only blanks are left: " CPF9C15 " stays padded in
// the text and becomes "CPF9C15" as the id. Each error must also ask to be shown to the user.
TEST(AdapterErrorFromHost, KeepsTheTrimmedHostMessageIdOnly) {
  struct Case {
    const char* what;
    tev::HostError failure;
    std::string message;
    std::optional<std::string> message_id;
  };
  // The SQL case takes its id and text from this server message; the state 42704 and the code -204
  // of the SqlFailure beside it do not appear in the expected text.
  tev::ServerMessage sql_message{"SQL0204", 30, {}, "T1 in MYLIB type *FILE not found.", {}};
  const Case cases[] = {
      {"an id of blanks names no message", host_refusal(tev::Status::NotFound, "   ", "Object not found."),
       "   : Object not found.", std::nullopt},
      {"an id with blanks about it", host_refusal(tev::Status::NotFound, " CPF9C15 ", "Program not found."),
       " CPF9C15 : Program not found.", "CPF9C15"},
      {"a refusal without a message reads as its status", host_refusal(tev::Status::NotAuthorized), "NotAuthorized",
       std::nullopt},
      {"an SQL failure", tev::HostError::SqlError{tev::SqlFailure{"42704", -204, std::nullopt}, sql_message},
       "SQL0204: T1 in MYLIB type *FILE not found.", "SQL0204"},
      {"a host without the debugger's version, whatever it reported",
       tev::HostError::VersionUnsupported{tev::RequestKind::Hello, 9, 7}, "TEV version 9 not available on this server",
       std::nullopt},
      {"a closed connection", tev::HostError::Closed{tev::CloseReason{tev::CloseReason::BySystem{}}},
       "connection closed (by the system)", std::nullopt},
  };
  for (const auto& c : cases) {
    dap::AdapterError error = dap::adapter_error_from_host(c.failure);
    EXPECT_EQ(error.message, c.message) << c.what;
    EXPECT_EQ(error.message_id, c.message_id) << c.what;
    EXPECT_TRUE(error.show_user) << c.what;
  }
}

} // namespace
