// Why a connection ended. Its text completes "connection closed (...)" in the Closed error and
// in log lines.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tev {

struct CloseReason {
  struct BySystem { // the host closed it
    friend bool operator==(const BySystem&, const BySystem&) = default;
  };
  struct ServerEnds { // the host announced its end
    friend bool operator==(const ServerEnds&, const ServerEnds&) = default;
  };
  struct ByProgram { // this program closed it
    friend bool operator==(const ByProgram&, const ByProgram&) = default;
  };
  struct UnreadableFrame {
    std::string text; // the decoding failure's text
    friend bool operator==(const UnreadableFrame&, const UnreadableFrame&) = default;
  };
  struct OversizedReply {
    std::uint32_t id = 0; // the request whose reply passed the limit
    friend bool operator==(const OversizedReply&, const OversizedReply&) = default;
  };
  std::variant<BySystem, ServerEnds, ByProgram, UnreadableFrame, OversizedReply> detail;

  // "by the system", "the server is ending", "by this program", "unreadable frame: {}",
  // "the reply to request {} was too large".
  std::string text() const;

  friend bool operator==(const CloseReason&, const CloseReason&) = default;
};

} // namespace tev
