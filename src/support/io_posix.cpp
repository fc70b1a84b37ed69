// The POSIX body of the byte streams over file descriptors and of the error texts.
#include "support/io.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace support {

IoError IoError::from_errno(int err) {
  IoError e;
  e.kind = Kind::Os;
  e.text = std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")";
  return e;
}

std::expected<std::size_t, IoError> FdSource::read(char* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal came before any byte was read, so trying again loses nothing.
    if (errno == EINTR) continue;
    return std::unexpected(IoError::from_errno(errno));
  }
}

std::expected<void, IoError> FdSink::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(IoError::from_errno(errno));
    }
    // No progress on a non-empty view: without this exit the loop could spin forever.
    if (n == 0) return std::unexpected(IoError{IoError::Kind::Other, "failed to write whole buffer"});
    // A write may take only part: if 6 of 10 bytes go out, the next round starts at the seventh.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void write_stderr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(2, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // Gives up silently and drops the rest of the text, since standard error is itself the place
    // where failures would be told.
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

} // namespace support
