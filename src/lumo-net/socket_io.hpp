// The byte channel under the TLS records: one socket in blocking mode (the state after connect),
// in handshake mode (every read and write bounded by what is left of one deadline) or in poll
// mode (non-blocking; a read of the transport waits once for the poll wait, a write keeps
// trying until its write time-out).
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>

#include <openssl/bio.h>

#include "lumo-net/socket.hpp"
#include "lumo-net/socket_timeout.hpp"
#include "lumo-net/wake_signal.hpp"
#include "support/io.hpp"

namespace net {

class SocketIo {
public:
  explicit SocketIo(Socket socket) : socket_(std::move(socket)) {}
  SocketIo(const SocketIo&) = delete;
  SocketIo& operator=(const SocketIo&) = delete;

  os::Handle fd() const { return socket_.fd(); }

  // Receives up to size bytes; 0 when the peer closed its side.
  std::expected<std::size_t, support::IoError> read(char* data, std::size_t size);
  // Sends up to size bytes; gives how many went out.
  std::expected<std::size_t, support::IoError> write(const char* data, std::size_t size);

  // Bounds every read and write by the time left until deadline (and each read also by
  // read_timeout, when not zero); past the deadline they fail with the time-out error.
  void begin_deadline(Clock::time_point deadline, std::chrono::nanoseconds read_timeout);
  void end_deadline() { deadline_.reset(); }

  // Receive time-out 0, non-blocking mode, then poll mode with this wait, which the wake signal
  // (made here, once) cuts short.
  std::expected<void, support::IoError> set_poll(std::chrono::nanoseconds wait);
  bool in_poll_mode() const { return poll_.has_value(); }
  // Starts one read of the transport above, which may take several reads of the socket: in poll
  // mode only one of them waits, so that a wait that the wake signal ended is not followed by a
  // second one before the reader has looked for the raiser's work.
  void begin_read() { waited_ = false; }
  const std::shared_ptr<WakeSignal>& wake_signal() const { return wake_; }

  std::chrono::nanoseconds write_timeout{std::chrono::seconds(15)};

  // The failure of the last read or write made through the BIO, cleared by clear_failure.
  const std::optional<support::IoError>& failure() const { return failure_; }
  void clear_failure() { failure_.reset(); }
  bool at_end() const { return at_end_; }

  // A BIO whose reads and writes go through this object; it must not outlive it. The records
  // written through it gather until kSendBatch bytes are waiting or the BIO is flushed, and then
  // leave in as few sends as the socket takes.
  BIO* make_bio();
  static constexpr std::size_t kSendBatch = 128 * 1024;

  // "Connection timed out (os error 110)": a read or write that ran out of time.
  static support::IoError timed_out();

private:
  static int bio_write(BIO* bio, const char* data, std::size_t size, std::size_t* written);
  static int bio_read(BIO* bio, char* data, std::size_t size, std::size_t* read);
  static long bio_ctrl(BIO* bio, int cmd, long num, void* ptr);

  bool arm_for_deadline(bool receive);
  // Sends every waiting record; false, with the failure recorded, when a send fails.
  bool send_waiting();

  Socket socket_;
  std::optional<std::chrono::nanoseconds> poll_;
  std::shared_ptr<WakeSignal> wake_;
  std::optional<Clock::time_point> deadline_;
  std::chrono::nanoseconds read_timeout_{0};
  std::optional<support::IoError> failure_;
  bool at_end_ = false;
  bool waited_ = false; // a read since begin_read has waited for input
  std::string waiting_; // records written through the BIO and not sent yet
};

} // namespace net
