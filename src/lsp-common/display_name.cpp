/*
 * Takes the spelling at the declaration from the source text, but only after checking that the
 * symbol's span really fits that text.
 */
#include "lsp-common/display_name.hpp"

#include "lsp-common/text_util.hpp"

namespace lsp {

namespace {

bool on_boundary(std::string_view text, std::uint64_t offset) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so an offset on one would cut a character.
  // The end of the text is tested first because there is no byte to read there.
  return offset == text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

} // namespace

std::string display_name(std::span<const Source> sources, const Symbol& symbol) {
  if (symbol.source >= sources.size()) return symbol.name;
  std::string_view text = sources[symbol.source].text;
  const Span& span = symbol.span;
  // The bounds are checked before on_boundary, which indexes the text and needs an offset no
  // larger than its size.
  if (span.start > span.end || span.end > text.size() || !on_boundary(text, span.start) || !on_boundary(text, span.end))
    return symbol.name;
  std::string_view written = text.substr(span.start, span.end - span.start);
  if (!ascii_equal_ignoring_case(written, symbol.name)) return symbol.name; // also compares the lengths
  return std::string(written);
}

} // namespace lsp
