// The RPG instance of the language server, "orvex-rpgle": its words, trigger characters and rename
// wording, and the specification layouts through "orvex/specForms". The analysis reads the document
// with its copy members, fetched from the editor, and gives the names it defines and uses; folding
// and completion read its RPG view.
#pragma once

#include "lsp-common/language_support.hpp"

namespace lsprpgle {

class RpgSupport final : public lsp::LanguageSupport {
public:
  std::string_view id() const noexcept override { return "orvex-rpgle"; }
  std::span<const std::string_view> trigger_characters() const noexcept override;
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Quoted; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override;
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  // The blocks of the RPG view: declarations, calculation groups and procedures.
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument& document) const override;
  // Member names from the editor in a /COPY or /INCLUDE operand; elsewhere the words and the
  // names in scope at the cursor.
  std::optional<lsp::FeatureOutcome> complete(lsp::ServerContext& server,
                                              const lsp::CompletionParams& params) const override;
  // Refuses a name declared more than once in one scope (uses bind to the first of them).
  std::optional<std::string> check_rename(const lsp::AnalyzedDocument& document, std::uint32_t symbol,
                                          std::optional<std::string_view> new_name,
                                          std::vector<lsp::RenameEdit>& edits) const override;
  // "orvex/specForms", whose params are never read.
  std::optional<lsp::FeatureOutcome> custom_request(lsp::ServerContext& server, std::string_view method,
                                                    const json::Value& params) const override;
};

} // namespace lsprpgle
