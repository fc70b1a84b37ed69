// What the editor gets of an SQL document's statements: folding ranges and the statement ranges
// of `orvex/sqlStatements`.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lsp-common/language_support.hpp"
#include "lsp-common/line_index.hpp"
#include "sql/analysis/analysis.hpp"
#include "support/json.hpp"

namespace lspsql {

// One region per statement that spans more than one line (0-based lines).
std::vector<lsp::FoldingRange> fold_statements(std::span<const sql::StatementEntry> statements);

// A walk over the statement list: `next` is the entry to look at, `end` the list's end.
struct StatementCursor {
  const sql::StatementEntry* next = nullptr;
  const sql::StatementEntry* end = nullptr;
};

// The {"range": {"end", "start"}} of the next listed statement (entries with no line or an empty
// span are passed over), moving the cursor past it; nothing when the list is exhausted. The
// range ends after the last significant character before the ";" that ends the statement: white
// space, comments and that ";" are left out, quoted text is kept whole.
std::optional<json::Value> next_statement_range(StatementCursor& cursor, std::string_view text,
                                                const lsp::LineIndex& lines);

// The array of `orvex/sqlStatements`, in statement order.
json::Value statement_ranges(std::span<const sql::StatementEntry> statements, const lsp::LineIndex& lines);

} // namespace lspsql
