// Full Unicode lower-casing of UTF-8 text: characters whose lower case is two characters give
// both, and a capital sigma at the end of a word becomes the final form. ASCII takes a fast path.
#pragma once

#include <string>
#include <string_view>

namespace support {

// The lower case of the text. Bytes that are not well-formed UTF-8 each become U+FFFD.
std::string to_lower_unicode(std::string_view text);

} // namespace support
