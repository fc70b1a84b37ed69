// The one way texts are shown inside messages: wrapped in double quotes, with the characters that
// would hide or break the text written as escapes.
#pragma once

#include <string>
#include <string_view>

namespace support {

// "…" around the text; \" \\ \t \r \n \0 for those characters, \u{hex} (lower case, no leading
// zeros) for the other control characters (U+0001-U+001F, U+007F-U+009F); everything else as it is.
std::string quoted_literal(std::string_view text);

} // namespace support
