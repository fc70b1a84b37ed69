// Analyses arbitrary bytes as CL source. Besides crashes and hangs it checks what the language
// server relies on: every span lies inside the text with its end not before its start, every
// index points into its list, and every message names a line of the text (or none) and has words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cl/analysis.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void check_span(const lsp::Span& s, std::string_view text, std::size_t lines) {
  require(s.start <= s.end && s.end <= text.size());
  require(s.start_line >= 1 && s.start_line <= lines && s.end_line == s.start_line);
  require(s.start_column >= 1 && s.start_column <= s.end_column);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cl::Analysis a = cl::analyze(text, lsp::At());

  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || i + 1 == text.size()) ++lines;

  require(a.sources.size() == 1 && a.sources[0].text == text && a.includes.empty());
  for (const lsp::Symbol& s : a.symbols) {
    require(s.source == 0 && !s.container);
    check_span(s.span, text, lines);
  }
  std::uint64_t previous = 0;
  for (const lsp::Reference& r : a.references) {
    require(r.source == 0);
    require(!r.target || (*r.target < a.symbols.size() && a.symbols[*r.target].kind == r.kind));
    check_span(r.span, text, lines);
    require(r.span.start >= previous);
    previous = r.span.start;
  }
  for (const lsp::AnalysisMessage& m : a.messages) {
    require(m.line <= lines || (m.line == 1 && lines == 0) || m.column == 0);
    require(m.severity == 30 && m.id.size() == 7);
    require(!m.text.empty() && m.text != m.id); // every message is told in words
  }
  return 0;
}
