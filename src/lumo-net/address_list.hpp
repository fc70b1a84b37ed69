// The socket addresses a host text stands for: an IPv4 or IPv6 literal as it is, any other text
// through the system resolver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace net {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  int family() const { return storage.ss_family; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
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
