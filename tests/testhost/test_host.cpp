#include "testhost/test_host.hpp"

#include <cerrno>
#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/x509.h>

#include "support/thread_name.hpp"

namespace testhost {

std::size_t HostConnection::read(char* data, std::size_t size) {
  std::size_t n = 0;
  if (SSL_read_ex(ssl_, data, size, &n) == 1) return n;
  clean_close_ = SSL_get_error(ssl_, 0) == SSL_ERROR_ZERO_RETURN;
  ERR_clear_error();
  return 0;
}

bool HostConnection::read_exact(char* data, std::size_t size) {
  while (size > 0) {
    std::size_t n = read(data, size);
    if (n == 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

bool HostConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = 0;
    if (SSL_write_ex(ssl_, bytes.data(), bytes.size(), &n) != 1) {
      ERR_clear_error();
      return false;
    }
    bytes.remove_prefix(n);
  }
  return true;
}

bool HostConnection::flush() {
  if (BIO_flush(SSL_get_wbio(ssl_)) != 1) {
    ERR_clear_error();
    return false;
  }
  return true;
}

bool HostConnection::write_all(std::string_view bytes) { return send(bytes) && flush(); }

ConnectionHandler echo_handler() {
  return [](HostConnection& c) {
    char buffer[16384];
    while (std::size_t n = c.read(buffer, sizeof buffer))
      if (!c.write_all(std::string_view(buffer, n))) return;
  };
}

namespace {

constexpr long kWriteBuffer = 128 * 1024;
constexpr std::size_t kReadBuffer = 256 * 1024;

void fail(const std::string& what) { throw std::runtime_error("test host: " + what + ": " + std::to_string(errno)); }

X509* parse(const Der& der) {
  const unsigned char* p = der.data();
  return d2i_X509(nullptr, &p, static_cast<long>(der.size()));
}

} // namespace

TestHost::TestHost(HostOptions options) : options_(std::move(options)), context_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
  if (!options_.identity) options_.identity = &certificates().trusted;
  if (!options_.handler) options_.handler = echo_handler();
  SSL_CTX* ctx = context_.get();
  if (!ctx) fail("SSL_CTX_new");
  SSL_CTX_set_min_proto_version(ctx, options_.tls_version);
  SSL_CTX_set_max_proto_version(ctx, options_.tls_version);
  X509* leaf = parse(options_.identity->der);
  if (!leaf || SSL_CTX_use_certificate(ctx, leaf) != 1) fail("certificate");
  X509_free(leaf);
  for (const Der& der : options_.identity->chain) {
    X509* extra = parse(der);
    if (!extra || SSL_CTX_add1_chain_cert(ctx, extra) != 1) fail("chain");
    X509_free(extra);
  }
  // A certificate signed by a stranger still carries our key: the handshake itself works.
  if (SSL_CTX_use_PrivateKey(ctx, options_.identity->key.get()) != 1) fail("key");

  listen_fd_ = sock::bind_loopback(true, port_);
  acceptor_ = std::thread([this] { accept_loop(); });
}

TestHost::~TestHost() {
  stop();
  sock::close(listen_fd_);
}

void TestHost::stop() {
  {
    std::lock_guard guard(lock_);
    if (stopping_.exchange(true)) return;
    wake_.raise();
    for (sock::Handle fd : live_) sock::shutdown_both(fd);
  }
  acceptor_.join();
  // No worker is added after the acceptor has ended.
  for (std::thread& t : workers_) t.join();
}

bool TestHost::wait_readable(sock::Handle fd, int timeout_ms) {
  if (stopping_) return false;
  return wake_.wait_readable(fd, timeout_ms);
}

bool TestHost::sleep_unless_stopping(std::chrono::milliseconds d) {
  return wake_.sleep(static_cast<int>(d.count())) && !stopping_;
}

void TestHost::accept_loop() {
  while (wait_readable(listen_fd_)) {
    sock::Handle fd = sock::accept_connection(listen_fd_);
    if (fd == sock::kNone) continue;
    std::lock_guard guard(lock_);
    if (stopping_) {
      sock::close(fd);
      break;
    }
    ++accepted_;
    live_.insert(fd);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHost::serve(sock::Handle fd) {
  support::name_current_thread("test host");
  // A client that goes away must not end the test program: writes to it fail with EPIPE on this
  // thread instead of raising SIGPIPE (the program's own code is not shielded this way).
  sock::protect_thread_from_broken_pipes();
  switch (options_.fault) {
  case Fault::None: serve_tls(fd); break;
  case Fault::Silent: serve_silent(fd); break;
  case Fault::Trickle:
  case Fault::CloseMidHandshake: serve_partial_handshake(fd); break;
  }
  std::lock_guard guard(lock_);
  live_.erase(fd);
  sock::close(fd);
}

void TestHost::serve_tls(sock::Handle fd) {
  SSL* ssl = SSL_new(context_.get());
  // Reads take as many records as have arrived; writes gather records in a buffer that each
  // write_all (and the handshake, at the end of each flight) sends in few calls, as a host that
  // answers with one write per reply would.
  BIO* socket = BIO_new_socket(sock::ssl_descriptor(fd), BIO_NOCLOSE);
  BIO* buffered = BIO_new(BIO_f_buffer());
  BIO_set_write_buffer_size(buffered, kWriteBuffer);
  BIO_up_ref(socket); // one reference for reading, one for the write chain
  SSL_set_bio(ssl, socket, BIO_push(buffered, socket));
  SSL_set_read_ahead(ssl, 1);
  SSL_set_default_read_buffer_len(ssl, kReadBuffer);
  if (SSL_accept(ssl) == 1) {
    ++handshakes_;
    HostConnection connection(ssl, stopping_);
    options_.handler(connection);
    if (!connection.skips_close_notify()) {
      SSL_shutdown(ssl);
      BIO_flush(SSL_get_wbio(ssl));
    }
  }
  ERR_clear_error();
  SSL_free(ssl);
}

void TestHost::serve_silent(sock::Handle fd) {
  char buffer[4096];
  while (wait_readable(fd)) {
    long n = sock::receive(fd, buffer, sizeof buffer);
    if (n <= 0) return;
  }
}

// Runs the server's side of the handshake over memory, so its first flight can be sent as slowly
// or as incompletely as the fault asks.
void TestHost::serve_partial_handshake(sock::Handle fd) {
  std::string hello;
  auto receive = [&](std::size_t want) {
    char buffer[4096];
    while (hello.size() < want) {
      if (!wait_readable(fd)) return false;
      long n = sock::receive(fd, buffer, std::min(sizeof buffer, want - hello.size()));
      if (n <= 0) return false;
      hello.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  };
  if (!receive(5)) return;
  std::size_t record = (static_cast<unsigned char>(hello[3]) << 8) | static_cast<unsigned char>(hello[4]);
  if (!receive(5 + record)) return;

  SSL* ssl = SSL_new(context_.get());
  BIO* in = BIO_new(BIO_s_mem());
  BIO* out = BIO_new(BIO_s_mem());
  SSL_set_bio(ssl, in, out);
  BIO_write(in, hello.data(), static_cast<int>(hello.size()));
  SSL_accept(ssl); // stops when it wants the client's next flight
  ERR_clear_error();
  char* data = nullptr;
  long size = BIO_get_mem_data(out, &data);
  std::string flight(data, static_cast<std::size_t>(size > 0 ? size : 0));
  SSL_free(ssl);

  if (options_.fault == Fault::CloseMidHandshake) {
    sock::send(fd, flight.data(), flight.size() / 2);
    return;
  }
  for (char byte : flight) {
    if (sock::send(fd, &byte, 1) != 1) return;
    if (!sleep_unless_stopping(options_.trickle_interval)) return;
  }
  serve_silent(fd);
}

} // namespace testhost
