// An input record of an I specification group, with its record identification and its fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

struct RecordIdCode {
  char32_t part = U' '; // C, Z or D
  char32_t value = U' ';
  std::uint32_t position = 0;
  bool negated = false;
  bool operator==(const RecordIdCode&) const = default;
};

struct InputField {
  std::string name, extname, attr, sep, format, from, to, decimals, level, match, relation, plus, minus, zero;
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  bool operator==(const InputField&) const = default;
};

struct InputRecord {
  std::string name, sequence, number, option, rid;
  std::vector<std::vector<RecordIdCode>> codes; // OR-ed lists of AND-ed codes
  std::vector<InputField> fields;
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  bool external = false;
  bool operator==(const InputRecord&) const = default;
};

} // namespace rpg
