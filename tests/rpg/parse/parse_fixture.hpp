// Helpers for parser tables: fixed-form lines built from (column, text) pieces, the logical lines
// of a source, and one-line forms of units and statements.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rpg/parse/driver.hpp"
#include "rpg/reader/reader.hpp"

namespace rpgtest {

// A fixed-form line: the letter in column 6 and each text placed from its column.
inline std::string fixed(char letter, std::vector<std::pair<std::size_t, std::string>> pieces = {}) {
  std::string line(5, ' ');
  line += letter;
  for (auto& [column, text] : pieces) {
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

inline std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

inline rpg::ReaderOutput read(const std::string& text) {
  rpg::IncludeContext context;
  return rpg::read_source(rpg::source_from_text("*LIBL", "QRPGLESRC", "MAIN", text), {}, context, 32);
}

inline std::string describe(const rpg::Unit& unit, const std::vector<rpg::LogicalLine>& lines) {
  std::string out;
  auto numbers = [&](const std::vector<std::size_t>& indexes) {
    std::string s;
    for (std::size_t i : indexes) s += (s.empty() ? "" : ",") + std::to_string(lines[i].number);
    return s;
  };
  switch (unit.kind) {
  case rpg::Unit::Kind::Spec:
    out = std::string("Spec ") + char(unit.letter) + " " + numbers(unit.lines);
    break;
  case rpg::Unit::Kind::Free:
    out = "Free " + std::to_string(unit.first_line) + ":" + std::to_string(unit.first_column) + "-" +
          std::to_string(unit.end_line) + ":" + std::to_string(unit.end_column) + " " + std::to_string(unit.tokens.size());
    break;
  case rpg::Unit::Kind::Sql: out = "Sql " + numbers(unit.lines); break;
  case rpg::Unit::Kind::CompileTime:
    out = "CompileTime " + unit.block.keyword + " " + unit.block.name + " " + std::to_string(unit.block.lines.size());
    break;
  }
  return out;
}

} // namespace rpgtest
