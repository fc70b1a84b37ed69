/*
 * Bridges the DDS compiler and the generic language server. DdsSupport::analyze chooses a file
 * kind from the document's extension, compiles the text and hands the results on, keeping the
 * lines of the record formats in a DdsData. Later requests work from that stored analysis:
 * folding_ranges casts the data back to read those lines, and check_rename passes the first
 * source's text to keep_columns.
 */
#include "lsp-dds/dds_support.hpp"

#include <memory>
#include <string>

#include "dds/entry/dds_compile.hpp"
#include "lsp-common/analyzed_document.hpp"
#include "lsp-dds/dds_folding.hpp"
#include "lsp-dds/dds_keywords.hpp"
#include "lsp-dds/dds_rename.hpp"
#include "support/white_space.hpp"

namespace lspdds {

namespace {

std::string ascii_case(std::string_view text, bool upper) {
  std::string out(text);
  // Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

} // namespace

std::optional<dds::FileKind> file_kind_of(std::string_view source_type) {
  std::string lower = ascii_case(source_type, false);
  if (lower == "dspf" || lower == "icff") return std::nullopt;
  std::string upper = ascii_case(support::trim_white_space(source_type), true);
  if (upper == "PRTF") return dds::FileKind::Printer;
  if (upper == "LF") return dds::FileKind::Logical;
  // Everything else lands here, an empty or unknown type included.
  return dds::FileKind::Physical;
}

std::span<const lsp::CompletionWord> DdsSupport::completion_words() const noexcept { return dds_keywords(); }

lsp::FrontEndResult DdsSupport::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver&) const {
  lsp::FrontEndResult result;
  std::optional<dds::FileKind> kind = file_kind_of(input.identity.extension);
  if (!kind) {
    // A type that is not compiled still gets an empty DdsData and its own text as a source, so the
    // cast in folding_ranges and the source test in check_rename succeed for it too.
    result.data = std::make_shared<const DdsData>(std::vector<std::uint64_t>{});
    result.sources.push_back(lsp::Source{std::string(input.text), input.identity.at, std::nullopt});
    return result;
  }
  dds::Compilation compiled = dds::dds_compile(input.text, input.identity.at, dds::CompileOptions{*kind});
  std::vector<std::uint64_t> format_lines;
  for (const dds::SourceLine& line : compiled.lines)
    if (line.name_type == dds::NameType::Record) format_lines.push_back(line.record);
  result.data = std::make_shared<const DdsData>(std::move(format_lines));
  result.sources = std::move(compiled.sources);
  result.symbols = std::move(compiled.declarations);
  result.references = std::move(compiled.references);
  result.includes = std::move(compiled.includes);
  result.messages = std::move(compiled.messages);
  return result;
}

std::vector<lsp::FoldingRange> DdsSupport::folding_ranges(const lsp::AnalyzedDocument& document) const {
  const auto* data = dynamic_cast<const DdsData*>(document.language_data.get());
  if (!data || document.line_indexes.empty()) return {};
  // The namespace qualifier is needed: a plain folding_ranges would find this member function
  // instead of the free one.
  return lspdds::folding_ranges(data->format_lines, document.line_indexes.front());
}

std::optional<std::string> DdsSupport::check_rename(const lsp::AnalyzedDocument& document, std::uint32_t,
                                                    std::optional<std::string_view> new_name,
                                                    std::vector<lsp::RenameEdit>& edits) const {
  // No refusal and no change to the edits when there is no new name to fit.
  if (!new_name || document.sources.empty()) return std::nullopt;
  return keep_columns(document.sources.front().text, *new_name, edits);
}

} // namespace lspdds
