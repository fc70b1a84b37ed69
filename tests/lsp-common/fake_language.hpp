// A scripted language for testing the server: each line of a document is an instruction.
//   include LIB/FILE(MBR)   asks the resolver for that member
//   include-path /a/b.inc   asks the resolver for that path
//   message SEV TEXT        reports a message on this line
//   symbol NAME             declares the variable NAME (the span of NAME on this line)
//   use NAME                refers to the first symbol NAME declared so far
// A resolved include becomes a source and an include statement, and a message "included URI:
// FIRST LINE" on its line; an unresolved one (failed) a message "not found LIB/FILE(MBR)". The
// lines of an included text are instructions too, counted in that text (messages there carry
// the include's location), up to four levels deep.
// Every analysis is recorded, with the clock's time when a clock is given.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lsp-common/clock.hpp"
#include "lsp-common/language_support.hpp"

namespace lsptest {

struct FakeAnalysis {
  std::string text;
  lsp::DocumentIdentity identity;
  std::optional<lsp::Instant> time;
};

class FakeLanguage final : public lsp::LanguageSupport {
public:
  std::string language_id = "orvex-fake";
  std::vector<std::string_view> triggers;
  const lsp::Clock* clock = nullptr;
  // Called for every analysis, after it is recorded.
  std::function<void(const FakeAnalysis&)> on_analyze;
  // The language's own requests.
  std::function<std::optional<lsp::FeatureOutcome>(lsp::ServerContext&, std::string_view, const json::Value&)> on_custom;
  mutable std::vector<FakeAnalysis> analyses;

  std::string_view id() const noexcept override { return language_id; }
  std::span<const std::string_view> trigger_characters() const noexcept override { return triggers; }
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Plain; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override { return {}; }
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument&) const override { return {}; }
  std::optional<lsp::FeatureOutcome> custom_request(lsp::ServerContext& context, std::string_view method,
                                                    const json::Value& params) const override {
    return on_custom ? on_custom(context, method, params) : std::nullopt;
  }

  // The texts of the recorded analyses, in order.
  std::vector<std::string> analysed_texts() const;
};

} // namespace lsptest
