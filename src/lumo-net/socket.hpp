// An owned socket, closed when dropped.
#pragma once

#include <utility>

#include "lumo-net/socket_os.hpp"

namespace net {

// Owns one socket handle. A move leaves kNoSocket in the source, so a single object closes it;
// close() may be called repeatedly, and fd() only lends the handle, which stays owned here.
class Socket {
public:
  Socket() = default;
  explicit Socket(os::Handle fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, os::kNoSocket)) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { close(); }

  os::Handle fd() const { return fd_; }
  bool valid() const { return fd_ != os::kNoSocket; }
  void close() noexcept;

private:
  os::Handle fd_ = os::kNoSocket;
};

} // namespace net
