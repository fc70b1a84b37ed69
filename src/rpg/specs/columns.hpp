// Cutting a fixed-form record into columns. Columns count characters (Unicode scalar values) from
// 1; a tab is one column, and so is each byte that is not well-formed UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rpg {

// The characters of the record from column `from` to column `to`, both included, with a blank for
// each of those columns that lies past the record's end (or before column 1), so the result always
// has to - from + 1 characters. `from` = `to` + 1, or any `from` above `to`, gives the empty text.
std::string columns(std::string_view record, std::uint64_t from, std::uint64_t to);

// The part of the record that columns from-to cover, without the blanks `columns` adds for the
// columns past its end: trimming it gives what trimming `columns` gives, without a copy.
std::string_view column_range(std::string_view record, std::uint64_t from, std::uint64_t to);

// Columns from-to of the record hold only white space (columns past its end count as blank).
// Walks the characters in place, without cutting.
bool blank_columns(std::string_view record, std::uint64_t from, std::uint64_t to);

// The number of characters of a text, counted as columns counts them.
std::uint64_t column_count(std::string_view text);

} // namespace rpg
