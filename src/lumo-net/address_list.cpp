/*
 * Turns a host text and port into socket addresses, trying a literal first so that the system
 * resolver is asked only for real names.
 */
#include "lumo-net/address_list.hpp"

#include <algorithm>
#include <optional>

#include "lumo-net/socket_os.hpp"

namespace net {

std::string SocketAddress::text() const {
  // The zone in `scope` does not appear in the text.
  if (family == Family::V4) return os::ip_text(bytes.data(), 4) + ":" + std::to_string(port);
  return "[" + os::ip_text(bytes.data(), 16) + "]:" + std::to_string(port);
}

std::vector<SocketAddress> literal_address(std::string_view host, std::uint16_t port) {
  std::string text(host);
  // A C string ends at its first NUL, so such a host is refused instead of being cut short.
  if (text.find('\0') != std::string::npos) return {};
  for (SocketAddress::Family family : {SocketAddress::Family::V4, SocketAddress::Family::V6}) {
    if (std::optional<std::vector<std::uint8_t>> ip = os::parse_ip(text, family)) {
      SocketAddress out;
      out.family = family;
      // Needs at most 16 bytes from the parser.
      std::copy(ip->begin(), ip->end(), out.bytes.begin());
      out.port = port;
      return {out};
    }
  }
  return {};
}

std::vector<SocketAddress> resolve_host(std::string_view host, std::uint16_t port) {
  if (host.find('\0') != std::string_view::npos) return {};
  if (auto literal = literal_address(host, port); !literal.empty()) return literal;
  return os::resolve(std::string(host), port);
}

} // namespace net
