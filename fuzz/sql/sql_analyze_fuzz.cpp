// Analyses arbitrary bytes as an SQL document, ill-formed UTF-8 included. Besides crashes, hangs
// and runaway memory it checks what the language server relies on: every statement, symbol,
// reference and message position lies inside the text with no end before its start (a symbol's
// extent too, around its name), every reference target indexes the symbols, and the statements
// and references are in source order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sql/analysis/analysis.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void check_span(const lsp::Span& s, std::string_view text, std::uint32_t lines) {
  require(s.start <= s.end && s.end <= text.size());
  require(s.start_line >= 1 && s.start_line <= lines && s.start_line <= s.end_line && s.end_line <= lines);
  require(s.start_column >= 1 && (s.end_line > s.start_line || s.start_column <= s.end_column));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  sql::Analysis a = sql::analyze_sql(text, lsp::At());

  // Line numbers as the tokeniser counts them: one more than the line feeds.
  std::uint32_t lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;

  require(a.sources.size() == 1 && a.sources[0].text == text && a.includes.empty());
  std::uint64_t previous = 0;
  for (const sql::StatementEntry& s : a.statements) {
    if (s.span.start_line == 0) continue;
    check_span(s.span, text, lines);
    require(s.span.start >= previous);
    previous = s.span.end;
  }
  for (const lsp::Symbol& s : a.symbols) {
    require(s.source == 0 && s.span.start_line == s.span.end_line);
    check_span(s.span, text, lines);
    if (s.extent) {
      check_span(*s.extent, text, lines);
      require(s.extent->start <= s.span.start && s.span.end <= s.extent->end);
    }
  }
  previous = 0;
  for (const lsp::Reference& r : a.references) {
    require(r.source == 0 && r.span.start_line == r.span.end_line);
    require(!r.target || *r.target < a.symbols.size());
    check_span(r.span, text, lines);
    require(r.span.start >= previous);
    previous = r.span.start;
  }
  for (const lsp::AnalysisMessage& m : a.messages) {
    require(m.line <= lines && m.end_line == 0 && m.end_column == 0);
    require(m.severity == 30 && (m.id.starts_with("SQL") || m.id.starts_with("SQ")) && m.id.size() == 7);
  }
  return 0;
}
