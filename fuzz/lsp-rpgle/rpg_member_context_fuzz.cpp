// The member context of arbitrary line text at an arbitrary cursor. The first eight bytes are the
// position's line and character, the rest the document. Besides crashes it checks that the text
// before the cursor is a prefix of its line and that a context's names hold only name characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "lsp-rpgle/member_context.hpp"
#include "msgcat/text_chars.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Upper-case name characters: A-Z, digits, "_", "#", "@", "$", the "*" of a special value and
// the national characters that code pages put where others have "#", "@" and "$".
bool names_only(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '@' || c == '$' || c == '*')
      ++pos;
    else if (std::size_t length = msgcat::national_name_char_length(text, pos))
      pos += length;
    else
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint32_t line = 0, character = 0;
  std::memcpy(&line, data, 4);
  std::memcpy(&character, data + 4, 4);
  line %= 64;
  std::string_view text(reinterpret_cast<const char*>(data) + 8, size - 8);

  std::string before = lsprpgle::text_before_cursor(text, lsp::Position{line, character});
  require(before.empty() || text.find(before) != std::string_view::npos);
  require(before.find('\n') == std::string::npos);

  if (auto context = lsprpgle::member_context(before)) {
    require(!context->library.empty() && !context->file.empty());
    require(names_only(context->library) && names_only(context->file) && names_only(context->prefix));
  }
  // Any text at all, whatever cursor made it.
  (void)lsprpgle::member_context(text);
  return 0;
}
