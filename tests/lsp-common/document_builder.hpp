// Analysed documents built by hand for the feature tests: sources from annotated texts, symbols
// and references on their marked ranges, completed like the analysis step completes them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "annotated_source.hpp"
#include "lsp-common/analyzed_document.hpp"

namespace lsptest {

inline lsp::Span span_of(std::pair<std::size_t, std::size_t> range) { return lsp::Span{range.first, range.second}; }

struct DocumentBuilder {
  lsp::AnalyzedDocument document;

  DocumentBuilder& source(std::string text, lsp::At at = {}, std::optional<std::string> uri = std::nullopt) {
    document.sources.push_back(lsp::Source{std::move(text), std::move(at), std::move(uri)});
    return *this;
  }
  DocumentBuilder& symbol(std::string name, lsp::NameKind kind, lsp::Span span, std::string detail = "",
                          std::optional<std::string> container = std::nullopt, std::uint32_t source = 0) {
    document.symbols.push_back(lsp::Symbol{std::move(name), std::move(detail), std::move(container), source, span, kind});
    return *this;
  }
  DocumentBuilder& reference(std::optional<std::uint32_t> target, lsp::Span span, std::uint32_t source = 0) {
    document.references.push_back(lsp::Reference{target, "", source, span, lsp::NameKind::Variable});
    return *this;
  }
  DocumentBuilder& include(std::optional<std::uint32_t> included, std::uint32_t line, std::uint32_t source = 0) {
    lsp::IncludeStatement statement;
    statement.included = included;
    statement.source = source;
    statement.span.start_line = statement.span.end_line = line;
    document.includes.push_back(std::move(statement));
    return *this;
  }
  // The line indexes and source URIs, as the analysis step fills them.
  lsp::AnalyzedDocument build(std::string uri) {
    lsp::AnalyzedDocument out = document;
    for (const lsp::Source& s : out.sources) out.line_indexes.push_back(lsp::build_line_index(s.text));
    out.source_uris.push_back(std::move(uri));
    for (std::size_t k = 1; k < out.sources.size(); ++k) out.source_uris.push_back(out.sources[k].uri);
    return out;
  }
};

} // namespace lsptest
