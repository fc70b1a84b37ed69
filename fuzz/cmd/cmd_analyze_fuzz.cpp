// Command-definition source of any shape through the language server's analysis: it must end
// quickly, keep every span inside the text and place every message on a record that exists.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cmd-lex/lines.hpp"
#include "cmd/analysis/cmd_analysis.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_span(const lsp::Span& s, std::size_t size, std::size_t records) {
  check(s.start <= s.end && s.end <= size);
  check(s.start_line >= 1 && s.start_line <= records && s.end_line >= s.start_line && s.end_line <= records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t records = cmdlex::cmd_split_records(text).size();
  cmd::CmdAnalysis a = cmd::cmd_analyze(text, lsp::At::path("/src/fuzz.cmd"));
  check(a.sources.size() == 1 && a.includes.empty());
  check(a.definition.has_value() == a.messages.empty());
  for (const auto& s : a.symbols) check_span(s.span, size, records);
  for (const auto& r : a.references) {
    check_span(r.span, size, records);
    if (r.target) check(*r.target < a.symbols.size() && a.symbols[*r.target].kind == r.kind);
  }
  for (const auto& m : a.messages) {
    check(m.line <= records);
    check(m.severity >= 30);
  }
  return 0;
}
