/*
 * Carries bytes between OpenSSL and one socket through a custom BIO. Outgoing records gather in
 * waiting_ and leave through write; incoming bytes go from read straight into OpenSSL's buffer.
 * poll_ decides what a would-block result means: without it a socket time-out has expired, with it
 * the call may wait and try again. A BIO callback can only report success or failure, so the error
 * itself is kept in failure_ for the code above.
 */
#include "lumo-net/socket_io.hpp"

#include <algorithm>
#include <cerrno>
#include <thread>

#include "lumo-net/socket_os.hpp"

namespace net {

namespace {

constexpr std::size_t kMaxChunk = 2'147'483'647;

// The kind is set explicitly because bio_read uses it to tell "try again" from a real failure.
support::IoError would_block() {
  support::IoError e = support::IoError::from_errno(EAGAIN);
  e.kind = support::IoError::Kind::WouldBlock;
  return e;
}

bool is_would_block(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

} // namespace

support::IoError SocketIo::timed_out() {
  support::IoError e = support::IoError::from_errno(ETIMEDOUT);
  e.kind = support::IoError::Kind::TimedOut;
  return e;
}

void SocketIo::begin_deadline(Clock::time_point deadline, std::chrono::nanoseconds read_timeout) {
  deadline_ = deadline;
  read_timeout_ = read_timeout;
}

// Sets the socket's time-out for the next blocking call to the time left; false when none is.
bool SocketIo::arm_for_deadline(bool receive) {
  auto left = remaining(*deadline_);
  if (left.count() == 0) return false;
  if (receive && read_timeout_.count() > 0) left = std::min(left, read_timeout_);
  // At least 1 ms, because a socket time-out of 0 means to wait without limit. With 5 s left and a
  // read time-out of 2 s, a receive gets 2 s and a send 5 s.
  std::uint32_t ms = std::max<std::uint32_t>(socket_millis(left), 1);
  if (receive) set_receive_timeout_ms(fd(), ms);
  else set_send_timeout_ms(fd(), ms);
  return true;
}

std::expected<std::size_t, support::IoError> SocketIo::read(char* data, std::size_t size) {
  size = std::min(size, kMaxChunk);
  if (deadline_ && !poll_ && !arm_for_deadline(true)) return std::unexpected(timed_out());
  for (;;) {
    auto n = os::receive(fd(), data, size);
    if (n) {
      if (*n == 0) at_end_ = true;
      return *n;
    }
    int err = n.error();
    if (err == EINTR) continue;
    if (!is_would_block(err)) return std::unexpected(support::IoError::from_errno(err));
    // A blocking socket reports an expired receive time-out as would-block.
    if (!poll_) return std::unexpected(timed_out());
    // Only the first would-block since begin_read waits. The receive is then tried once more,
    // whether input or the wake signal ended the wait, and a second would-block goes back to the
    // caller.
    if (waited_) return std::unexpected(would_block());
    waited_ = true;
    wake_->wait_for_input(socket_, *poll_);
  }
}

std::expected<std::size_t, support::IoError> SocketIo::write(const char* data, std::size_t size) {
  size = std::min(size, kMaxChunk);
  if (deadline_ && !poll_ && !arm_for_deadline(false)) return std::unexpected(timed_out());
  std::optional<Clock::time_point> give_up;
  // Fixed before the loop, so all retries of this call share one write_timeout.
  if (poll_) give_up = deadline_after(Clock::now(), write_timeout);
  for (;;) {
    auto n = os::send(fd(), data, size);
    if (n) return *n;
    int err = n.error();
    if (err == EINTR) continue;
    if (!is_would_block(err)) return std::unexpected(support::IoError::from_errno(err));
    if (!poll_) return std::unexpected(timed_out());
    auto left = remaining(*give_up);
    if (left.count() == 0) {
      support::IoError e{support::IoError::Kind::TimedOut, "no room to write in time"};
      return std::unexpected(e);
    }
    // Wait for room at most 1 ms at a time, as a sleep between retries would.
    os::wait_writable(fd(), 1);
  }
}

std::expected<void, support::IoError> SocketIo::set_poll(std::chrono::nanoseconds wait) {
  // A later call only changes the wait: the signal already handed out by wake_signal() stays in
  // use.
  if (!wake_) {
    auto made = WakeSignal::create();
    if (!made) return std::unexpected(std::move(made.error()));
    wake_ = std::move(*made);
  }
  if (int err = set_receive_timeout_ms(fd(), 0); err != 0) return std::unexpected(support::IoError::from_errno(err));
  if (int err = os::set_blocking(fd(), false); err != 0) return std::unexpected(support::IoError::from_errno(err));
  // Set last, so a failed step above does not switch read and write to poll mode.
  poll_ = wait;
  return {};
}

namespace {

BIO_METHOD* socket_io_method(int (*write)(BIO*, const char*, std::size_t, std::size_t*),
                             int (*read)(BIO*, char*, std::size_t, std::size_t*), long (*ctrl)(BIO*, int, long, void*)) {
  // Built once, on the first call, and shared by all BIOs; the arguments of later calls are
  // ignored. The callbacks come in as arguments because they are private to SocketIo.
  static BIO_METHOD* method = [&] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "lumo-net socket");
    BIO_meth_set_write_ex(m, write);
    BIO_meth_set_read_ex(m, read);
    BIO_meth_set_ctrl(m, ctrl);
    BIO_meth_set_create(m, [](BIO* b) {
      // OpenSSL refuses reads and writes on a BIO that is not marked as initialized.
      BIO_set_init(b, 1);
      return 1;
    });
    return m;
  }();
  return method;
}

} // namespace

BIO* SocketIo::make_bio() {
  BIO* bio = BIO_new(socket_io_method(&SocketIo::bio_write, &SocketIo::bio_read, &SocketIo::bio_ctrl));
  // The BIO keeps this bare pointer, so the object must stay at its address; the deleted copy
  // operations also rule out moving it.
  if (bio) BIO_set_data(bio, this);
  return bio;
}

bool SocketIo::send_waiting() {
  std::size_t sent = 0;
  while (sent < waiting_.size()) {
    auto n = write(waiting_.data() + sent, waiting_.size() - sent);
    // A send that takes nothing becomes an error; otherwise this loop would never end.
    if (n && *n == 0) n = std::unexpected(support::IoError{support::IoError::Kind::Other, "failed to write whole buffer"});
    if (!n) {
      // Drops just the part that went out, so a later attempt neither repeats nor loses bytes.
      waiting_.erase(0, sent);
      failure_ = std::move(n.error());
      return false;
    }
    sent += *n;
  }
  waiting_.clear();
  return true;
}

int SocketIo::bio_write(BIO* bio, const char* data, std::size_t size, std::size_t* written) {
  auto* self = static_cast<SocketIo*>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  // A record that would pass the batch sends the batch first; a failed send takes nothing.
  if (!self->waiting_.empty() && self->waiting_.size() + size > kSendBatch && !self->send_waiting()) return 0;
  // With 120000 bytes waiting, a record of 16000 would pass the 131072 of kSendBatch, so the
  // 120000 leave first and 16000 wait. The record counts as written once stored; a failure to send
  // it shows up at a later write or flush.
  self->waiting_.append(data, size);
  *written = size;
  return 1;
}

int SocketIo::bio_read(BIO* bio, char* data, std::size_t size, std::size_t* read) {
  auto* self = static_cast<SocketIo*>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  auto n = self->read(data, size);
  if (n) {
    *read = *n;
    // End of stream returns 0 with neither a retry flag nor a failure; at_end_ tells it apart.
    return *n > 0 ? 1 : 0;
  }
  if (n.error().kind == support::IoError::Kind::WouldBlock) {
    // With this flag SSL_read reports SSL_ERROR_WANT_READ instead of a broken connection.
    BIO_set_retry_read(bio);
    return 0;
  }
  self->failure_ = std::move(n.error());
  return 0;
}

long SocketIo::bio_ctrl(BIO* bio, int cmd, long, void*) {
  auto* self = static_cast<SocketIo*>(BIO_get_data(bio));
  switch (cmd) {
  // A batch that has not filled up stays in waiting_ until this command, so whoever writes must
  // flush before expecting an answer.
  case BIO_CTRL_FLUSH: return self->send_waiting() ? 1 : 0;
  case BIO_CTRL_WPENDING: return static_cast<long>(self->waiting_.size());
  case BIO_CTRL_EOF: return self->at_end_ ? 1 : 0;
  default: return 0;
  }
}

} // namespace net
