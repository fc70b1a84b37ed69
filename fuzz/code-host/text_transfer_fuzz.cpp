// Feeds arbitrary bytes to the two text conversions of the IFS text documents. The lossy decoder
// gives valid UTF-8 and leaves valid UTF-8 unchanged; the cut of a text into WriteFile requests
// sends at least one byte of a non-empty buffer, never more than it holds, and cuts a valid text
// only between characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "code-host/serve/ifs/text_chunks.hpp"
#include "support/utf8.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte is the room of one request (1 to 256), the rest the text.
  const std::size_t room = std::size_t(data[0]) + 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string lossy = support::utf8_lossy(text);
  check(support::is_valid_utf8(lossy));
  const bool valid = support::is_valid_utf8(text);
  if (valid) check(lossy == text);

  std::size_t start = 0;
  while (start < text.size()) {
    std::string_view window = text.substr(start, room);
    const bool used_up = window.size() < room;
    std::size_t n = codehost::text_chunk_length(window, used_up);
    check(n > 0 && n <= window.size());
    // A valid text is cut between characters, unless a single character is wider than the room.
    if (valid && room >= 4) check(support::is_valid_utf8(window.substr(0, n)));
    start += n;
  }
  return 0;
}
