// The latest finished analysis of one document: the front end's lists and data, completed by the
// server with one line index and one optional URI per source.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lsp-common/language_support.hpp"
#include "lsp-common/line_index.hpp"
#include "lsp-common/records.hpp"

namespace lsp {

struct AnalyzedDocument {
  std::shared_ptr<const LanguageData> language_data;
  std::vector<Source> sources; // source 0 is the document
  std::vector<Symbol> symbols;
  std::vector<Reference> references;
  std::vector<IncludeStatement> includes;
  std::vector<AnalysisMessage> messages;
  // One per source, at least one; the first is the document's own text.
  std::vector<LineIndex> line_indexes;
  // One per source, at least one; the first is the document's URI, an included source's the URI
  // under which the editor supplied it.
  std::vector<std::optional<std::string>> source_uris;
  // The generation of the document text that was analysed (OpenDocument::generation).
  std::uint64_t generation = 0;
};

} // namespace lsp
