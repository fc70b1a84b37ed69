// UTF-8 checks shared by the framed readers and the JSON writer.
#pragma once

#include <cstddef>
#include <string_view>

namespace support {

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or 0 when the first
// bytes are not one (overlong forms, surrogates and values above U+10FFFF are not well formed).
std::size_t utf8_sequence_length(std::string_view text);

bool is_valid_utf8(std::string_view text);

} // namespace support
