// UTF-8 checks and conversions shared by the framed readers, the JSON writer, the language
// servers and the serve mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace support {

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or 0 when the first
// bytes are not one (overlong forms, surrogates and values above U+10FFFF are not well formed).
std::size_t utf8_sequence_length(std::string_view text);

bool is_valid_utf8(std::string_view text);

// The character that starts at byte pos of text; pos moves past it. An ill-formed sequence gives
// U+FFFD and moves pos by one byte, so every byte is consumed exactly once. pos must be below
// text.size().
char32_t next_utf8_char(std::string_view text, std::size_t& pos);

// Reads bytes as UTF-8: well-formed text comes back unchanged, and each maximal invalid subpart
// (a lead byte with the continuation bytes that could still have completed it, or a lone byte
// that starts nothing) becomes one U+FFFD. Unlike next_utf8_char, a cut-off sequence of several
// bytes gives one replacement, not one per byte.
std::string utf8_lossy(std::string_view bytes);

// Appends the UTF-8 form of c (a scalar value; surrogates and values above U+10FFFF become U+FFFD).
void append_utf8(std::string& out, char32_t c);

// UTF-16, the form of names at the Windows API. Ill-formed UTF-8 and unpaired surrogates become
// U+FFFD, as in utf8_lossy.
std::u16string utf16_from_utf8(std::string_view text);
std::string utf8_from_utf16(std::u16string_view text);

} // namespace support
