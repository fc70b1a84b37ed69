/*
 * Connects the language server's SQL hooks to the SQL front end. Analysis splits its result in
 * two: the statement entries go into an SqlData kept with the document, the rest into the common
 * front-end result. Folding and the statement request later read those entries back, so neither
 * parses the text again.
 */
#include "lsp-sql/sql_support.hpp"

#include <memory>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-sql/sql_words.hpp"
#include "lsp-sql/statement_ranges.hpp"

namespace lspsql {

namespace {

// Null when the document has no language data or data of another type; callers must test for it.
const SqlData* sql_data(const lsp::AnalyzedDocument& document) {
  return dynamic_cast<const SqlData*>(document.language_data.get());
}

} // namespace

std::span<const lsp::CompletionWord> SqlSupport::completion_words() const noexcept { return sql_completion_words(); }

lsp::FrontEndResult SqlSupport::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver&) const {
  sql::Analysis analysis = sql::analyze_sql(input.text, input.identity.at);
  // The entries are taken out before the analysis itself is moved away on the next line; the
  // reverse order would read a moved-from object.
  auto data = std::make_shared<const SqlData>(std::move(analysis.statements));
  return lsp::front_end_result(std::move(analysis), std::move(data));
}

std::vector<lsp::FoldingRange> SqlSupport::folding_ranges(const lsp::AnalyzedDocument& document) const {
  const SqlData* data = sql_data(document);
  if (!data) return {};
  return fold_statements(data->statements);
}

std::optional<std::int32_t> SqlSupport::published_severity(const lsp::AnalysisMessage& message) const {
  // The protocol's number for an information diagnostic.
  constexpr std::int32_t kInformation = 3;
  if (message.id == "SQL0084") return kInformation;
  return std::nullopt;
}

std::optional<lsp::FeatureOutcome> SqlSupport::custom_request(lsp::ServerContext& context, std::string_view method,
                                                              const json::Value& params) const {
  if (method != "orvex/sqlStatements") return std::nullopt;
  const json::Value* document = params.find("textDocument");
  const json::Value* uri = document ? document->find("uri") : nullptr;
  if (!uri || !uri->is_string()) return lsp::FeatureOutcome::failed("bad params: textDocument.uri missing");
  const std::string& text = *uri->if_string();
  // Must come before the lookup, or the ranges could describe the text before the latest change.
  context.analyze_if_pending(text);
  const lsp::AnalyzedDocument* analysis = context.analysis(text);
  // No analysis answers null, whereas an analysis without SQL data answers an empty array below.
  if (!analysis || analysis->line_indexes.empty()) return lsp::FeatureOutcome::result(json::Value());
  const SqlData* data = sql_data(*analysis);
  if (!data) return lsp::FeatureOutcome::result(json::Value::array());
  return lsp::FeatureOutcome::result(statement_ranges(data->statements, analysis->line_indexes[0]));
}

} // namespace lspsql
