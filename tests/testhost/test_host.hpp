// The project's own host for tests: a TLS server on 127.0.0.1 with an ephemeral port, one
// thread per connection. After the handshake each connection is handed to the handler, which
// speaks whatever protocol the test needs (echo by default). Faults instead of a handshake:
// accept and stay silent, trickle the handshake one byte at a time, or close mid-handshake.
// Destroying the host stops it: every connection is shut down and every thread joined.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

#include "testhost/certificates.hpp"
#include "testhost/host_socket.hpp"

namespace testhost {

enum class Fault {
  None,              // a full handshake, then the handler
  Silent,            // accept and say nothing
  Trickle,           // send the server's handshake one byte per trickle_interval
  CloseMidHandshake, // send half of the server's handshake, then close the connection
};

// One accepted TLS connection, as the handler sees it.
class HostConnection {
public:
  HostConnection(SSL* ssl, const std::atomic<bool>& stopping) : ssl_(ssl), stopping_(stopping) {}

  // Plaintext from the client; 0 once the client closed, the connection failed or the host stops.
  std::size_t read(char* data, std::size_t size);
  // Reads exactly size bytes; false when the stream ended first.
  bool read_exact(char* data, std::size_t size);
  // Sends the bytes and everything sent before them.
  bool write_all(std::string_view bytes);
  // Encrypts the bytes into the write buffer; they leave with the next flush or write_all (or
  // once the buffer is full).
  bool send(std::string_view bytes);
  bool flush();
  // True when the last read ended with the client's TLS close notification.
  bool client_closed_cleanly() const { return clean_close_; }
  // End without a TLS close notification: the TCP stream just ends.
  void drop_without_close_notify() { skip_close_notify_ = true; }
  bool stopping() const { return stopping_.load(); }
  SSL* ssl() const { return ssl_; }
  bool skips_close_notify() const { return skip_close_notify_; }

private:
  SSL* ssl_;
  const std::atomic<bool>& stopping_;
  bool clean_close_ = false;
  bool skip_close_notify_ = false;
};

using ConnectionHandler = std::function<void(HostConnection&)>;

// Writes back every byte it reads until the client closes.
ConnectionHandler echo_handler();

struct HostOptions {
  const Identity* identity = nullptr; // the server certificate; nullptr: certificates().trusted
  Fault fault = Fault::None;
  std::chrono::milliseconds trickle_interval{1000};
  int tls_version = TLS1_3_VERSION;   // the one protocol version served
  ConnectionHandler handler;          // empty: echo_handler()
};

class TestHost {
public:
  explicit TestHost(HostOptions options = {});
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  std::uint16_t port() const { return port_; }
  std::size_t connections_accepted() const { return accepted_.load(); }
  std::size_t handshakes_completed() const { return handshakes_.load(); }
  // Shuts every connection down and joins every thread; idempotent.
  void stop();

private:
  void accept_loop();
  void serve(sock::Handle fd);
  void serve_tls(sock::Handle fd);
  void serve_silent(sock::Handle fd);
  void serve_partial_handshake(sock::Handle fd);
  // Waits until fd is readable (true) or the host stops (false); timeout < 0 waits without end.
  bool wait_readable(sock::Handle fd, int timeout_ms = -1);
  bool sleep_unless_stopping(std::chrono::milliseconds d);

  HostOptions options_;
  std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context_;
  sock::Handle listen_fd_ = sock::kNone;
  sock::Wake wake_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> accepted_{0};
  std::atomic<std::size_t> handshakes_{0};
  std::mutex lock_;
  std::set<sock::Handle> live_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

} // namespace testhost
