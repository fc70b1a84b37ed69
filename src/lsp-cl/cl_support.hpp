// The CL instance of the language server, "orvex-cl": the CL front end's analysis, its words,
// folding and rename wording.
#pragma once

#include "cl/program.hpp"
#include "lsp-common/language_support.hpp"

namespace lspcl {

// The CL part of an analysis: the parsed program, read by the folding rule.
struct ClData final : lsp::LanguageData {
  explicit ClData(cl::ClProgram program) : program(std::move(program)) {}
  cl::ClProgram program;
};

class ClSupport final : public lsp::LanguageSupport {
public:
  std::string_view id() const noexcept override { return "orvex-cl"; }
  std::span<const std::string_view> trigger_characters() const noexcept override;
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Plain; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override;
  // CL has no include statement: the resolver is never asked.
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument& document) const override;
};

} // namespace lspcl
