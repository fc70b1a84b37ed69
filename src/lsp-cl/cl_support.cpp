/*
 * Connects the CL front end to the language server: an analysis keeps the parsed program as its
 * language data, and folding later reads the statements back from there.
 */
#include "lsp-cl/cl_support.hpp"

#include <array>
#include <memory>

#include "cl/analysis.hpp"
#include "lsp-cl/cl_folding.hpp"
#include "lsp-cl/cl_words.hpp"
#include "lsp-common/analyzed_document.hpp"

namespace lspcl {

namespace {

constexpr std::array<std::string_view, 2> kTriggers{"%", "&"};

} // namespace

std::span<const std::string_view> ClSupport::trigger_characters() const noexcept { return kTriggers; }

std::span<const lsp::CompletionWord> ClSupport::completion_words() const noexcept { return cl_completion_words(); }

lsp::FrontEndResult ClSupport::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver&) const {
  cl::Analysis analysis = cl::analyze(input.text, input.identity.at);
  // Takes the program out first; the rest of the analysis is then moved into the shared result.
  auto data = std::make_shared<const ClData>(std::move(analysis.program));
  return lsp::front_end_result(std::move(analysis), std::move(data));
}

std::vector<lsp::FoldingRange> ClSupport::folding_ranges(const lsp::AnalyzedDocument& document) const {
  const auto* data = dynamic_cast<const ClData*>(document.language_data.get());
  // The cast gives null for absent data as well as for another language's.
  if (!data) return {};
  return cl_folding_ranges(data->program.statements);
}

} // namespace lspcl
