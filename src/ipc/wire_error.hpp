// The codec's one error: why bytes from a host could not be read as the value expected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ipc {

struct WireError {
  enum class Kind : std::uint8_t {
    Truncated,     // number: offset where the unreadable item begins
    UnknownTag,    // number: the tag found; type: the type being decoded
    NotUtf8,       // nothing
    TrailingBytes, // number: bytes left over after the value
    FrameTooLarge, // number: the frame body size announced or encoded
  };

  Kind kind = Kind::Truncated;
  std::uint64_t number = 0;
  std::string type;

  static WireError truncated(std::size_t offset) { return {Kind::Truncated, offset, {}}; }
  static WireError unknown_tag(std::uint64_t tag, std::string_view type) {
    return {Kind::UnknownTag, tag, std::string(type)};
  }
  static WireError not_utf8() { return {Kind::NotUtf8, 0, {}}; }
  static WireError trailing_bytes(std::size_t count) { return {Kind::TrailingBytes, count, {}}; }
  static WireError frame_too_large(std::uint64_t size) { return {Kind::FrameTooLarge, size, {}}; }

  // "message truncated at byte {}", "unknown tag {} for {}", "string is not UTF-8",
  // "{} byte(s) after the message", "frame of {} bytes exceeds the 1 MiB limit".
  std::string text() const;

  friend bool operator==(const WireError&, const WireError&) = default;
};

} // namespace ipc
