// Helpers for byte-exact wire tests: hex literals, a layout that records where each read of a
// value begins, and the checks every encoded value must pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/wire.hpp"

namespace wire_testing {

using Bytes = std::vector<std::uint8_t>;

// "01 02 ff" -> {1, 2, 255}; blanks are ignored.
inline Bytes hex(std::string_view text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (high < 0) high = v;
    else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline Bytes to_bytes(const support::SecretBytes& b) { return Bytes(b.data(), b.data() + b.size()); }

inline std::string hex_text(const Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (auto c : b) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// The expected bytes of a value written field by field, little-endian, independent of the codec,
// with the offset at which each read begins (a text has two: its length and its bytes).
struct Layout {
  Bytes bytes;
  std::vector<std::size_t> starts;

  Layout& le(std::uint64_t v, int n) {
    starts.push_back(bytes.size());
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Layout& u8(std::uint8_t v) { return le(v, 1); }
  Layout& u16(std::uint16_t v) { return le(v, 2); }
  Layout& u32(std::uint32_t v) { return le(v, 4); }
  Layout& u64(std::uint64_t v) { return le(v, 8); }
  Layout& raw(const Bytes& b) {
    starts.push_back(bytes.size());
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  Layout& text(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    return raw(Bytes(s.begin(), s.end()));
  }
  Layout& then(const Layout& inner) {
    for (auto s : inner.starts) starts.push_back(bytes.size() + s);
    bytes.insert(bytes.end(), inner.bytes.begin(), inner.bytes.end());
    return *this;
  }
};

// Where decoding a value cut short after `cut` bytes must report Truncated: the start of the
// read that the cut falls into.
inline std::size_t truncation_offset(const std::vector<std::size_t>& starts, std::size_t cut) {
  std::size_t at = 0;
  for (auto s : starts)
    if (s <= cut) at = s;
  return at;
}

// The checks for one value and its exact bytes: encoding gives the bytes; decoding gives the
// value back; every cut before the end fails with Truncated at the read it falls into; three
// bytes more fail with TrailingBytes 3.
template <class T> void expect_wire(const std::string& name, const T& value, const Layout& layout) {
  SCOPED_TRACE(name);
  EXPECT_EQ(hex_text(to_bytes(ipc::encode_record(value))), hex_text(layout.bytes));
  auto back = ipc::decode_record<T>(layout.bytes);
  ASSERT_TRUE(back.has_value()) << back.error().text();
  EXPECT_TRUE(*back == value);
  for (std::size_t cut = 0; cut < layout.bytes.size(); ++cut) {
    auto r = ipc::decode_record<T>(std::span(layout.bytes.data(), cut));
    ASSERT_FALSE(r.has_value()) << "cut at " << cut;
    EXPECT_EQ(r.error(), ipc::WireError::truncated(truncation_offset(layout.starts, cut))) << "cut at " << cut;
  }
  Bytes longer = layout.bytes;
  longer.insert(longer.end(), {0, 0, 0});
  auto extra = ipc::decode_record<T>(longer);
  ASSERT_FALSE(extra.has_value());
  EXPECT_EQ(extra.error().text(), "3 byte(s) after the message");
}

} // namespace wire_testing
