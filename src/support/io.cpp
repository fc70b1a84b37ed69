#include "support/io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "support/secret_bytes.hpp"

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
    if (n == 0) return std::unexpected(IoError{IoError::Kind::Other, "failed to write whole buffer"});
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::expected<std::size_t, IoError> MemorySource::read(char* data, std::size_t size) {
  std::size_t n = std::min({size, bytes_.size(), max_chunk_});
  std::memcpy(data, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

BufferedReader::BufferedReader(ByteSource& source, std::size_t buffer_size)
    : source_(source), buffer_(new char[buffer_size]), capacity_(buffer_size) {}

BufferedReader::~BufferedReader() { wipe(buffer_.get(), capacity_); }

std::expected<bool, IoError> BufferedReader::fill() {
  begin_ = end_ = 0;
  auto n = source_.read(buffer_.get(), capacity_);
  if (!n) return std::unexpected(n.error());
  end_ = *n;
  return *n > 0;
}

std::expected<std::size_t, IoError> BufferedReader::read_line(std::string& line, std::size_t max_bytes, bool* complete) {
  std::size_t appended = 0;
  if (complete) *complete = true;
  for (;;) {
    if (begin_ == end_) {
      auto more = fill();
      if (!more) return std::unexpected(more.error());
      if (!*more) return appended;
    }
    if (appended >= max_bytes) {
      if (complete) *complete = false;
      return appended;
    }
    std::size_t avail = std::min(end_ - begin_, max_bytes - appended);
    const char* start = buffer_.get() + begin_;
    const char* nl = static_cast<const char*>(std::memchr(start, '\n', avail));
    std::size_t take = nl ? static_cast<std::size_t>(nl - start) + 1 : avail;
    line.append(start, take);
    wipe(buffer_.get() + begin_, take); // consumed bytes may be a password: none stay behind
    begin_ += take;
    appended += take;
    if (nl) return appended;
  }
}

std::expected<void, IoError> BufferedReader::read_exact(std::string& out, std::size_t n) {
  while (n > 0) {
    if (begin_ == end_) {
      auto more = fill();
      if (!more) return std::unexpected(more.error());
      if (!*more) return std::unexpected(IoError{IoError::Kind::UnexpectedEof, "failed to fill whole buffer"});
    }
    std::size_t take = std::min(n, end_ - begin_);
    out.append(buffer_.get() + begin_, take);
    wipe(buffer_.get() + begin_, take);
    begin_ += take;
    n -= take;
  }
  return {};
}

void write_stderr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(2, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

} // namespace support
