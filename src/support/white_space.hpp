// The Unicode White_Space set, and trimming UTF-8 text of it.
#pragma once

#include <string_view>

namespace support {

// U+0009-U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool is_white_space(char32_t c);

// The text without White_Space characters at the start, the end, or both. Bytes that are not
// well-formed UTF-8 count as text, never as white space.
std::string_view trim_white_space_start(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);
inline std::string_view trim_white_space(std::string_view text) {
  return trim_white_space_end(trim_white_space_start(text));
}

// True when nothing but White_Space is left (also for the empty text).
inline bool is_blank(std::string_view text) { return trim_white_space_start(text).empty(); }

} // namespace support
