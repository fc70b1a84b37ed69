// The one way to reach a host: a TCP connection under one deadline with a verified TLS 1.3
// session over it. Every byte of a host connection passes through the Transport it returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "lumo-net/connect_error.hpp"
#include "lumo-net/tls_settings.hpp"
#include "lumo-net/wake_signal.hpp"
#include "support/io.hpp"

namespace net {

struct Negotiated {
  std::string protocol; // e.g. "TLSv1.3"; empty when not known
  std::string cipher;   // e.g. "TLS_AES_256_GCM_SHA384"; empty when not known
};

// Plaintext bytes in and out. A write sends its records in batches and tries once more at its
// end; whatever could not leave then goes with the next write or flush, which reports the
// failure. After connect the transport blocks; after set_poll a read with
// nothing ready fails with Kind::WouldBlock after one poll wait, and a write keeps trying for at
// most the connect time-out before it fails with "no room to write in time". A read gives 0
// after the peer's TLS close notification and fails with Kind::UnexpectedEof when the TCP
// stream ends without one. One holder at a time; dropping it closes the socket without a close
// notification.
class Transport : public support::ByteSource, public support::ByteSink {
public:
  // Receive time-out 0 and non-blocking mode, then poll mode with this wait; a later call only
  // changes the wait.
  virtual std::expected<void, support::IoError> set_poll(std::chrono::nanoseconds wait) = 0;
  // In poll mode: the signal that ends a read's poll wait at once (the read then fails with
  // Kind::WouldBlock as after the whole wait), for the threads that queue work for the owner.
  // Empty before set_poll.
  virtual std::shared_ptr<WakeSignal> wake_signal() const = 0;
  // Sends the TLS close notification (once, however often called) and shuts the socket down.
  virtual void shutdown() = 0;
  virtual Negotiated negotiated() const = 0;
};

// Resolves host, connects to its addresses in turn and runs the TLS handshake, all within one
// time-out counted from the call: resolving, every TCP attempt and the whole handshake. The
// error's host is the host text as given. A TLS failure on the first address that accepted the
// TCP connection is final.
std::expected<std::unique_ptr<Transport>, ConnectError> connect(std::string_view host, std::uint16_t port,
                                                                const TlsSettings& settings,
                                                                std::chrono::nanoseconds timeout);

} // namespace net
