// The rules by which every language-server parameter record is read from its JSON value, with
// the program's fault texts (support/json_decode.hpp: "missing field `uri`", "invalid type: string
// \"x\", expected u32", ...) and the URI and i32 readers these records add.
// Object members are visited in ascending name order (duplicates in document order), so the first
// fault reported does not depend on how the editor ordered them.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "support/json.hpp"

namespace lsp {

struct ReadError {
  std::string message;
  bool operator==(const ReadError&) const = default;
};

template <class T> using Read = std::expected<T, ReadError>;

// How a value that is not of the expected kind is named: null, boolean `true`, integer `5`,
// floating point `1.5`, string "abc", sequence, map.
std::string describe_found(const json::Value& value);

ReadError invalid_type(const json::Value& found, std::string_view expected);
ReadError invalid_value(const json::Value& found, std::string_view expected);
ReadError invalid_length(std::size_t length, std::string_view expected);
ReadError missing_field(std::string_view name);
ReadError duplicate_field(std::string_view name);

Read<std::string> read_string(const json::Value& value);
Read<std::uint32_t> read_u32(const json::Value& value);
Read<std::int32_t> read_i32(const json::Value& value);
// A string that parses as a URI reference; the text is kept as sent.
Read<std::string> read_uri(const json::Value& value);

// A progress token: an integer that fits a signed 32-bit number, or a string.
using NumberOrString = std::variant<std::int32_t, std::string>;
Read<NumberOrString> read_number_or_string(const json::Value& value);

// Which array forms a record accepts in place of an object.
enum class ArrayForm {
  Refused,      // objects only
  Exact,        // one element per field, in declaration order
  ShorterAllowed, // missing trailing elements make their fields absent
};

struct RecordShape {
  std::string_view name; // "Position": written "struct Position" in the fault texts
  ArrayForm arrays = ArrayForm::Exact;
};

struct FieldReader {
  std::string_view name;
  bool required = true;
  // Reads a present, non-null value (a required field also gets null); a fault ends the record.
  std::function<std::optional<ReadError>(const json::Value&)> read;
};

// Reads one record by the rules: object members matched by exact name, unknown ones ignored,
// duplicates refused; arrays by position where the shape allows it; null optional fields absent.
std::optional<ReadError> read_record(const json::Value& value, const RecordShape& shape, std::span<FieldReader> fields);

// Binds a field to a reader and its destination.
template <class T, class R> FieldReader field(std::string_view name, T& out, R reader) {
  return FieldReader{name, true, [&out, reader](const json::Value& v) -> std::optional<ReadError> {
                       auto r = reader(v);
                       if (!r) return r.error();
                       out = std::move(*r);
                       return std::nullopt;
                     }};
}

template <class T, class R> FieldReader optional_field(std::string_view name, std::optional<T>& out, R reader) {
  return FieldReader{name, false, [&out, reader](const json::Value& v) -> std::optional<ReadError> {
                       auto r = reader(v);
                       if (!r) return r.error();
                       out = std::move(*r);
                       return std::nullopt;
                     }};
}

} // namespace lsp
