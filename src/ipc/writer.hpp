// Appends values in the wire encoding to a caller-owned buffer. The buffer is a secret buffer
// because requests carry passwords and tokens: every copy it ever held is wiped when it grows or
// is released.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "support/secret_bytes.hpp"

namespace ipc {

class Writer {
public:
  explicit Writer(support::SecretBytes& out) : out_(out) {}

  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void u64(std::uint64_t v);
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  void boolean(bool v) { u8(v ? 1 : 0); }

  // A string, byte string or list length. A length beyond 32 bits cannot fit in any frame, so
  // reaching one is a broken invariant: std::length_error("length fits u32").
  void length(std::size_t n);
  // 32-bit length, then the bytes (text strings and byte strings alike).
  void text(std::string_view s);
  void bytes(std::span<const std::uint8_t> b);
  // Bytes as they are, without a length (fixed-size arrays).
  void raw(std::span<const std::uint8_t> b) { out_.append(b); }

  support::SecretBytes& buffer() { return out_; }

private:
  support::SecretBytes& out_;
};

} // namespace ipc
