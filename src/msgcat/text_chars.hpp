// Character classes and trimming shared by the front ends' text services. Text is UTF-8;
// classification works on Unicode scalar values.
#pragma once

#include <string>
#include <string_view>

namespace msgcat {

// Unicode White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
bool is_white_space(char32_t c);

// Alphabetic (derived property) or numeric (general category N), ASCII letters and digits included.
bool is_alphanumeric(char32_t c);

// A character that makes words whole in word searches: an alphanumeric character or one of
// "_", "#", "@", "$".
bool is_name_char(char32_t c);

// The text without Unicode white space at the start, the end, or both.
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);
std::string_view trim(std::string_view text);

// The characters of a UTF-8 text; ill-formed bytes become U+FFFD, one per byte.
std::u32string decode_chars(std::string_view text);

} // namespace msgcat
