// The DDS instance of the language server, "orvex-dds": each document compiled on its own text as
// the file kind its source type names, the DDS keywords, folding by record format and the rename
// rule that keeps DDS columns in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dds/model/dds_file.hpp"
#include "lsp-common/language_support.hpp"

namespace lspdds {

// The DDS part of an analysis: the 0-based lines of the record formats, read by folding.
struct DdsData final : lsp::LanguageData {
  explicit DdsData(std::vector<std::uint64_t> format_lines) : format_lines(std::move(format_lines)) {}
  std::vector<std::uint64_t> format_lines;
};

// The file kind of a source type (the document's lower-case extension); none for a display or
// ICF file, which is not compiled. Only the other types are compared after trimming, so "dspf "
// is a physical file.
std::optional<dds::FileKind> file_kind_of(std::string_view source_type);

class DdsSupport final : public lsp::LanguageSupport {
public:
  std::string_view id() const noexcept override { return "orvex-dds"; }
  std::span<const std::string_view> trigger_characters() const noexcept override { return {}; }
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Plain; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override;
  // Referenced files are never fetched: the resolver is never asked.
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument& document) const override;
  // Keeps the fixed columns of every edited line; refuses a name that does not fit them.
  std::optional<std::string> check_rename(const lsp::AnalyzedDocument& document, std::uint32_t symbol,
                                          std::optional<std::string_view> new_name,
                                          std::vector<lsp::RenameEdit>& edits) const override;
};

} // namespace lspdds
