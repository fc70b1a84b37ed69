/*
 * Serves bytes from memory in bounded chunks, and cuts a byte stream into lines and exact-length
 * blocks. read_line and read_exact both drain the window from begin_ to end_ in buffer_ and call
 * fill only once it is empty, so the two can be mixed on one stream without losing bytes read
 * ahead. Each copies bytes out, wipes them, then moves begin_ on.
 */
#include "support/io.hpp"

#include <algorithm>
#include <cstring>

#include "support/secret_bytes.hpp"

namespace support {

std::expected<std::size_t, IoError> MemorySource::read(char* data, std::size_t size) {
  // Gives 0 once bytes_ is used up, which readers take as end of input; a small max_chunk_ forces
  // short reads.
  std::size_t n = std::min({size, bytes_.size(), max_chunk_});
  std::memcpy(data, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

BufferedReader::BufferedReader(ByteSource& source, std::size_t buffer_size)
    : source_(source), buffer_(new char[buffer_size]), capacity_(buffer_size) {}

// Bytes read ahead but never handed out are still in the buffer here.
BufferedReader::~BufferedReader() { wipe(buffer_.get(), capacity_); }

std::expected<bool, IoError> BufferedReader::fill() {
  // Drops the window, so call this only when it is empty; a failed read then leaves it empty too.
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
    // Refilling comes before the limit check so that input ending exactly at the limit counts as
    // complete: with max_bytes 4, "abcd" and then end of input leaves *complete true, while
    // "abcde" sets it false and keeps "e" for the next call.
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

// On failure, out keeps the bytes appended so far.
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

} // namespace support
