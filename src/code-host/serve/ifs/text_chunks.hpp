// Cutting a UTF-8 text into WriteFile requests: a request never ends inside a character, so the
// host can convert each one on its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace codehost {

// How many bytes of `buffer` (the next bytes of a text, as many as one request holds) to send
// now. All of them when `text_used_up` (the buffer holds the text's end) or when the buffer
// ends on a complete character; otherwise the buffer up to the start of the character that its
// end cuts off. That start is found by stepping back over continuation bytes, at most four
// bytes; when none of them starts a character, or the cut-off character is the whole buffer, the
// whole buffer is sent. Never 0 for a buffer that is not empty.
std::size_t text_chunk_length(std::string_view buffer, bool text_used_up);

} // namespace codehost
