// Character classes and trimming shared by the front ends' text services. Text is UTF-8;
// classification works on Unicode scalar values.
#pragma once

#include <string>
#include <string_view>

#include "support/white_space.hpp"

namespace msgcat {

// Unicode White_Space (the one set every module uses).
using support::is_white_space;

// Alphabetic (derived property) or numeric (general category N), ASCII letters and digits included.
bool is_alphanumeric(char32_t c);

// A character that makes words whole in word searches: an alphanumeric character or one of
// "_", "#", "@", "$".
bool is_name_char(char32_t c);

// The text without Unicode white space at the start, the end, or both.
inline std::string_view trim_start(std::string_view text) { return support::trim_white_space_start(text); }
inline std::string_view trim_end(std::string_view text) { return support::trim_white_space_end(text); }
inline std::string_view trim(std::string_view text) { return support::trim_white_space(text); }

// The characters of a UTF-8 text; ill-formed bytes become U+FFFD, one per byte.
std::u32string decode_chars(std::string_view text);

} // namespace msgcat
