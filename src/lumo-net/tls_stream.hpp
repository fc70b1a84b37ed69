// The Transport over OpenSSL: a TLS client session whose records travel through a SocketIo.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "lumo-net/client_config.hpp"
#include "lumo-net/connect_error.hpp"
#include "lumo-net/socket.hpp"
#include "lumo-net/socket_io.hpp"
#include "lumo-net/transport.hpp"

namespace net {

// How many bytes of TLS records one receive takes at most.
inline constexpr std::size_t kSocketReadBuffer = 256 * 1024;

class TlsStream final : public Transport {
public:
  TlsStream(Socket socket, ClientConfig config);
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  std::expected<std::size_t, support::IoError> read(char* data, std::size_t size) override;
  std::expected<void, support::IoError> write_all(std::string_view bytes) override;
  std::expected<void, support::IoError> flush() override;
  std::expected<void, support::IoError> set_poll(std::chrono::nanoseconds wait) override;
  std::shared_ptr<WakeSignal> wake_signal() const override { return io_.wake_signal(); }
  void shutdown() override;
  Negotiated negotiated() const override;

private:
  friend std::expected<std::unique_ptr<TlsStream>, ConnectError> start_tls(Socket, const std::string&, const TlsSettings&,
                                                                           Clock::time_point);
  // The I/O error of a failed OpenSSL call that returned rc.
  support::IoError failure(int rc);

  SocketIo io_;
  ClientConfig config_;
  SslPtr ssl_;
  bool close_sent_ = false;
};

// The TLS half of connect, on a connected socket it owns from now on (closed on every failure).
// Every handshake read and write is bounded by what is left until deadline; a certificate the
// Verifier refused gives NotTrusted with its summary, any other failure Tls.
std::expected<std::unique_ptr<TlsStream>, ConnectError> start_tls(Socket socket, const std::string& host,
                                                                  const TlsSettings& settings, Clock::time_point deadline);

} // namespace net
