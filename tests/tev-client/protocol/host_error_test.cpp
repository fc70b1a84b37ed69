#include <gtest/gtest.h>

#include <set>

#include "tev-client/protocol/host_error.hpp"

namespace {

using tev::HostError;
using K = HostError::Kind;

tev::ServerMessage msg(std::string id, std::string text) { return {std::move(id), 30, {}, std::move(text), "help"}; }

TEST(HostError, TextAndKindOfEveryKind) {
  struct Case {
    HostError error;
    K kind;
    std::string text;
  } cases[] = {
      {net::ConnectError{net::ConnectError::NotFound{"dev.example"}}, K::Connect, "host dev.example not found"},
      {net::ConnectError{net::ConnectError::Refused{"dev.example"}}, K::Connect, "connection to dev.example refused"},
      {net::ConnectError{net::ConnectError::TimedOut{"10.0.0.5"}}, K::Connect, "connection to 10.0.0.5 timed out"},
      {net::ConnectError{net::ConnectError::Failed{"dev.example", "Network is unreachable"}}, K::Connect,
       "connection to dev.example failed: Network is unreachable"},
      {net::ConnectError{net::ConnectError::Tls{"tls: handshake failure"}}, K::Connect, "tls: handshake failure"},
      {net::ConnectError{net::ConnectError::NotTrusted{"the certificate has expired", {}, nullptr}}, K::Connect,
       "certificate is not trusted: the certificate has expired"},
      {HostError::StatusFailure{tev::Status::NotFound, std::nullopt}, K::StatusFailure, "NotFound"},
      {HostError::SqlError{tev::SqlFailure{"42704", -204, std::nullopt}, std::nullopt}, K::SqlError, "SqlError"},
      {HostError::Closed{tev::CloseReason{tev::CloseReason::BySystem{}}}, K::Closed, "connection closed (by the system)"},
      {HostError::NoReply{}, K::NoReply, "no reply in time"},
      {HostError::ReplyTooLarge{}, K::ReplyTooLarge, "reply larger than this program allows"},
      {HostError::WriteFailed{"Broken pipe"}, K::WriteFailed, "write failed: Broken pipe"},
      {HostError::ReadFailed{"Connection reset by peer"}, K::ReadFailed, "read failed: Connection reset by peer"},
      {HostError::RequestTooLarge{1048577}, K::RequestTooLarge, "request of 1048577 bytes exceeds the 1 MiB frame limit"},
      {HostError::Message{"unknown tag 9 for SpoolStatus"}, K::Message, "unknown tag 9 for SpoolStatus"},
      {HostError::AlreadySignedOn{}, K::AlreadySignedOn, "already signed on"},
      {HostError::VersionUnsupported{tev::RequestKind::ListMessages, 6, 5}, K::VersionUnsupported,
       "ListMessages needs TEV version 6; the system has version 5"},
      {HostError::NotOwnPassword{"QSECOFR"}, K::NotOwnPassword,
       "a signed-on session changes only its own password, not QSECOFR's"},
  };
  std::set<K> kinds;
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.kind(), c.kind) << c.text;
    EXPECT_EQ(c.error.text(), c.text);
    kinds.insert(c.kind);
  }
  EXPECT_EQ(kinds.size(), 13u);
  EXPECT_EQ(static_cast<int>(K::NotOwnPassword), 12);
}

TEST(HostError, HostAnswerTextRule) {
  using tev::Status;
  struct Case {
    const char* name;
    Status status;
    std::optional<tev::ServerMessage> message;
    std::string text;
  } cases[] = {
      {"no message", Status::Busy, std::nullopt, "Busy"},
      {"id and text", Status::SignOnFailed, msg("CPF1120", "User DEVUSER does not exist."),
       "CPF1120: User DEVUSER does not exist."},
      {"id without text", Status::NotFound, msg("CPF9801", ""), "CPF9801: "},
      {"text without id", Status::Error, msg("", "The host refused."), "The host refused."},
      {"both empty", Status::InUse, msg("", ""), "InUse"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostError(HostError::StatusFailure{c.status, c.message}).text(), c.text) << c.name;
    // An SQL failure reads the same way, with SqlError as its status name.
    std::string sql = c.message && (!c.message->id.empty() || !c.message->text.empty()) ? c.text : "SqlError";
    EXPECT_EQ(HostError(HostError::SqlError{{}, c.message}).text(), sql) << c.name;
  }
}

TEST(HostError, CloseReasons) {
  using R = tev::CloseReason;
  struct Case {
    R reason;
    std::string text;
  } cases[] = {
      {R{R::BySystem{}}, "connection closed (by the system)"},
      {R{R::ServerEnds{}}, "connection closed (the server is ending)"},
      {R{R::ByProgram{}}, "connection closed (by this program)"},
      {R{R::UnreadableFrame{"frame of 1048577 bytes exceeds the 1 MiB limit"}},
       "connection closed (unreadable frame: frame of 1048577 bytes exceeds the 1 MiB limit)"},
      {R{R::OversizedReply{4294967295u}}, "connection closed (the reply to request 4294967295 was too large)"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostError(HostError::Closed{c.reason}).text(), c.text);
}

TEST(HostError, FramingFailures) {
  auto too_large = HostError::from_encoding(ipc::WireError::frame_too_large(2000000));
  ASSERT_NE(too_large.get<HostError::RequestTooLarge>(), nullptr);
  EXPECT_EQ(too_large.get<HostError::RequestTooLarge>()->size, 2000000u);
  auto other = HostError::from_encoding(ipc::WireError::not_utf8());
  EXPECT_EQ(other.kind(), K::Message);
  EXPECT_EQ(other.text(), "string is not UTF-8");
}

} // namespace
