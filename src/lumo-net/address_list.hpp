// The socket addresses a host text stands for: an IPv4 or IPv6 literal as it is, any other text
// through the system resolver.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct SocketAddress {
  enum class Family { V4, V6 };
  Family family = Family::V4;
  std::array<std::uint8_t, 16> bytes{}; // the first 4 for IPv4
  std::uint16_t port = 0;
  std::uint32_t scope = 0; // an IPv6 address's zone, as the resolver gave it

  // 192.0.2.7:9471 or [2001:db8::7]:9471.
  std::string text() const;
};

// An IPv4 dotted quad or an IPv6 address without brackets or zone, with the port; nothing for
// any other text.
std::vector<SocketAddress> literal_address(std::string_view host, std::uint16_t port);

// The literal, or the resolver's IPv4 and IPv6 results in its order, each with the port. Empty
// when the name does not resolve, resolves to nothing usable or contains a NUL character.
std::vector<SocketAddress> resolve_host(std::string_view host, std::uint16_t port);

} // namespace net
