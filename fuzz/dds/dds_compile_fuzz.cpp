// Arbitrary text through the compile entry, the file kind taken from the first byte and the
// listing asked for: every declaration and reference span lies inside the text and on its line,
// every target names a field, every record format's extent lies within the text over its lines,
// every message line lies within the text, no column is past 65535 and the listing is written
// whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dds/entry/dds_compile.hpp"
#include "msgcat/text_lines.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_span(const lsp::Span& s, std::string_view text, std::size_t line_count) {
  check(s.start <= s.end && s.end <= text.size());
  check(s.start_line >= 1 && s.start_line <= line_count && s.end_line == s.start_line);
  check(s.start_column >= 1 && s.end_column >= s.start_column);
  check(text.substr(s.start, s.end - s.start).find('\n') == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<dds::FileKind>(data[0] % 3);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  dds::Compilation c = dds::dds_compile(text, lsp::At::path("/fuzz.pf"), dds::CompileOptions{kind, nullptr, true});
  const std::size_t line_count = msgcat::split_lines(text).size();
  check(c.sources.size() == 1 && c.sources[0].text == text && c.includes.empty());
  for (const lsp::Symbol& d : c.declarations) {
    check_span(d.span, text, line_count);
    // A record format's extent runs over whole lines from its own and holds its name.
    if (d.extent)
      check(d.kind == lsp::NameKind::RecordFormat && d.extent->start <= d.span.start && d.span.end <= d.extent->end &&
            d.extent->end <= text.size() && d.extent->start_line == d.span.start_line &&
            d.extent->end_line >= d.extent->start_line && d.extent->end_line <= line_count);
  }
  for (const lsp::Reference& r : c.references) {
    check_span(r.span, text, line_count);
    if (r.target) {
      check(*r.target < c.declarations.size());
      check(c.declarations[*r.target].kind == lsp::NameKind::Field && r.kind == lsp::NameKind::Field);
    }
  }
  for (const lsp::AnalysisMessage& m : c.messages) {
    check(m.line <= line_count);
    check(m.column <= 65535);
    check(m.severity == 10 || m.severity == 20 || m.severity == 30);
  }
  if (c.file) check(c.file->kind() == kind);
  // The listing asked for is always written, line by line, and ends with its summary line.
  check(!c.listing.empty() && c.listing.back() == '\n' && c.listing.find("compilation ended with severity") != std::string::npos);
  return 0;
}
