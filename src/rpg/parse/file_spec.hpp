// A file description: an F specification or a DCL-F declaration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/parse/keyword.hpp"

namespace rpg {

// The column entries of a fixed-form F specification; a free-form declaration has none.
struct FileColumns {
  std::string type, designation, eof, addition, sequence, format, reclen, limits, keylen, rectype, org, device;
  bool operator==(const FileColumns&) const = default;
};

struct FileSpec {
  std::string name;
  std::vector<Keyword> keywords;
  std::optional<FileColumns> columns;
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  std::uint32_t name_line = 0; // where the name is written; 0: at (line, column)
  std::uint16_t name_column = 0;
  bool operator==(const FileSpec&) const = default;
};

} // namespace rpg
