// A message from the host about the outcome of a request, attached to a reply or an event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/wire.hpp"

namespace tev {

// Fields in wire order.
struct ServerMessage {
  std::string id;                 // message identifier; may be empty
  std::uint8_t severity = 0;
  std::vector<std::uint8_t> data; // the message's substitution data, unchecked bytes
  std::string text;
  std::string help;
  friend bool operator==(const ServerMessage&, const ServerMessage&) = default;
};

} // namespace tev

template <> struct ipc::Wire<tev::ServerMessage> {
  static void encode(Writer& w, const tev::ServerMessage& v);
  static tev::ServerMessage decode(Reader& r);
};
