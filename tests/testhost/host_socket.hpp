// The test host's socket calls, one body per platform (host_socket_posix.cpp and
// host_socket_windows.cpp): a listener on 127.0.0.1, accepted connections, and a wake signal that
// every wait of the host also watches, so that stopping the host ends each wait at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testhost::sock {

using Handle = std::intptr_t;
inline constexpr Handle kNone = -1;

// A TCP socket bound to 127.0.0.1 on an ephemeral port, which it puts in port; listening when
// asked (a bound socket that does not listen refuses every connect). Throws when the system
// refuses.
Handle bind_loopback(bool listening, std::uint16_t& port);
// The next connection, with TCP no-delay on; kNone when accepting failed.
Handle accept_connection(Handle listener);
void close(Handle socket) noexcept;
void shutdown_both(Handle socket) noexcept;
// A count, 0 at the end, or a negative value on failure. A peer that has gone never raises a
// signal.
long receive(Handle socket, char* data, std::size_t size);
long send(Handle socket, const char* data, std::size_t size);
// True when the socket has something to read within ms milliseconds.
bool readable_within(Handle socket, int ms);
// The descriptor OpenSSL's socket layer takes for the socket.
int ssl_descriptor(Handle socket);
// Writes of the calling thread to a peer that has gone fail instead of ending the process.
void protect_thread_from_broken_pipes();

class Wake {
public:
  Wake();
  ~Wake();
  Wake(const Wake&) = delete;
  Wake& operator=(const Wake&) = delete;

  // Wakes every wait, now and later.
  void raise();
  // True when socket is readable, false when woken or after timeout_ms (< 0: no limit).
  bool wait_readable(Handle socket, int timeout_ms) const;
  // Waits ms; false when woken.
  bool sleep(int ms) const;

private:
  Handle own_ = kNone;
};

} // namespace testhost::sock
