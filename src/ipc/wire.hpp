// The wire form of every value kind: Wire<T> gives encode(Writer&, const T&) and
// decode(Reader&) -> T for integers, booleans, text strings (std::string), byte strings
// (std::vector<std::uint8_t>), fixed-size byte arrays, optional values, lists and enumerations.
// A record specialises Wire with its fields in order; encode_record and decode_record handle a
// whole message.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ipc/reader.hpp"
#include "ipc/writer.hpp"
#include "support/secret_bytes.hpp"

namespace ipc {

template <class T> struct Wire;

// A plain enumeration on the wire is its position in `names`; specialise EnumInfo with
//   static constexpr std::string_view type_name;      // named by UnknownTag
//   static constexpr std::array<std::string_view, N> names;
// The underlying type (8 or 16 bits) is the tag's width.
template <class E> struct EnumInfo;

template <class E>
concept WireEnum = std::is_enum_v<E> && requires {
  { EnumInfo<E>::type_name } -> std::convertible_to<std::string_view>;
  EnumInfo<E>::names.size();
};

template <WireEnum E> constexpr std::string_view enum_name(E v) {
  auto i = static_cast<std::size_t>(v);
  return i < EnumInfo<E>::names.size() ? EnumInfo<E>::names[i] : std::string_view("?");
}

template <class T> void encode(Writer& w, const T& v) { Wire<T>::encode(w, v); }
template <class T> T decode(Reader& r) { return Wire<T>::decode(r); }

template <WireEnum E> struct Wire<E> {
  using Tag = std::underlying_type_t<E>;
  static_assert(sizeof(Tag) == 1 || sizeof(Tag) == 2, "enumeration tags are 8 or 16 bits");
  static void encode(Writer& w, E v) {
    // A value outside the enumeration cannot be written as itself; it goes out as the first tag.
    auto tag = static_cast<std::uint16_t>(v);
    if (tag >= EnumInfo<E>::names.size()) tag = 0;
    if constexpr (sizeof(Tag) == 1) w.u8(static_cast<std::uint8_t>(tag));
    else w.u16(tag);
  }
  static E decode(Reader& r) {
    std::uint16_t tag;
    if constexpr (sizeof(Tag) == 1) tag = r.u8();
    else tag = r.u16();
    if (tag >= EnumInfo<E>::names.size()) {
      r.fail_unknown_tag(tag, EnumInfo<E>::type_name);
      return E{};
    }
    return static_cast<E>(tag);
  }
};

template <> struct Wire<std::uint8_t> {
  static void encode(Writer& w, std::uint8_t v) { w.u8(v); }
  static std::uint8_t decode(Reader& r) { return r.u8(); }
};
template <> struct Wire<std::uint16_t> {
  static void encode(Writer& w, std::uint16_t v) { w.u16(v); }
  static std::uint16_t decode(Reader& r) { return r.u16(); }
};
template <> struct Wire<std::uint32_t> {
  static void encode(Writer& w, std::uint32_t v) { w.u32(v); }
  static std::uint32_t decode(Reader& r) { return r.u32(); }
};
template <> struct Wire<std::uint64_t> {
  static void encode(Writer& w, std::uint64_t v) { w.u64(v); }
  static std::uint64_t decode(Reader& r) { return r.u64(); }
};
template <> struct Wire<std::int32_t> {
  static void encode(Writer& w, std::int32_t v) { w.i32(v); }
  static std::int32_t decode(Reader& r) { return r.i32(); }
};
template <> struct Wire<std::int64_t> {
  static void encode(Writer& w, std::int64_t v) { w.i64(v); }
  static std::int64_t decode(Reader& r) { return r.i64(); }
};
template <> struct Wire<bool> {
  static void encode(Writer& w, bool v) { w.boolean(v); }
  static bool decode(Reader& r) { return r.boolean(); }
};
template <> struct Wire<std::string> {
  static void encode(Writer& w, const std::string& v) { w.text(v); }
  static std::string decode(Reader& r) { return r.text(); }
};
// A byte string; on the wire the same as a list of 8-bit values.
template <> struct Wire<std::vector<std::uint8_t>> {
  static void encode(Writer& w, const std::vector<std::uint8_t>& v) { w.bytes(v); }
  static std::vector<std::uint8_t> decode(Reader& r) { return r.bytes(); }
};
template <std::size_t N> struct Wire<std::array<std::uint8_t, N>> {
  static void encode(Writer& w, const std::array<std::uint8_t, N>& v) { w.raw(v); }
  static std::array<std::uint8_t, N> decode(Reader& r) { return r.fixed<N>(); }
};

template <class T> struct Wire<std::optional<T>> {
  static void encode(Writer& w, const std::optional<T>& v) {
    w.u8(v ? 1 : 0);
    if (v) Wire<T>::encode(w, *v);
  }
  static std::optional<T> decode(Reader& r) {
    if (!r.present()) return std::nullopt;
    T value = Wire<T>::decode(r);
    if (r.failed()) return std::nullopt;
    return value;
  }
};

template <class T> struct Wire<std::vector<T>> {
  static void encode(Writer& w, const std::vector<T>& v) {
    w.length(v.size());
    for (const auto& e : v) Wire<T>::encode(w, e);
  }
  // Reserves room for at most kMaxListReserve elements and grows as they arrive, so a count
  // larger than the data fails with Truncated without a large allocation. Every element takes at
  // least one byte, so the loop ends within the input.
  static std::vector<T> decode(Reader& r) {
    std::uint32_t count = r.u32();
    std::vector<T> out;
    if (r.failed()) return out;
    out.reserve(std::min<std::size_t>(count, kMaxListReserve));
    for (std::uint32_t i = 0; i < count; ++i) {
      T value = Wire<T>::decode(r);
      if (r.failed()) return {};
      out.push_back(std::move(value));
    }
    return out;
  }
};

// Encodes one whole message: a fresh buffer holding the value's fields in order.
template <class T> support::SecretBytes encode_record(const T& value) {
  support::SecretBytes out;
  Writer w(out);
  Wire<T>::encode(w, value);
  return out;
}

// Gives the reader's error, or TrailingBytes when bytes are left after a complete value.
inline std::expected<void, WireError> finish(const Reader& r) {
  if (r.error()) return std::unexpected(*r.error());
  if (r.remaining() != 0) return std::unexpected(WireError::trailing_bytes(r.remaining()));
  return {};
}

// Decodes one whole message: the value, then nothing after it.
template <class T> std::expected<T, WireError> decode_record(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  T value = Wire<T>::decode(r);
  if (auto done = finish(r); !done) return std::unexpected(done.error());
  return value;
}

// The same, where a wiped byte string that ends the message is not copied: the value takes the
// buffer over (which is then left empty) and the bytes stay where they are.
template <class T> std::expected<T, WireError> decode_record_in_place(support::SecretBytes& bytes) {
  Reader r(bytes);
  T value = Wire<T>::decode(r);
  if (auto done = finish(r); !done) return std::unexpected(done.error());
  return value;
}

} // namespace ipc
