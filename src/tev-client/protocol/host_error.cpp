#include "tev-client/protocol/host_error.hpp"

namespace tev {

namespace {

// What the user sees of a host answer.
std::string answer_text(Status status, const std::optional<ServerMessage>& m) {
  if (m && !m->id.empty()) return m->id + ": " + m->text;
  if (m && !m->text.empty()) return m->text;
  return std::string(status_name(status));
}

struct Text {
  std::string operator()(const net::ConnectError& e) const { return e.text(); }
  std::string operator()(const HostError::StatusFailure& e) const { return answer_text(e.status, e.message); }
  std::string operator()(const HostError::SqlError& e) const { return answer_text(Status::SqlError, e.message); }
  std::string operator()(const HostError::Closed& e) const { return "connection closed (" + e.reason.text() + ")"; }
  std::string operator()(const HostError::NoReply&) const { return "no reply in time"; }
  std::string operator()(const HostError::ReplyTooLarge&) const { return "reply larger than this program allows"; }
  std::string operator()(const HostError::WriteFailed& e) const { return "write failed: " + e.io_error; }
  std::string operator()(const HostError::ReadFailed& e) const { return "read failed: " + e.io_error; }
  std::string operator()(const HostError::RequestTooLarge& e) const {
    return "request of " + std::to_string(e.size) + " bytes exceeds the 1 MiB frame limit";
  }
  std::string operator()(const HostError::Message& e) const { return e.text; }
  std::string operator()(const HostError::AlreadySignedOn&) const { return "already signed on"; }
  std::string operator()(const HostError::VersionUnsupported& e) const {
    return std::string(kind_name(e.kind)) + " needs TEV version " + std::to_string(e.needed) +
           "; the system has version " + std::to_string(e.actual);
  }
  std::string operator()(const HostError::NotOwnPassword& e) const {
    return "a signed-on session changes only its own password, not " + e.user + "'s";
  }
};

} // namespace

std::string HostError::text() const { return std::visit(Text{}, detail); }

HostError HostError::from_encoding(const ipc::WireError& e) {
  if (e.kind == ipc::WireError::Kind::FrameTooLarge) return RequestTooLarge{e.number};
  return Message{e.text()};
}

} // namespace tev
