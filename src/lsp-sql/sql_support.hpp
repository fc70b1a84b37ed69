// The SQL instance of the language server, "orvex-sql": the SQL front end's analysis, its words,
// the statement folding and the statement ranges of `orvex/sqlStatements`.
#pragma once

#include <vector>

#include "lsp-common/language_support.hpp"
#include "sql/analysis/analysis.hpp"

namespace lspsql {

// The SQL part of an analysis: the statement entries, read by folding and the statement ranges.
struct SqlData final : lsp::LanguageData {
  explicit SqlData(std::vector<sql::StatementEntry> statements) : statements(std::move(statements)) {}
  std::vector<sql::StatementEntry> statements;
};

class SqlSupport final : public lsp::LanguageSupport {
public:
  std::string_view id() const noexcept override { return "orvex-sql"; }
  std::span<const std::string_view> trigger_characters() const noexcept override { return {}; }
  lsp::NameQuoting rename_name_quoting() const noexcept override { return lsp::NameQuoting::Plain; }
  std::span<const lsp::CompletionWord> completion_words() const noexcept override;
  // SQL has no include statement: the resolver is never asked.
  lsp::FrontEndResult analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const override;
  std::vector<lsp::FoldingRange> folding_ranges(const lsp::AnalyzedDocument& document) const override;
  // A statement or form the checking does not model (SQL0084) is valid SQL: it is published as
  // information, never as an error.
  std::optional<std::int32_t> published_severity(const lsp::AnalysisMessage& message) const override;
  // `orvex/sqlStatements` {textDocument: {uri}}: the statement ranges, after analysing a waiting
  // change; null for a document the server does not hold.
  std::optional<lsp::FeatureOutcome> custom_request(lsp::ServerContext& context, std::string_view method,
                                                    const json::Value& params) const override;
};

} // namespace lspsql
