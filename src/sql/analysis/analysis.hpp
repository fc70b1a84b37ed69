// The analysis of one SQL document: its statements, parsed one by one, the names it declares
// and uses, and a message for every statement that fails.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "lsp-common/records.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

// One statement of the document: its tree, or none when it did not parse, and the span from its
// first token to its last (all zeros when its tokens lie outside the token list).
struct StatementEntry {
  std::optional<Statement> statement;
  lsp::Span span;
  bool operator==(const StatementEntry&) const = default;
};

struct Analysis {
  std::vector<StatementEntry> statements;      // in source order
  std::vector<lsp::Source> sources;            // exactly one: the document and its location
  std::vector<lsp::Symbol> symbols;            // in the order the name scan meets them
  std::vector<lsp::Reference> references;      // sorted by start offset
  std::vector<lsp::IncludeStatement> includes; // always empty: SQL has no include statement
  std::vector<lsp::AnalysisMessage> messages;  // in source order of the statements
};

// Tokenises the text with system naming and parses it statement by statement; after a failed
// statement the parse resumes after the next ";", or after the whole statement when it holds a
// compound body (see compound_end), whose END is then reported too. The names come from a keyword scan over each
// statement's tokens, so statements that fail to parse contribute theirs too; every other word
// or delimited identifier spelled exactly like a declared name, and every host variable, is a
// use. Uses resolve ignoring ASCII case, a declaration without a container first. Never fails: a
// lexical error is the only message of its document.
Analysis analyze_sql(std::string_view text, const lsp::At& at);

} // namespace sql
