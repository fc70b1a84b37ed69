// Byte streams over file descriptors and memory, and the buffered reader that the framed
// protocols read with.
#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace support {

// An I/O failure with the text the user sees, e.g. "Broken pipe (os error 32)".
// WouldBlock: a non-blocking stream has nothing ready; TimedOut: a wait with a time-out ran out.
struct IoError {
  enum class Kind { Os, UnexpectedEof, InvalidData, Other, WouldBlock, TimedOut };
  Kind kind = Kind::Other;
  std::string text;
  static IoError from_errno(int err);
};

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes; 0 means end of input. Interrupted reads are retried inside.
  virtual std::expected<std::size_t, IoError> read(char* data, std::size_t size) = 0;
};

class ByteSink {
public:
  virtual ~ByteSink() = default;
  virtual std::expected<void, IoError> write_all(std::string_view bytes) = 0;
  virtual std::expected<void, IoError> flush() = 0;
};

// The descriptors of the standard streams.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;

class FdSource final : public ByteSource {
public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::expected<std::size_t, IoError> read(char* data, std::size_t size) override;

private:
  int fd_;
};

class FdSink final : public ByteSink {
public:
  explicit FdSink(int fd) : fd_(fd) {}
  std::expected<void, IoError> write_all(std::string_view bytes) override;
  std::expected<void, IoError> flush() override { return {}; }

private:
  int fd_;
};

class MemorySource final : public ByteSource {
public:
  explicit MemorySource(std::string_view bytes, std::size_t max_chunk = static_cast<std::size_t>(-1))
      : bytes_(bytes), max_chunk_(max_chunk) {}
  std::expected<std::size_t, IoError> read(char* data, std::size_t size) override;

private:
  std::string_view bytes_;
  std::size_t max_chunk_;
};

class StringSink final : public ByteSink {
public:
  std::expected<void, IoError> write_all(std::string_view bytes) override {
    out.append(bytes);
    return {};
  }
  std::expected<void, IoError> flush() override { return {}; }
  std::string out;
};

// Reads lines and exact byte counts through one fixed buffer. Bytes are wiped from the buffer as
// soon as they are handed out, so a password read through it does not linger there.
class BufferedReader {
public:
  explicit BufferedReader(ByteSource& source, std::size_t buffer_size = 8192);
  ~BufferedReader();

  // Appends the bytes up to and including the next line feed, or up to end of input, to line,
  // but never more than max_bytes; gives how many were appended (0 at end of input).
  // *complete tells whether the line feed was reached (or input ended) within the limit.
  std::expected<std::size_t, IoError> read_line(std::string& line, std::size_t max_bytes, bool* complete = nullptr);
  // Appends exactly n bytes, or fails with UnexpectedEof "failed to fill whole buffer".
  std::expected<void, IoError> read_exact(std::string& out, std::size_t n);

private:
  std::expected<bool, IoError> fill(); // false at end of input
  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// Writes one whole line to standard error in a single call, so lines of threads never mix.
void write_stderr(std::string_view text);

} // namespace support
