/*
 * Turns parsed JSON values into typed C++ data and words the refusals in one place. A caller
 * declares a record's members on a RecordReader, pairing each name with a FieldReader bound to a
 * destination, then calls read, which takes the object or the array path and hands the given
 * members to their readers. A reader either returns a fault or writes through its reference, so
 * members read before a fault stay written. Secret readers also wipe the text inside the source,
 * which is why records are read from a mutable Value.
 */
#include "support/json_decode.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

#include "support/quoted_literal.hpp"

namespace json {

// Shows the value itself for scalars, so the result must not be used for a secret; arrays and
// objects are named by kind only.
std::string found_phrase(const Value& found) {
  switch (found.kind()) {
  case Kind::Null: return "null";
  case Kind::Bool: return *found.if_bool() ? "boolean `true`" : "boolean `false`";
  case Kind::Int:
  case Kind::Uint: return "integer `" + write(found) + "`";
  case Kind::Double: return "floating point `" + write(found) + "`";
  case Kind::String: return "string " + support::quoted_literal(*found.if_string());
  case Kind::Array: return "sequence";
  case Kind::Object: return "map";
  }
  // Every Kind has returned above; this only gives the remaining path a result.
  return "value";
}

DecodeError invalid_type(const Value& found, std::string_view expected) {
  return {"invalid type: " + found_phrase(found) + ", expected " + std::string(expected)};
}

std::string found_kind(const Value& found) {
  switch (found.kind()) {
  case Kind::Null: return "null";
  case Kind::Bool: return "boolean";
  case Kind::Int:
  case Kind::Uint: return "integer";
  case Kind::Double: return "floating point";
  case Kind::String: return "string";
  case Kind::Array: return "sequence";
  case Kind::Object: return "map";
  }
  return "value";
}

namespace {

// A secret sent with the wrong type is still a secret: the refusal names its kind, never its value.
DecodeError invalid_secret_type(const Value& found) {
  return {"invalid type: " + found_kind(found) + ", expected a string"};
}

} // namespace

DecodeError missing_field(std::string_view name) { return {"missing field `" + std::string(name) + "`"}; }

DecodeError duplicate_field(std::string_view name) { return {"duplicate field `" + std::string(name) + "`"}; }

// The wording depends on the number of variants: two give "expected `a` or `b`", three give
// "expected one of `a`, `b`, `c`".
DecodeError unknown_variant(std::string_view word, std::span<const std::string_view> variants) {
  std::string text = "unknown variant `" + std::string(word) + "`, expected ";
  auto tick = [](std::string_view v) { return "`" + std::string(v) + "`"; };
  if (variants.empty()) {
    // Replaces the text begun above, because its "expected" part would have nothing to list.
    text = "unknown variant `" + std::string(word) + "`, there are no variants";
  } else if (variants.size() == 1) {
    text += tick(variants[0]);
  } else if (variants.size() == 2) {
    text += tick(variants[0]) + " or " + tick(variants[1]);
  } else {
    text += "one of ";
    for (std::size_t i = 0; i < variants.size(); ++i) text += (i ? ", " : "") + tick(variants[i]);
  }
  return {std::move(text)};
}

DecodeError no_untagged_variant(std::string_view choice) {
  return {"data did not match any variant of untagged enum " + std::string(choice)};
}

Decoded<std::string> read_string(const Value& v) {
  if (const std::string* s = v.if_string()) return *s;
  return std::unexpected(invalid_type(v, "a string"));
}

Decoded<bool> read_bool(const Value& v) {
  if (const bool* b = v.if_bool()) return *b;
  return std::unexpected(invalid_type(v, "a boolean"));
}

namespace {

// An integer within [0, max] as an unsigned value.
Decoded<std::uint64_t> read_unsigned(const Value& v, std::uint64_t max, std::string_view name) {
  // Two different refusals: a value of another kind, 1.5 included, is an invalid type, while an
  // integer out of range is an invalid value. For u16, both -1 (as_u64 gives nothing) and 70000
  // (above 65535) end in the second.
  if (!v.is_integer()) return std::unexpected(invalid_type(v, name));
  auto u = v.as_u64();
  if (!u || *u > max) return std::unexpected(DecodeError{"invalid value: integer `" + write(v) + "`, expected " + std::string(name)});
  return *u;
}

} // namespace

Decoded<std::uint16_t> read_u16(const Value& v) {
  auto u = read_unsigned(v, std::numeric_limits<std::uint16_t>::max(), "u16");
  if (!u) return std::unexpected(std::move(u.error()));
  return static_cast<std::uint16_t>(*u);
}

Decoded<std::uint32_t> read_u32(const Value& v) {
  auto u = read_unsigned(v, std::numeric_limits<std::uint32_t>::max(), "u32");
  if (!u) return std::unexpected(std::move(u.error()));
  return static_cast<std::uint32_t>(*u);
}

Decoded<std::uint64_t> read_u64(const Value& v) { return read_unsigned(v, std::numeric_limits<std::uint64_t>::max(), "u64"); }

Decoded<std::int64_t> read_i64(const Value& v) {
  if (!v.is_integer()) return std::unexpected(invalid_type(v, "i64"));
  // Fails only for integers above the signed 64-bit maximum, which Value holds as Uint.
  if (auto i = v.as_i64()) return *i;
  return std::unexpected(DecodeError{"invalid value: integer `" + write(v) + "`, expected i64"});
}

Decoded<std::size_t> read_word(const Value& v, std::span<const std::string_view> variants) {
  auto find = [&](std::string_view word) -> Decoded<std::size_t> {
    for (std::size_t i = 0; i < variants.size(); ++i)
      if (variants[i] == word) return i;
    return std::unexpected(unknown_variant(word, variants));
  };
  if (const std::string* s = v.if_string()) return find(*s);
  if (const Object* members = v.if_object()) {
    if (members->size() != 1) return std::unexpected(DecodeError{"invalid value: map, expected map with a single key"});
    auto index = find(members->front().name);
    // The word is looked up first, so an unknown word is reported even if its value is not null
    // either.
    if (index && !members->front().value.is_null()) return std::unexpected(invalid_type(members->front().value, "unit"));
    return index;
  }
  return std::unexpected(invalid_type(v, "string or map"));
}

// --- records ---

RecordReader::RecordReader(std::string_view record, ArrayForm form) : record_(record), form_(form) {}

// The order of calls matters: it sets the position of each member in the array form and the order
// in which missing members are reported.
RecordReader& RecordReader::field(std::string_view name, Presence presence, FieldReader read) {
  fields_.push_back(Field{std::string(name), presence, std::move(read)});
  return *this;
}

std::optional<DecodeError> RecordReader::read(Value& params) const {
  if (Object* members = params.if_object()) return read_object(*members);
  if (Array* items = params.if_array()) {
    if (form_ == ArrayForm::Refused) return invalid_type(params, "struct " + record_);
    return read_array(*items);
  }
  return invalid_type(params, "struct " + record_);
}

std::optional<DecodeError> RecordReader::read_object(Object& members) const {
  // The members this record names, visited in ascending key order (stable, so a repeated key is
  // met after its first occurrence).
  std::vector<std::pair<std::size_t, std::size_t>> present; // (member index, field index)
  // Collects index pairs, so the members themselves stay in document order. A member that matches
  // no field is left out here, which is why even a repeated unknown name is no fault.
  for (std::size_t m = 0; m < members.size(); ++m)
    for (std::size_t f = 0; f < fields_.size(); ++f)
      if (members[m].name == fields_[f].name) {
        present.emplace_back(m, f);
        break;
      }
  // For {"b": 1, "a": 2, "b": 3} with both names declared, the visit goes a, b, b: a and the first
  // b are read, then the second b is refused. A fault in a or in the first b would be reported
  // instead of the duplicate.
  std::stable_sort(present.begin(), present.end(),
                   [&](const auto& a, const auto& b) { return members[a.first].name < members[b.first].name; });
  std::vector<bool> seen(fields_.size(), false);
  for (auto [m, f] : present) {
    const Field& field = fields_[f];
    if (seen[f]) return duplicate_field(field.name);
    // Marked before the null check, so a null counts as given and a second occurrence is still
    // refused.
    seen[f] = true;
    Value& value = members[m].value;
    if (field.presence == Presence::OrNull && value.is_null()) continue;
    if (auto fault = field.read(value)) return fault;
  }
  // Runs only after all given members were read without fault, so a wrong type is reported ahead
  // of a missing member.
  for (std::size_t f = 0; f < fields_.size(); ++f)
    if (!seen[f] && fields_[f].presence == Presence::Required) return missing_field(fields_[f].name);
  return std::nullopt;
}

// The text names the full member count, even where the Prefix form would have accepted fewer.
DecodeError RecordReader::short_array(std::size_t found) const {
  std::size_t n = fields_.size();
  return {"invalid length " + std::to_string(found) + ", expected struct " + record_ + " with " + std::to_string(n) +
          (n == 1 ? " element" : " elements")};
}

std::optional<DecodeError> RecordReader::read_array(Array& items) const {
  std::size_t needed = 0; // members that must be present: up to the last required one
  if (form_ == ArrayForm::Exact) {
    needed = fields_.size();
  } else {
    // The last Required member decides: with Required, Optional, Required, OrNull the result is 3,
    // so the Optional one in the middle cannot be left off and only the fourth can.
    for (std::size_t f = 0; f < fields_.size(); ++f)
      if (fields_[f].presence == Presence::Required) needed = f + 1;
  }
  std::size_t given = std::min(items.size(), fields_.size());
  // The elements that have a field are read before the length is judged, so a bad element is
  // reported ahead of a wrong length.
  for (std::size_t i = 0; i < given; ++i) {
    const Field& field = fields_[i];
    if (field.presence == Presence::OrNull && items[i].is_null()) continue;
    if (auto fault = field.read(items[i])) return fault;
  }
  if (items.size() < needed) return short_array(items.size());
  if (items.size() > fields_.size())
    return DecodeError{"invalid length " + std::to_string(items.size()) + ", expected fewer elements in array"};
  return std::nullopt;
}

// --- field readers ---

namespace {

// The returned reader keeps a reference to out, which must outlive each use of the reader. On a
// fault out is left as it was; on success an optional destination becomes set.
template <class T, class Read> FieldReader assign(T& out, Read read) {
  return [&out, read](Value& v) -> std::optional<DecodeError> {
    auto got = read(v);
    if (!got) return std::move(got.error());
    out = std::move(*got);
    return std::nullopt;
  };
}

} // namespace

FieldReader into(std::string& out) { return assign(out, read_string); }
FieldReader into(std::optional<std::string>& out) { return assign(out, read_string); }
FieldReader into(bool& out) { return assign(out, read_bool); }
FieldReader into(std::optional<bool>& out) { return assign(out, read_bool); }
FieldReader into(std::optional<std::uint16_t>& out) { return assign(out, read_u16); }
FieldReader into(std::optional<std::uint32_t>& out) { return assign(out, read_u32); }
FieldReader into(std::optional<std::uint64_t>& out) { return assign(out, read_u64); }
FieldReader into(std::optional<std::int64_t>& out) { return assign(out, read_i64); }

namespace {
void wipe_string(std::string& s) noexcept {
  // Covers the whole capacity, not just the current length, so remains of a longer earlier text go
  // too. It must come before clear, which sets the length to zero without erasing the characters.
  support::wipe(s.data(), s.capacity());
  s.clear();
}
} // namespace

FieldReader into_secret(std::optional<support::SecretBytes>& out) {
  return [&out](Value& v) -> std::optional<DecodeError> {
    std::string* s = v.if_string();
    // The refusal carries only the kind, and the value found is left unwiped; wipe_strings can
    // clear texts nested in it.
    if (!s) return invalid_secret_type(v);
    out.emplace(*s);
    // Must follow the line above, which still needs the text. The member stays in the value as an
    // empty string.
    wipe_string(*s);
    return std::nullopt;
  };
}

FieldReader into_secret(support::SecretBytes& out) {
  return [&out](Value& v) -> std::optional<DecodeError> {
    std::string* s = v.if_string();
    if (!s) return invalid_secret_type(v);
    out = support::SecretBytes(*s);
    wipe_string(*s);
    return std::nullopt;
  };
}

// FieldReader is this same function type, so the reader passes through unchanged.
FieldReader into_record(std::function<std::optional<DecodeError>(Value&)> read) { return read; }

FieldReader into(std::vector<std::string>& out) {
  // The list is built aside and assigned only when every element was a string, so a bad element
  // leaves out untouched.
  return assign(out, [](const Value& v) { return read_sequence<std::string>(v, read_string); });
}

RecordReader& member_keys(RecordReader& reader, MemberKeys& out) {
  // Adds to the fields already declared, so call it last. In the array form these are then the
  // final three positions, and being Required they stop the Prefix form from leaving off any
  // member before them.
  return reader.field("library", Presence::Required, into(out.library))
      .field("file", Presence::Required, into(out.file))
      .field("member", Presence::Required, into(out.member));
}

// Recurses once per nesting level, which parse limits to kMaxDepth for values it made. Arrays and
// objects keep their size, and numbers and booleans keep their values.
void wipe_strings(Value& value) noexcept {
  if (std::string* s = value.if_string()) {
    wipe_string(*s);
  } else if (Array* items = value.if_array()) {
    for (Value& item : *items) wipe_strings(item);
  } else if (Object* members = value.if_object()) {
    for (Member& m : *members) {
      // Names are emptied as well, so members can no longer be found by name afterwards: decode
      // first.
      wipe_string(m.name);
      wipe_strings(m.value);
    }
  }
}

} // namespace json
