/*
 * Turns JSON values into typed values or a single fault text. Scalar readers check one value each,
 * and read_record drives a list of field readers that write into the caller's destinations. It
 * stops at the first fault, by which time earlier fields may already be written, so callers must
 * discard a record whose read failed.
 */
#include "lsp-common/param_reader.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "lsp-common/uri.hpp"
#include "support/json_decode.hpp"

namespace lsp {

namespace {

std::string struct_name(const RecordShape& shape) { return "struct " + std::string(shape.name); }

// With two fields, Position gives "struct Position with 2 elements"; a count of one takes the
// singular.
std::string length_text(const RecordShape& shape, std::size_t fields) {
  return struct_name(shape) + " with " + std::to_string(fields) + (fields == 1 ? " element" : " elements");
}

} // namespace

std::string describe_found(const json::Value& value) { return json::found_phrase(value); }

ReadError invalid_type(const json::Value& found, std::string_view expected) {
  return ReadError{json::invalid_type(found, expected).message};
}

ReadError invalid_value(const json::Value& found, std::string_view expected) {
  return ReadError{"invalid value: " + describe_found(found) + ", expected " + std::string(expected)};
}

ReadError invalid_length(std::size_t length, std::string_view expected) {
  return ReadError{"invalid length " + std::to_string(length) + ", expected " + std::string(expected)};
}

ReadError missing_field(std::string_view name) { return ReadError{json::missing_field(name).message}; }
ReadError duplicate_field(std::string_view name) { return ReadError{json::duplicate_field(name).message}; }

Read<std::string> read_string(const json::Value& value) {
  if (const auto* s = value.if_string()) return *s;
  // The lsp:: qualifier keeps argument-dependent lookup from also considering json::invalid_type,
  // which takes the same arguments.
  return std::unexpected(lsp::invalid_type(value, "a string"));
}

namespace {

template <class T> Read<T> read_integer(const json::Value& value, std::string_view expected) {
  // A value of the wrong kind is an invalid type, while an integer outside T's range is an invalid
  // value: for u32, 4294967295 passes but -1 and 4294967296 reach the last return.
  if (!value.is_integer()) return std::unexpected(lsp::invalid_type(value, expected));
  if (auto i = value.as_i64()) {
    if (*i >= std::numeric_limits<T>::min() && *i <= static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      return static_cast<T>(*i);
  }
  return std::unexpected(lsp::invalid_value(value, expected));
}

} // namespace

Read<std::uint32_t> read_u32(const json::Value& value) { return read_integer<std::uint32_t>(value, "u32"); }
Read<std::int32_t> read_i32(const json::Value& value) { return read_integer<std::int32_t>(value, "i32"); }

Read<std::string> read_uri(const json::Value& value) {
  auto text = lsp::read_string(value);
  if (!text) return text;
  if (auto checked = parse_uri(*text); !checked) return std::unexpected(ReadError{checked.error().message});
  return text;
}

Read<NumberOrString> read_number_or_string(const json::Value& value) {
  if (value.is_integer()) {
    if (auto i = value.as_i64(); i && *i >= std::numeric_limits<std::int32_t>::min() && *i <= std::numeric_limits<std::int32_t>::max())
      return NumberOrString(static_cast<std::int32_t>(*i));
  } else if (const auto* s = value.if_string()) {
    return NumberOrString(*s);
  }
  // Integers outside the 32-bit range end here too, with the same fault as a boolean or an object.
  return std::unexpected(ReadError{json::no_untagged_variant("NumberOrString").message});
}

std::optional<ReadError> read_record(const json::Value& value, const RecordShape& shape, std::span<FieldReader> fields) {
  auto read_one = [](FieldReader& f, const json::Value& v) -> std::optional<ReadError> {
    // A null optional field leaves its destination untouched, whereas a required field passes null
    // to its reader, which decides whether to refuse it.
    if (v.is_null() && !f.required) return std::nullopt;
    return f.read(v);
  };

  if (const auto* members = value.if_object()) {
    std::vector<std::size_t> order(members->size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indexes because the members are const. Stability keeps duplicates in document order,
    // so the first is read and the second refused.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return (*members)[a].name < (*members)[b].name; });
    std::vector<bool> seen(fields.size(), false);
    for (std::size_t index : order) {
      const json::Member& member = (*members)[index];
      auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldReader& r) { return r.name == member.name; });
      if (f == fields.end()) continue;
      std::size_t k = static_cast<std::size_t>(f - fields.begin());
      // Checked before reading, so a repeated member is reported as a duplicate even if its value
      // is also malformed.
      if (seen[k]) return lsp::duplicate_field(f->name);
      seen[k] = true;
      if (auto fault = read_one(*f, member.value)) return fault;
    }
    // Runs after the members are read, so a malformed field is reported ahead of a missing one.
    // Missing fields are reported in the order of the field list, not by name.
    for (std::size_t k = 0; k < fields.size(); ++k)
      if (!seen[k] && fields[k].required) return lsp::missing_field(fields[k].name);
    return std::nullopt;
  }

  if (const auto* items = value.if_array(); items && shape.arrays != ArrayForm::Refused) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (k >= items->size()) {
        // Stops without checking required flags, so this form suits records whose fields are all
        // optional.
        if (shape.arrays == ArrayForm::ShorterAllowed) break;
        // For Position, [3] reads the line first and then fails with length 1; a bad first element
        // would be reported instead.
        return lsp::invalid_length(items->size(), length_text(shape, fields.size()));
      }
      if (auto fault = read_one(fields[k], (*items)[k])) return fault;
    }
    if (items->size() > fields.size()) return lsp::invalid_length(items->size(), "fewer elements in array");
    return std::nullopt;
  }

  return lsp::invalid_type(value, struct_name(shape));
}

} // namespace lsp
