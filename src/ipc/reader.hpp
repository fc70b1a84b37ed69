// Reads wire values from received bytes. The first failing read records its error and every
// later read gives an empty value without looking at the input, so a record decoder reads its
// fields in order and asks once, at the end, whether all of them arrived; the whole-record
// functions of wire.hpp turn that into a std::expected.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/wire_error.hpp"
#include "support/secret_bytes.hpp"

namespace ipc {

// Room reserved for a list before its elements arrive, whatever count it announces.
inline constexpr std::size_t kMaxListReserve = 4096;

class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}
  // Reads the buffer's bytes, and may take the buffer over: a secret_bytes() field that ends the
  // input is handed out as the buffer itself, its bytes left where they are (the bytes before
  // them dropped), and the buffer is left empty. Nothing may change the buffer while it is read.
  explicit Reader(support::SecretBytes& owner) : data_(owner.data()), size_(owner.size()), owner_(&owner) {}

  std::uint8_t u8() { return need(1) ? data_[pos_++] : 0; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(le(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(le(4)); }
  std::uint64_t u64() { return le(8); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  // 0 false, 1 true; another byte is UnknownTag naming "bool".
  bool boolean();
  // The presence byte of an optional value: 0 absent, 1 present; another is UnknownTag "Option".
  bool present();

  // 32-bit length, then that many bytes of UTF-8 (NotUtf8 otherwise).
  std::string text();
  // 32-bit length, then that many bytes, unchecked.
  std::vector<std::uint8_t> bytes();
  // The same bytes in a wiped buffer: a copy, or the read buffer itself (see the constructor).
  support::SecretBytes secret_bytes();
  // The same bytes where they lie in the input, or an empty span after a failure.
  std::span<const std::uint8_t> byte_view() { return counted().value_or(std::span<const std::uint8_t>()); }
  // The next n bytes as they are, or an empty span after a failure. The span points into the
  // received bytes.
  std::span<const std::uint8_t> raw(std::size_t n);
  template <std::size_t N> std::array<std::uint8_t, N> fixed() {
    std::array<std::uint8_t, N> out{};
    auto b = raw(N);
    if (!b.empty()) std::memcpy(out.data(), b.data(), N);
    return out;
  }

  // Records an error unless one is recorded already; the first error is the one reported.
  void fail(WireError error);
  void fail_unknown_tag(std::uint64_t tag, std::string_view type) { fail(WireError::unknown_tag(tag, type)); }

  bool failed() const { return error_.has_value(); }
  const std::optional<WireError>& error() const { return error_; }
  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return size_ - pos_; }

private:
  // True when n more bytes can be read; else records Truncated at the current offset.
  bool need(std::size_t n) {
    if (error_) return false;
    if (size_ - pos_ < n) {
      error_ = WireError::truncated(pos_);
      return false;
    }
    return true;
  }
  std::uint64_t le(std::size_t n) {
    if (!need(n)) return 0;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  // Reads a 32-bit length and checks that many bytes follow; the view of them, or nullopt.
  std::optional<std::span<const std::uint8_t>> counted();

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::optional<WireError> error_;
  support::SecretBytes* owner_ = nullptr;
};

} // namespace ipc
