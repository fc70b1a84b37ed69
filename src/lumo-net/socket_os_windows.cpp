// Windows Sockets: started once per process; sockets are made without handle inheritance; a
// receive on a socket shut down for receiving reads as the end of the stream.
#include "lumo-net/socket_os.hpp"
#include "lumo-net/socket_timeout.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "support/win32.hpp"

namespace net::os {

namespace {

// SOCKET is unsigned and Handle signed but of the same width, so the cast restores the value;
// INVALID_SOCKET corresponds to kNoSocket, -1.
SOCKET socket_of(Handle socket) { return static_cast<SOCKET>(socket); }

int error_value(int code) { return support::win32::errno_value(static_cast<DWORD>(code)); }
// Call it straight after the call that failed, since a later Windows call on the thread can
// replace the stored code.
int last_socket_error() { return error_value(WSAGetLastError()); }

// Fills out with the address and returns the length of the structure used, as the int that
// Winsock's connect takes.
int to_system(const SocketAddress& address, sockaddr_storage& out) {
  // Clears what the branches below leave unset, such as the padding at the end of sockaddr_in.
  out = sockaddr_storage{};
  if (address.family == SocketAddress::Family::V4) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(address.port);
    std::memcpy(&v4->sin_addr, address.bytes.data(), 4);
    return sizeof(sockaddr_in);
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
  v6->sin6_family = AF_INET6;
  v6->sin6_port = htons(address.port);
  v6->sin6_flowinfo = 0;
  v6->sin6_scope_id = address.scope;
  std::memcpy(&v6->sin6_addr, address.bytes.data(), 16);
  return sizeof(sockaddr_in6);
}

// Winsock takes lengths as int. A size of 3,000,000,000 is cut to 2,147,483,647 instead of turning
// negative; the caller sees a short count and goes on from there.
int capped(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

} // namespace

void start_sockets() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until it has finished, so none goes on to use
  // sockets while the start-up is still running.
  std::call_once(once, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

std::expected<Handle, int> open_tcp_socket(const SocketAddress& address) {
  start_sockets();
  int family = address.family == SocketAddress::Family::V4 ? AF_INET : AF_INET6;
  // WSASocketW makes a socket overlapped only when asked, and the send and receive time-outs set
  // below need that to work. Refusing inheritance in the same call leaves no moment at which a
  // child process could receive the handle.
  SOCKET s = WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) return std::unexpected(last_socket_error());
  return static_cast<Handle>(s);
}

void close_socket(Handle socket) noexcept { closesocket(socket_of(socket)); }

int set_blocking(Handle socket, bool blocking) {
  // FIONBIO takes the opposite sense: 1 turns non-blocking mode on.
  u_long mode = blocking ? 0 : 1;
  return ioctlsocket(socket_of(socket), FIONBIO, &mode) == 0 ? 0 : last_socket_error();
}

int start_connect(Handle socket, const SocketAddress& address) {
  sockaddr_storage storage;
  int length = to_system(address, storage);
  if (connect(socket_of(socket), reinterpret_cast<const sockaddr*>(&storage), length) == 0) return 0;
  // Read once into a local, since the code is both compared and translated.
  int code = WSAGetLastError();
  // Windows reports a connect under way as WSAEWOULDBLOCK where POSIX says EINPROGRESS. Giving the
  // POSIX value makes the caller go on to wait instead of treating the connect as failed.
  return code == WSAEWOULDBLOCK || code == WSAEINPROGRESS ? EINPROGRESS : error_value(code);
}

int await_connected(Handle socket, std::chrono::nanoseconds wait) {
  auto ns = wait.count();
  timeval tv{};
  tv.tv_sec = static_cast<long>(std::min<long long>(ns / 1'000'000'000, INT_MAX));
  // select counts in microseconds: 2,500,001,234 ns gives tv_sec 2 and tv_usec 500,001.
  tv.tv_usec = static_cast<long>((ns % 1'000'000'000) / 1000);
  // A wait below 1 µs has become zero here, which would make select only look and return at once.
  if (tv.tv_sec == 0 && tv.tv_usec == 0) tv.tv_usec = 1;
  // A connect that fails is reported among the exceptions, one that succeeds as writable.
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  // On Windows an fd_set is a list of sockets, not a bit mask, so a large handle value does not
  // matter.
  FD_SET(socket_of(socket), &writable);
  FD_SET(socket_of(socket), &failed);
  // Winsock ignores the first argument, which on POSIX is the highest descriptor plus one.
  int n = select(0, nullptr, &writable, &failed, &tv);
  if (n == SOCKET_ERROR) return last_socket_error();
  // Being in either set gives 0, so a failed connect also returns 0 here; pending_error tells the
  // two apart.
  return n == 0 ? ETIMEDOUT : 0;
}

int pending_error(Handle socket) {
  int error = 0;
  int len = sizeof error;
  if (getsockopt(socket_of(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &len) != 0) return last_socket_error();
  // SO_ERROR holds a Winsock code, so it needs the same translation as WSAGetLastError's.
  return error == 0 ? 0 : error_value(error);
}

void set_no_delay(Handle socket) noexcept {
  BOOL on = TRUE;
  setsockopt(socket_of(socket), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

std::expected<std::size_t, int> receive(Handle socket, char* data, std::size_t size) {
  int n = recv(socket_of(socket), data, capped(size), 0);
  if (n >= 0) return static_cast<std::size_t>(n);
  int code = WSAGetLastError();
  if (code == WSAESHUTDOWN) return 0;
  // A blocking socket's expired receive time-out, as POSIX reports it.
  if (code == WSAEWOULDBLOCK || code == WSAETIMEDOUT) return std::unexpected(EAGAIN);
  return std::unexpected(error_value(code));
}

std::expected<std::size_t, int> send(Handle socket, const char* data, std::size_t size) {
  // The leading :: picks Winsock's send; without it the name would find this function. The count
  // can be less than size, and the caller then sends the rest.
  int n = ::send(socket_of(socket), data, capped(size), 0);
  if (n >= 0) return static_cast<std::size_t>(n);
  int code = WSAGetLastError();
  // A full buffer on a non-blocking socket and an expired send time-out on a blocking one both
  // read as EAGAIN, as on POSIX.
  if (code == WSAEWOULDBLOCK || code == WSAETIMEDOUT) return std::unexpected(EAGAIN);
  // Sending after the sending side was shut down is EPIPE on POSIX, so callers see that value here
  // too.
  if (code == WSAESHUTDOWN) return std::unexpected(EPIPE);
  return std::unexpected(error_value(code));
}

void wait_readable(Handle socket, int ms) {
  WSAPOLLFD p{socket_of(socket), POLLRDNORM, 0};
  WSAPoll(&p, 1, ms);
}

void wait_writable(Handle socket, int ms) {
  WSAPOLLFD p{socket_of(socket), POLLWRNORM, 0};
  WSAPoll(&p, 1, ms);
}

void shutdown_both(Handle socket) noexcept { shutdown(socket_of(socket), SD_BOTH); }

std::optional<std::vector<std::uint8_t>> parse_ip(const std::string& text, SocketAddress::Family family) {
  // inet_pton belongs to Winsock and fails before the start-up, even though it does no network
  // work.
  start_sockets();
  std::vector<std::uint8_t> out(family == SocketAddress::Family::V4 ? 4 : 16);
  if (inet_pton(family == SocketAddress::Family::V4 ? AF_INET : AF_INET6, text.c_str(), out.data()) != 1) return std::nullopt;
  return out;
}

std::string ip_text(const std::uint8_t* bytes, std::size_t size) {
  start_sockets();
  char buffer[INET6_ADDRSTRLEN] = {};
  // Any size other than 4 is read as 16 bytes, so the caller must pass one of the two lengths.
  inet_ntop(size == 4 ? AF_INET : AF_INET6, bytes, buffer, sizeof buffer);
  return buffer;
}

std::vector<SocketAddress> resolve(const std::string& name, std::uint16_t port) {
  start_sockets();
  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  // Asking for stream sockets only keeps an address from being listed again for other socket
  // types.
  hints.ai_socktype = SOCK_STREAM;
  ADDRINFOW* results = nullptr;
  // On failure there is no result list, so returning here leaves nothing to free.
  if (GetAddrInfoW(support::win32::wide(name).c_str(), nullptr, &hints, &results) != 0) return {};
  std::vector<SocketAddress> out;
  for (const ADDRINFOW* ai = results; ai != nullptr; ai = ai->ai_next) {
    SocketAddress a;
    // No service name was passed, so the resolver has no port to give and the caller's is used.
    a.port = port;
    if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
      a.family = SocketAddress::Family::V4;
      std::memcpy(a.bytes.data(), &reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr, 4);
    } else if (ai->ai_family == AF_INET6 && ai->ai_addrlen >= sizeof(sockaddr_in6)) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(ai->ai_addr);
      a.family = SocketAddress::Family::V6;
      std::memcpy(a.bytes.data(), &v6->sin6_addr, 16);
      a.scope = v6->sin6_scope_id;
    } else {
      // Entries of other families, or too short for their structure, are left out.
      continue;
    }
    out.push_back(a);
  }
  // The list from GetAddrInfoW has to go back through the matching wide call; the addresses were
  // copied out above.
  FreeAddrInfoW(results);
  return out;
}

} // namespace net::os

namespace net {

namespace {

int set_timeout(os::Handle socket, bool receive, std::uint32_t ms) {
  // Windows takes these time-outs as a DWORD of milliseconds, not a timeval, so the whole range of
  // ms fits without conversion.
  DWORD value = ms;
  return setsockopt(os::socket_of(socket), SOL_SOCKET, receive ? SO_RCVTIMEO : SO_SNDTIMEO, reinterpret_cast<const char*>(&value),
                    sizeof value) == 0
             ? 0
             : os::last_socket_error();
}

} // namespace

int set_receive_timeout_ms(os::Handle fd, std::uint32_t ms) { return set_timeout(fd, true, ms); }
int set_send_timeout_ms(os::Handle fd, std::uint32_t ms) { return set_timeout(fd, false, ms); }

std::optional<std::uint32_t> send_timeout_ms(os::Handle fd) {
  DWORD value = 0;
  int len = sizeof value;
  if (getsockopt(os::socket_of(fd), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<char*>(&value), &len) != 0) return std::nullopt;
  return value;
}

} // namespace net
