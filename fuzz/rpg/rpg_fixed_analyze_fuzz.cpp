// Analyses arbitrary fixed-form RPG: the input is the document, cut into lines at line feeds. A
// line that begins with a digit stands for a specification line: the digit chooses the letter of
// column 6 (C, D, F, H, I, O, P or one without a parser) and the rest of the line follows from
// column 7, so that the column-aligned entries of the dictionary land in every parser. Besides crashes and hangs it checks
// that every diagnostic lies on a line of the document and every record's line is one of its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rpg/analysis/analyze.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

constexpr std::string_view kLetters = "CDFHIOPCDE";

std::string document_of(std::string_view input) {
  std::string text;
  while (!input.empty()) {
    std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    if (!line.empty() && line.front() >= '0' && line.front() <= '9') {
      text += "     ";
      text += kLetters[static_cast<std::size_t>(line.front() - '0')];
      text += line.substr(1);
    } else {
      text += line;
    }
    text += '\n';
  }
  return text;
}

void check_line(std::uint32_t line, std::uint32_t lines) { require(line >= 1 && line <= lines); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = document_of(std::string_view(reinterpret_cast<const char*>(data), size));
  std::uint32_t lines = 0;
  for (char c : text) lines += c == '\n';
  rpg::AnalyzeOptions options;
  rpg::AnalyzedProgram p = rpg::analyze(rpg::Document{text, rpg::At::path("src/fixed.rpgle"), std::nullopt}, options);

  require(!p.sources.empty() && p.sources[0].text == text);
  for (const rpg::RpgDiagnostic& d : p.diagnostics) {
    require(!d.text.empty());
    if (d.line != 0) check_line(d.line, lines);
  }
  const rpg::Program& program = p.program;
  for (const rpg::FileSpec& f : program.files) check_line(f.line, lines);
  for (const rpg::Definition& d : program.definitions) check_line(d.line, lines);
  for (const rpg::InputRecord& r : program.inputs) {
    check_line(r.line, lines);
    for (const rpg::InputField& f : r.fields) check_line(f.line, lines);
  }
  for (const rpg::Statement& s : program.statements) check_line(s.line, lines);
  for (const rpg::OutputRecord& r : program.outputs) {
    check_line(r.line, lines);
    for (const rpg::OutputField& f : r.fields) check_line(f.line, lines);
  }
  for (const rpg::Procedure& proc : program.procedures) {
    check_line(proc.begin_line, lines);
    require(proc.end_line == 0 || (proc.end_line >= proc.begin_line && proc.end_line <= lines));
    for (const rpg::Statement& s : proc.statements) check_line(s.line, lines);
  }
  return 0;
}
