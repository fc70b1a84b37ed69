// One message on a message queue, as the host lists it and as its arrival event carries it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace ipc {

// The host's 4-byte key of a message on its queue, taken as it stands.
using MessageKey = std::array<std::uint8_t, 4>;

// Fields in wire order.
struct QueuedMessage {
  MessageKey key{};
  std::string id; // message identifier; may be empty
  MessageType kind = MessageType::Informational;
  std::uint8_t severity = 0;
  std::string text; // first-level text
  std::string help; // second-level text
  std::int64_t sent = 0; // as the host sends it
  std::string from_user;
  JobId from_job;
  bool needs_reply = false;
  std::optional<std::string> reply;
  std::optional<MessageKey> answers; // the message this one answers
  friend bool operator==(const QueuedMessage&, const QueuedMessage&) = default;
};

template <> struct Wire<QueuedMessage> {
  static void encode(Writer& w, const QueuedMessage& v);
  static QueuedMessage decode(Reader& r);
};

} // namespace ipc
