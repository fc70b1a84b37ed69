// The system's socket calls under the transport, one body per platform (socket_os_posix.cpp and
// socket_os_windows.cpp). A socket is a Handle; a failed call gives the <cerrno> value that its
// error stands for, so that everything above reads the same errors and texts everywhere.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "lumo-net/address_list.hpp"

namespace net::os {

using Handle = std::intptr_t;
inline constexpr Handle kNoSocket = -1;

// Readies the system's sockets, once per process (Windows Sockets' start-up; nothing on POSIX).
// Every call below does it itself; other users of sockets in the process call it first.
void start_sockets();

// A TCP socket for the address's family that child processes do not inherit.
std::expected<Handle, int> open_tcp_socket(const SocketAddress& address);
void close_socket(Handle socket) noexcept;
// 0 or the error.
int set_blocking(Handle socket, bool blocking);
// 0 when connected at once, EINPROGRESS while the connect goes on, or the error.
int start_connect(Handle socket, const SocketAddress& address);
// Waits until a connect under way has ended, at most wait (microsecond resolution, at least one
// microsecond): 0, ETIMEDOUT when the wait ran out, or the error of the wait itself.
int await_connected(Handle socket, std::chrono::nanoseconds wait);
// The error a connect ended with (0: none), or the error of asking.
int pending_error(Handle socket);
void set_no_delay(Handle socket) noexcept;

// A count, or the error: EAGAIN when nothing is ready or a receive time-out ran out, EINTR when
// interrupted. A socket shut down for receiving reads as a count of 0, the end of the stream.
std::expected<std::size_t, int> receive(Handle socket, char* data, std::size_t size);
// Never raises a signal for a peer that has gone; the error then is EPIPE or ECONNRESET.
std::expected<std::size_t, int> send(Handle socket, const char* data, std::size_t size);
// Waits at most ms milliseconds for the socket to be readable or writable; an interruption ends
// the wait early.
void wait_readable(Handle socket, int ms);
void wait_writable(Handle socket, int ms);
void shutdown_both(Handle socket) noexcept;

// The address bytes (4 or 16) of a text in IPv4 dotted-quad or IPv6 form; nothing for others.
std::optional<std::vector<std::uint8_t>> parse_ip(const std::string& text, SocketAddress::Family family);
// 192.0.2.7, 2001:db8::7.
std::string ip_text(const std::uint8_t* bytes, std::size_t size);
// The system resolver's IPv4 and IPv6 addresses for a name (stream-socket hint, no service), in
// its order, with the port; nothing when it fails.
std::vector<SocketAddress> resolve(const std::string& name, std::uint16_t port);

} // namespace net::os
