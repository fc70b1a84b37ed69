#include <gtest/gtest.h>

#include "ipc/wire_testing.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/protocol/service.hpp"
#include "tev-client/protocol/sql_failure.hpp"
#include "tev-client/protocol/status.hpp"

using namespace wire_testing;

namespace {

TEST(Vocabulary, StatusIsTwoBytesAndNamed) {
  expect_wire("SqlError", tev::Status::SqlError, Layout().raw(hex("0F 00")));
  expect_wire("Busy", tev::Status::Busy, Layout().raw(hex("09 00")));
  auto bad = ipc::decode_record<tev::Status>(hex("10 00"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(), "unknown tag 16 for Status");
  auto wide = ipc::decode_record<tev::Status>(hex("00 01"));
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.error().text(), "unknown tag 256 for Status");
  const char* names[] = {"Ok",       "Error",         "VersionUnsupported", "NotSignedOn",   "SignOnFailed",
                         "PasswordExpired", "NotAuthorized", "NotFound",     "InvalidRequest", "Busy",
                         "Cancelled", "SessionExpired", "ServerEnding",      "Exists",         "InUse",
                         "SqlError"};
  for (std::uint16_t s = 0; s < 16; ++s) EXPECT_EQ(tev::status_name(static_cast<tev::Status>(s)), names[s]);
}

TEST(Vocabulary, ServiceIsOneByte) {
  expect_wire("Debug", tev::Service::Debug, Layout().raw(hex("0B")));
  expect_wire("offered services", std::vector<tev::Service>{tev::Service::Connection, tev::Service::Sql},
              Layout().u32(2).u8(0).u8(5));
  auto bad = ipc::decode_record<tev::Service>(hex("0C"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(), "unknown tag 12 for Service");
  EXPECT_EQ(ipc::enum_name(tev::Service::Messages), "Messages");
}

TEST(Vocabulary, ServerMessageAndSqlFailure) {
  expect_wire("ServerMessage", tev::ServerMessage{"CPF9801", 40, {0xFF}, "Not found.", "Help"},
              Layout().text("CPF9801").u8(40).u32(1).raw(hex("FF")).text("Not found.").text("Help"));
  expect_wire("SqlFailure", tev::SqlFailure{"42704", -204, 7},
              Layout().text("42704").raw(hex("34 FF FF FF")).u8(1).u32(7));
}

} // namespace
