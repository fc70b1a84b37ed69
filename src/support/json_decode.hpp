// Typed records read out of json::Value, with one set of rules and one set of texts for every
// reader in the program:
//   - a record comes as an object (members it does not know are ignored, one of its own given
//     twice is refused) or, where the record allows it, as an array in member order;
//   - the present members are visited in ascending key order and the first fault is reported;
//     then the first missing member in declared order;
//   - a member typed "or null" reads null as absent; every other member refuses null.
// Texts: "missing field `x`", "duplicate field `x`", "invalid type: <found>, expected <what>",
// "invalid value: integer `n`, expected u16", "invalid length n, expected struct X with m elements",
// "invalid length n, expected fewer elements in array", "unknown variant `w`, expected …",
// "invalid value: map, expected map with a single key",
// "data did not match any variant of untagged enum X". No text carries a position: a value that is
// already parsed has none.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.hpp"
#include "support/secret_bytes.hpp"

namespace json {

struct DecodeError {
  std::string message;
  friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

template <class T> using Decoded = std::expected<T, DecodeError>;

// --- the texts ---

// What was found: "null", "boolean `true`", "integer `7`", "floating point `1.5`",
// "string \"x\"" (the text quoted as support::quoted_literal does), "sequence", "map".
std::string found_phrase(const Value& found);
DecodeError invalid_type(const Value& found, std::string_view expected);
// The kind of a value alone ("integer", "string", "map", ...), for refusals that must not show it.
std::string found_kind(const Value& found);
DecodeError missing_field(std::string_view name);
DecodeError duplicate_field(std::string_view name);
DecodeError unknown_variant(std::string_view word, std::span<const std::string_view> variants);
DecodeError no_untagged_variant(std::string_view choice);

// --- readers of single values ---

Decoded<std::string> read_string(const Value& v); // expected "a string"
Decoded<bool> read_bool(const Value& v);          // expected "a boolean"
Decoded<std::uint16_t> read_u16(const Value& v);
Decoded<std::uint32_t> read_u32(const Value& v);
Decoded<std::uint64_t> read_u64(const Value& v);
Decoded<std::int64_t> read_i64(const Value& v);
// A word of an enumeration: "word" or {"word": null}. Gives the index into variants, whose order
// is the order the "unknown variant" text lists them in.
Decoded<std::size_t> read_word(const Value& v, std::span<const std::string_view> variants);
// A list whose every element is read by read_element; expected "a sequence".
template <class T, class F> Decoded<std::vector<T>> read_sequence(const Value& v, F read_element) {
  const Array* items = v.if_array();
  if (!items) return std::unexpected(invalid_type(v, "a sequence"));
  std::vector<T> out;
  out.reserve(items->size());
  for (const Value& item : *items) {
    auto element = read_element(item);
    if (!element) return std::unexpected(std::move(element.error()));
    out.push_back(std::move(*element));
  }
  return out;
}

// --- records ---

enum class Presence {
  Required, // absent: "missing field"; null refused
  Optional, // absent allowed; null refused
  OrNull,   // absent or null: left unset
};

enum class ArrayForm {
  Prefix,  // members in order; trailing members that are not Required may be left off
  Exact,   // every member, in order
  Refused, // objects only: "invalid type: sequence, expected struct X"
};

// Reads one member's value into its destination. The value is mutable so that a reader of a
// secret can wipe the text it took.
using FieldReader = std::function<std::optional<DecodeError>(Value& value)>;

class RecordReader {
public:
  explicit RecordReader(std::string_view record, ArrayForm form = ArrayForm::Prefix);
  // Declares the next member, in record order.
  RecordReader& field(std::string_view name, Presence presence, FieldReader read);
  // Reads params into the members' destinations; the first fault, or nothing.
  std::optional<DecodeError> read(Value& params) const;

private:
  struct Field {
    std::string name;
    Presence presence;
    FieldReader read;
  };
  std::optional<DecodeError> read_object(Object& members) const;
  std::optional<DecodeError> read_array(Array& items) const;
  DecodeError short_array(std::size_t found) const;
  std::string record_;
  ArrayForm form_;
  std::vector<Field> fields_;
};

// Field readers for the usual destinations.
FieldReader into(std::string& out);
FieldReader into(std::optional<std::string>& out);
FieldReader into(bool& out);
FieldReader into(std::optional<bool>& out);
FieldReader into(std::optional<std::uint16_t>& out);
FieldReader into(std::optional<std::uint32_t>& out);
FieldReader into(std::optional<std::uint64_t>& out);
FieldReader into(std::optional<std::int64_t>& out);
// A secret text: copied into the buffer, and the text in the value wiped at once.
FieldReader into_secret(std::optional<support::SecretBytes>& out);
FieldReader into_secret(support::SecretBytes& out);
// A nested record, read by its own reader.
FieldReader into_record(std::function<std::optional<DecodeError>(Value&)> read);
// A nested record read by its record reader into `out` (a T, or an optional T for a member
// that may be null or left off).
template <class Out, class T> FieldReader into_record(Out& out, Decoded<T> (*read)(Value&)) {
  return into_record([&out, read](Value& v) -> std::optional<DecodeError> {
    auto got = read(v);
    if (!got) return std::move(got.error());
    out = std::move(*got);
    return std::nullopt;
  });
}
// A list of texts: "… expected a sequence" for another value, "… expected a string" for the
// first element that is not one.
FieldReader into(std::vector<std::string>& out);

// The member reference of a params object: the keys library, file and member, beside the
// record's own members (not nested), each a required string.
struct MemberKeys {
  std::string library;
  std::string file;
  std::string member;
};
// Declares the three keys after the record's own members, so that a missing one is reported
// after those, in the order library, file, member.
RecordReader& member_keys(RecordReader& reader, MemberKeys& out);

// Overwrites every string held in the value (member names and texts, at any depth) with zeros:
// for params that carried a secret, once they are decoded.
void wipe_strings(Value& value) noexcept;

} // namespace json
