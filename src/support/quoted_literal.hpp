// The one way texts are shown inside messages: wrapped in double quotes, with the characters that
// would hide or break the text written as escapes.
#pragma once

#include <string>
#include <string_view>

namespace support {

// Which characters, besides the named escapes, are written as \u{hex}.
using EscapeTest = bool (*)(char32_t c);

// The control characters U+0001-U+001F and U+007F-U+009F (Unicode category Cc, less NUL).
bool is_control_char(char32_t c);

// "…" around the text; \" \\ \t \r \n \0 for those characters, \u{hex} (lower case, no leading
// zeros) for every character that needs_escape names; everything else as it is. A byte that
// starts no well-formed UTF-8 sequence is shown as U+FFFD.
std::string quoted_literal(std::string_view text, EscapeTest needs_escape = is_control_char);

} // namespace support
