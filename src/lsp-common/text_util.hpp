// Small text helpers the server shares: ASCII case changes, the byte order mark and trimming of
// Unicode white space.
#pragma once

#include <string>
#include <string_view>

namespace lsp {

std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b);

// The text after a leading byte order mark (U+FEFF in UTF-8), or the whole text without one.
std::string_view without_byte_order_mark(std::string_view text);

// Removes Unicode White_Space characters at both ends.
std::string_view trim_white_space(std::string_view text);
bool contains_white_space(std::string_view text);

// The text between double quotes, with `"` and `\` escaped by a backslash, tab, carriage return,
// line feed and NUL written \t \r \n \0, and every other character that does not print (see
// is_printable) as \u{hex}.
std::string quote_text(std::string_view text);

// False for controls, format characters, separators other than the space, surrogates, private
// use characters, noncharacters and variation selectors; true for everything else.
bool is_printable(char32_t c);

} // namespace lsp
