// Reading the entries of a fixed-form specification line by the field names of its form: one
// entry as a clean value, the check that a numeric entry ends in its field's last column, and the
// long name continued over several lines with "...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rpg/messages/compile_message.hpp"
#include "rpg/specs/spec_table.hpp"

namespace rpg {

// The entry's columns, trimmed of Unicode white space and upper-cased (a to z only); the empty
// text when the form has no field of that name.
std::string field_value(std::span<const Field> fields, std::string_view text, std::string_view name);
// The same for a field found beforehand (null: the empty text).
std::string field_value(const Field* field, std::string_view text);

// Appends RNF0263 (severity 20) at the line and the entry's first column when the entry of that
// field is neither blank, nor a special entry beginning with "*", nor ends in the field's last
// column. A column above 65535 is given as 0. Nothing for a name the form does not have.
void check_right_aligned(std::vector<CompileMessage>& messages, std::span<const Field> fields, std::string_view text,
                         std::uint32_t line, std::string_view name);
// The same for a field found beforehand (null: nothing).
void check_right_aligned(std::vector<CompileMessage>& messages, const Field* field, std::string_view text,
                         std::uint32_t line);

struct LongName {
  std::string name;
  std::size_t main_line = 0;  // index into the group's lines
  std::uint16_t column = 0;   // of the first piece on the group's first line; 0 without pieces
  bool operator==(const LongName&) const = default;
};

// The name of a specification group (its lines' texts, in order). A line whose columns 7-80,
// trimmed, are at least three characters ending in "..." with no blank inside is a name piece:
// its text less every trailing "..." is taken and the next line looked at. The first line that is
// not a piece, or the group's last line even when it is one, is the main line: its columns 7-21,
// trimmed, end the name. No lines: the empty name and index 0. A name begun by a piece is
// written from `column` of the first line.
LongName collect_long_name(std::span<const std::string_view> lines);

} // namespace rpg
