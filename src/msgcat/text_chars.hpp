// Character classes and trimming shared by the front ends' text services. Text is UTF-8;
// classification works on Unicode scalar values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/white_space.hpp"

namespace msgcat {

// Unicode White_Space (the one set every module uses).
using support::is_white_space;

// Alphabetic (derived property) or numeric (general category N), ASCII letters and digits included.
bool is_alphanumeric(char32_t c);

// The characters that the host's national code pages put at the three code points where
// CCSID 37 has "#", "@" and "$": N WITH TILDE in Spain, A WITH DIAERESIS in Sweden, POUND SIGN
// in Italy and so on (U+00D1, U+00A7, U+00C6, U+00D8, U+00C5, U+00C4, U+00D6, U+00A3, U+00E0,
// U+00D0). Source written on such a system shows them in names where others show those three,
// so every name rule that takes "#", "@" or "$" takes these too. Only these: other letters
// outside A-Z (E WITH ACUTE, a lower-case N WITH TILDE) are no name characters of the host.
bool is_national_name_char(char32_t c);

// "#", "@", "$" or a national character of is_national_name_char: the characters beside the
// letters A-Z (and, where a language takes them, digits and "_") that a host name may hold.
inline bool is_name_special(char32_t c) { return c == '#' || c == '@' || c == '$' || is_national_name_char(c); }

// For scanners that walk UTF-8 bytes: the number of bytes of the national name character that
// begins at pos (2: each is a two-byte sequence), or 0 when none begins there.
std::size_t national_name_char_length(std::string_view text, std::size_t pos);

// A character that makes words whole in word searches: an alphanumeric character, "_" or a
// character of is_name_special.
bool is_name_char(char32_t c);

// The text without Unicode white space at the start, the end, or both.
inline std::string_view trim_start(std::string_view text) { return support::trim_white_space_start(text); }
inline std::string_view trim_end(std::string_view text) { return support::trim_white_space_end(text); }
inline std::string_view trim(std::string_view text) { return support::trim_white_space(text); }

// The characters of a UTF-8 text; ill-formed bytes become U+FFFD, one per byte.
std::u32string decode_chars(std::string_view text);

} // namespace msgcat
