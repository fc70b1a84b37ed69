/*
 * Self-assignment is skipped because closing first would lose the handle; a closed socket holds
 * kNoSocket.
 */
#include "lumo-net/socket.hpp"

namespace net {

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, os::kNoSocket);
  }
  return *this;
}

void Socket::close() noexcept {
  if (fd_ != os::kNoSocket) os::close_socket(std::exchange(fd_, os::kNoSocket));
}

} // namespace net
