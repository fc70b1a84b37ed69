// One specification of DDS source with its columns read and its keywords lexed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dds/lex/keyword.hpp"

namespace dds {

// Position 17; the compilers index their tables by these codes.
enum class NameType : std::uint8_t { Record = 0, Key = 1, Join = 2, Select = 3, Omit = 4, Help = 5, None = 255 };

struct SourceLine {
  std::string conditioning;           // positions 8-16, trimmed
  std::string location;               // positions 39-44, trimmed
  std::vector<DdsKeyword> keywords;   // positions 45-80 of this and its keyword-only records
  std::optional<std::string> name;    // positions 19-28, trimmed, a-z upper-cased
  std::optional<std::uint32_t> length; // positions 30-34
  std::size_t record = 0;             // the record that opened the line
  std::optional<char32_t> data_type;  // position 35, not validated here
  std::optional<char32_t> usage;      // position 38, not validated here
  std::uint32_t sequence = 0;         // of the opening record
  std::optional<std::uint8_t> decimals; // positions 36-37
  bool keywords_only = false;         // keyword-only records at the head of the source
  bool reference = false;             // R in position 29
  NameType name_type = NameType::None;

  bool operator==(const SourceLine&) const = default;
};

} // namespace dds
