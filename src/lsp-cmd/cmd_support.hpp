// The command-definition instance of the language server, "orvex-cmd": the command-definition
// front end's analysis, its words, folding and rename wording.
#pragma once

#include <vector>

#include "cmd-lex/statement.hpp"
#include "lsp-common/language_support.hpp"

namespace lspcmd {

// The command-definition part of an analysis: the statements that parsed, read by the folding rule.
struct CmdData final : lsp::LanguageData {
  explicit CmdData(std::vector<cmdlex::CmdStatement> statements) : statements(std::move(statements)) {}
  std::vector<cmdlex::CmdStatement> statements;
};

class CmdSupport final : public lsp::LanguageSupport {
public:
  std::string_view id() const noexcept override { return "orvex-cmd"; }
  std::span<const std::string_view> trigger_characters() const noexcept override { return {}; }
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Quoted; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override;
  // Command definitions include nothing: the resolver is never asked.
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument& document) const override;
};

} // namespace lspcmd
