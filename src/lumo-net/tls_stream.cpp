/*
 * Opens a TCP connection, runs an OpenSSL client handshake over it and carries plaintext through
 * the resulting session. connect resolves and dials, then gives the socket to start_tls, which
 * builds the stream, drives SSL_connect and turns a refusal into a ConnectError. After that read,
 * write_all and flush move data through the SSL object and the BIO made by io_. OpenSSL's error
 * queue and the failure recorded in io_ outlive a call, so both are cleared before an I/O call;
 * otherwise an old error would be taken for a new one.
 */
#include "lumo-net/tls_stream.hpp"

#include <cerrno>

#include "lumo-net/certificate_summary.hpp"
#include "lumo-net/net_log.hpp"
#include "lumo-net/socket_os.hpp"
#include "lumo-net/tcp_connect.hpp"

namespace net {

namespace {

support::IoError tls_error(std::string text, support::IoError::Kind kind = support::IoError::Kind::Other) {
  return support::IoError{kind, std::move(text)};
}

} // namespace

// No session exists yet: ssl_ stays null until start_tls fills it, and the I/O methods need it
// set.
TlsStream::TlsStream(Socket socket, ClientConfig config) : io_(std::move(socket)), config_(std::move(config)) {}

// Must run straight after the failed call, before the error queue is cleared, because
// SSL_get_error looks at that queue as well as rc. A failure recorded by io_ wins over OpenSSL's
// code, since it holds the socket's own error.
support::IoError TlsStream::failure(int rc) {
  int code = SSL_get_error(ssl_.get(), rc);
  if (io_.failure()) {
    ERR_clear_error();
    return *io_.failure();
  }
  switch (code) {
  case SSL_ERROR_WANT_READ:
  case SSL_ERROR_WANT_WRITE: {
    support::IoError e = support::IoError::from_errno(EAGAIN);
    // Set by hand so that callers can test for WouldBlock whatever kind from_errno chose.
    e.kind = support::IoError::Kind::WouldBlock;
    return e;
  }
  case SSL_ERROR_ZERO_RETURN: return tls_error("the peer closed the TLS session", support::IoError::Kind::UnexpectedEof);
  case SSL_ERROR_SSL: {
    // Peeking leaves the entry queued for take_openssl_error below. A stream that ends without
    // close_notify can surface as this library error, and then gets the same kind as in the
    // default case.
    unsigned long e = ERR_peek_error();
    bool eof = ERR_GET_LIB(e) == ERR_LIB_SSL && ERR_GET_REASON(e) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
    return tls_error(take_openssl_error("TLS failure"), eof ? support::IoError::Kind::UnexpectedEof : support::IoError::Kind::Other);
  }
  default:
    ERR_clear_error();
    return tls_error("peer closed connection without sending TLS close_notify", support::IoError::Kind::UnexpectedEof);
  }
}

std::expected<std::size_t, support::IoError> TlsStream::read(char* data, std::size_t size) {
  // An empty buffer gives 0 without touching the session, the same value that reports the peer's
  // close, so callers should not read 0 as an end when they asked for nothing.
  if (size == 0) return 0;
  ERR_clear_error();
  io_.clear_failure();
  io_.begin_read();
  std::size_t n = 0;
  int rc = SSL_read_ex(ssl_.get(), data, size, &n);
  if (rc == 1) return n;
  // Tested before failure(), which would turn the peer's orderly close into an UnexpectedEof
  // error.
  if (SSL_get_error(ssl_.get(), rc) == SSL_ERROR_ZERO_RETURN) return 0;
  return std::unexpected(failure(rc));
}

std::expected<void, support::IoError> TlsStream::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ERR_clear_error();
    io_.clear_failure();
    std::size_t n = 0;
    int rc = SSL_write_ex(ssl_.get(), bytes.data(), bytes.size(), &n);
    if (rc == 1) {
      // n can be less than the whole when partial writes are enabled, so the loop goes on with the
      // rest. If a later round fails, the error does not say how much was already accepted.
      bytes.remove_prefix(n);
      continue;
    }
    // The socket layer waits for room itself, so even would-block means the write failed.
    return std::unexpected(failure(rc));
  }
  // The records still waiting are tried once; a failure here is met by the next write or flush.
  ERR_clear_error();
  (void)BIO_flush(SSL_get_wbio(ssl_.get()));
  // The session has accepted all the bytes by now, so the result is success even if the flush
  // failed, and its traces are wiped.
  ERR_clear_error();
  io_.clear_failure();
  return {};
}

// The records that write left waiting go out now.
std::expected<void, support::IoError> TlsStream::flush() {
  ERR_clear_error();
  io_.clear_failure();
  // This goes to the BIO directly, not through an SSL call, so there is no rc for failure() to
  // interpret and the two error sources are checked here.
  if (BIO_flush(SSL_get_wbio(ssl_.get())) == 1) return {};
  if (io_.failure()) return std::unexpected(*io_.failure());
  return std::unexpected(tls_error(take_openssl_error("TLS flush failed")));
}

std::expected<void, support::IoError> TlsStream::set_poll(std::chrono::nanoseconds wait) { return io_.set_poll(wait); }

void TlsStream::shutdown() {
  if (!close_sent_) {
    // Set before the attempt, so a notification that could not be sent is not tried again. The
    // socket is shut down below on each call, whatever became of the notification.
    close_sent_ = true;
    ERR_clear_error();
    io_.clear_failure();
    SSL_shutdown(ssl_.get());
    (void)BIO_flush(SSL_get_wbio(ssl_.get()));
    ERR_clear_error();
  }
  os::shutdown_both(io_.fd());
}

Negotiated TlsStream::negotiated() const {
  Negotiated out;
  if (const char* v = SSL_get_version(ssl_.get())) out.protocol = v;
  if (const SSL_CIPHER* c = SSL_get_current_cipher(ssl_.get())) out.cipher = SSL_CIPHER_get_name(c);
  return out;
}

std::expected<std::unique_ptr<TlsStream>, ConnectError> start_tls(Socket socket, const std::string& host,
                                                                  const TlsSettings& settings, Clock::time_point deadline) {
  auto tls_failure = [](std::string text) { return std::unexpected(ConnectError{ConnectError::Tls{std::move(text)}}); };

  auto config = client_config(settings);
  if (!config) return tls_failure(config.error());
  auto name = server_name(host);
  if (!name) return tls_failure(host + ": " + name.error());

  // Taken before the next statement moves the config into the stream; the reason for a refusal is
  // read through it after the handshake.
  auto verifier = config->verifier;
  auto stream = std::make_unique<TlsStream>(std::move(socket), std::move(*config));
  ERR_clear_error();
  // ssl_ is declared after io_ and config_, so it is destroyed before the socket layer and the
  // context it works with.
  stream->ssl_.reset(SSL_new(stream->config_.context.get()));
  BIO* bio = stream->ssl_ ? stream->io_.make_bio() : nullptr;
  if (!bio) return tls_failure(take_openssl_error("cannot create the TLS connection"));
  // With the same BIO for both directions SSL_set_bio takes over its single reference, so nothing
  // here frees it.
  SSL_set_bio(stream->ssl_.get(), bio, bio);
  // Records are read from the socket as many at a time as have arrived, not one header and one
  // body per receive.
  SSL_set_read_ahead(stream->ssl_.get(), 1);
  // 256 KiB is 16 times the 16 KiB a record may carry; with headers and tags added, 15 full
  // records fit.
  SSL_set_default_read_buffer_len(stream->ssl_.get(), kSocketReadBuffer);
  if (!apply_server_name(stream->ssl_.get(), *name)) return tls_failure(take_openssl_error("cannot set the server name"));

  os::Handle fd = stream->io_.fd();
  std::uint32_t receive_ms = socket_millis(settings.timeout);
  // Remembered so that it can be put back after the handshake; when empty, the socket's send
  // time-out is not rewritten there.
  std::optional<std::uint32_t> send_ms = send_timeout_ms(fd);
  if (receive_ms != 0) set_receive_timeout_ms(fd, receive_ms);
  net_log(support::kLogDetail, [&] { return "tls: handshake with " + host; });

  // One deadline for the whole handshake: each read and write gets only the time left.
  stream->io_.begin_deadline(deadline, settings.timeout);
  int rc = 0;
  // Want-read and want-write are simply retried. The loop has no clock of its own, so running out
  // of time ends it only through a failure recorded in io_.
  for (;;) {
    ERR_clear_error();
    stream->io_.clear_failure();
    rc = SSL_connect(stream->ssl_.get());
    if (rc == 1) break;
    int code = SSL_get_error(stream->ssl_.get(), rc);
    if ((code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) && !stream->io_.failure()) continue;
    break;
  }
  stream->io_.end_deadline();

  if (rc != 1) {
    // Called first, while the error queue still describes the SSL_connect that failed.
    support::IoError error = stream->failure(rc);
    std::string reason = verifier->rejection_text();
    // The verifier's text says why the certificate was refused, so it is preferred to the general
    // handshake error.
    if (reason.empty()) reason = error.text;
    // An empty certificate means its encoding could not be had; there is nothing to summarize, and
    // the error becomes a plain Tls one.
    if (auto rejected = verifier->take_rejected(); rejected && !rejected->empty()) {
      auto summary = std::make_shared<const CertificateSummary>(summarize_certificate(*rejected));
      net_log(support::kLogDetail, [&] {
        return "tls: certificate rejected: " + reason + "; subject " + summary->subject + ", issuer " + summary->issuer +
               ", SHA-256 " + summary->sha256;
      });
      return std::unexpected(ConnectError{ConnectError::NotTrusted{reason, std::move(*rejected), std::move(summary)}});
    }
    net_log(support::kLogDetail, [&] { return "tls: handshake failed: " + reason; });
    return tls_failure(reason);
  }

  // The socket's time-outs as the stream keeps them: receive = the settings' time-out, send =
  // the connect time-out set before the handshake.
  set_receive_timeout_ms(fd, receive_ms);
  if (send_ms) set_send_timeout_ms(fd, *send_ms);
  auto write_ms = send_timeout_ms(fd);
  // A send time-out of 5000 ms gives a write limit of 5 s. Zero, which on a socket means no limit,
  // or a value that cannot be read gives 15 s.
  stream->io_.write_timeout = write_ms && *write_ms != 0 ? std::chrono::milliseconds(*write_ms) : std::chrono::seconds(15);
  net_log(support::kLogDetail, [&] {
    Negotiated n = stream->negotiated();
    return "tls: established, " + n.protocol + ", " + n.cipher;
  });
  return stream;
}

std::expected<std::unique_ptr<Transport>, ConnectError> connect(std::string_view host_text, std::uint16_t port,
                                                                const TlsSettings& settings,
                                                                std::chrono::nanoseconds timeout) {
  // Taken before resolving, so the lookup uses up the same allowance: with a time-out of 10 s and
  // a lookup of 3 s, 7 s are left for TCP and TLS.
  Clock::time_point start = Clock::now();
  std::string host(host_text);
  std::vector<SocketAddress> addresses = resolve_host(host, port);
  if (addresses.empty()) return std::unexpected(ConnectError{ConnectError::NotFound{host}});

  auto socket = connect_tcp(addresses, host, timeout, start);
  if (!socket) return std::unexpected(std::move(socket.error()));

  os::set_no_delay(socket->fd());
  // Must come before start_tls, which reads this value back as the one to keep for the stream.
  if (std::uint32_t ms = socket_millis(timeout); ms != 0) set_send_timeout_ms(socket->fd(), ms);

  auto stream = start_tls(std::move(*socket), host, settings, deadline_after(start, timeout));
  if (!stream) return std::unexpected(std::move(stream.error()));
  return std::unique_ptr<Transport>(std::move(*stream));
}

} // namespace net
