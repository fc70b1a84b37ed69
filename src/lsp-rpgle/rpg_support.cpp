/*
 * Connects the language server's RPG hooks to the RPG front end and the helpers of this directory.
 * Analysis runs the front end and adapts its result, and the RpgView kept with the document is
 * what folding later reads back. Completion and the rename check hand their work to helpers, and
 * an unknown custom request gets no outcome.
 */
#include "lsp-rpgle/rpg_support.hpp"

#include <array>

#include "lsp-rpgle/rpg_adapter.hpp"
#include "lsp-rpgle/rename_check.hpp"
#include "lsp-rpgle/rpg_blocks.hpp"
#include "lsp-rpgle/rpg_completion.hpp"
#include "lsp-rpgle/rpg_view.hpp"
#include "lsp-rpgle/rpg_words.hpp"
#include "lsp-rpgle/spec_forms.hpp"

namespace lsprpgle {

namespace {

// "%" opens the names of the built-in functions in the word list; "," stands between source file
// and member in a /COPY operand.
constexpr std::array<std::string_view, 2> kTriggers{"%", ","};

} // namespace

std::span<const std::string_view> RpgSupport::trigger_characters() const noexcept { return kTriggers; }

std::span<const lsp::CompletionWord> RpgSupport::completion_words() const noexcept { return rpg_completion_words(); }

lsp::FrontEndResult RpgSupport::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const {
  rpg::AnalyzeOptions options;
  // Must be set before the analysis runs, since copy members are fetched through it.
  options.fetch = fetch_through(resolver);
  return adapt(rpg::analyze(rpg::Document{std::string(input.text), input.identity.at, std::nullopt}, options));
}

std::vector<lsp::FoldingRange> RpgSupport::folding_ranges(const lsp::AnalyzedDocument& document) const {
  // The cast of a null pointer, or of another type's data, gives null, and the document then has
  // no regions.
  const auto* view = dynamic_cast<const RpgView*>(document.language_data.get());
  return view ? rpg_folding_ranges(*view) : std::vector<lsp::FoldingRange>{};
}

std::optional<lsp::FeatureOutcome> RpgSupport::complete(lsp::ServerContext& server,
                                                        const lsp::CompletionParams& params) const {
  return lsp::FeatureOutcome::result(complete_rpg(server, params, completion_words()));
}

std::optional<std::string> RpgSupport::check_rename(const lsp::AnalyzedDocument& document, std::uint32_t symbol,
                                                    std::optional<std::string_view>,
                                                    std::vector<lsp::RenameEdit>& edits) const {
  // The first refusal wins: the second check, the one given the edits, runs only for a name
  // declared once.
  if (auto refusal = declared_more_than_once(document, symbol)) return refusal;
  return not_written_whole(document, symbol, edits);
}

std::optional<lsp::FeatureOutcome> RpgSupport::custom_request(lsp::ServerContext&, std::string_view method,
                                                              const json::Value&) const {
  if (method != "orvex/specForms") return std::nullopt;
  return lsp::FeatureOutcome::result(write_spec_forms(rpg::spec_table()));
}

} // namespace lsprpgle
