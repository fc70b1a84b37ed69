/*
 * Connects the command-definition front end to the language server: analysis stores the statements
 * as language data, and folding reads them back together with the document's line index.
 */
#include "lsp-cmd/cmd_support.hpp"

#include <memory>

#include "cmd/analysis/cmd_analysis.hpp"
#include "lsp-cmd/cmd_folding.hpp"
#include "lsp-cmd/cmd_words.hpp"
#include "lsp-common/analyzed_document.hpp"

namespace lspcmd {

std::span<const lsp::CompletionWord> CmdSupport::completion_words() const noexcept { return cmd_completion_words(); }

lsp::FrontEndResult CmdSupport::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver&) const {
  cmd::CmdAnalysis analysis = cmd::cmd_analyze(input.text, input.identity.at);
  // Moved out before the analysis itself is moved on below.
  auto data = std::make_shared<const CmdData>(std::move(analysis.statements));
  return lsp::front_end_result(std::move(analysis), std::move(data));
}

std::vector<lsp::FoldingRange> CmdSupport::folding_ranges(const lsp::AnalyzedDocument& document) const {
  const auto* data = dynamic_cast<const CmdData*>(document.language_data.get());
  // Guards front() below, which is the index of the document's own text.
  if (!data || document.line_indexes.empty()) return {};
  return cmd_folding_ranges(data->statements, document.line_indexes.front());
}

} // namespace lspcmd
