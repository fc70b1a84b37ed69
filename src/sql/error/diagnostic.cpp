/*
 * Builds the message record for one SqlError, choosing its position and looking up its help by
 * message identifier.
 */
#include "sql/error/diagnostic.hpp"

#include <algorithm>

#include "sql/error/qsqlmsg.hpp"

namespace sql {

lsp::AnalysisMessage sql_error_diagnostic(const SqlError& error, const lsp::At& at, const Token* first) {
  std::uint32_t line = 0, column = 0;
  if (error.has_position()) {
    line = error.line;
    column = error.column;
  } else if (first) {
    line = first->line;
    column = first->column;
  }
  lsp::AnalysisMessage message;
  message.at = at;
  message.line = line;
  // Clamped before narrowing, because the cast alone would turn column 65536 into 0.
  message.column = static_cast<std::uint16_t>(std::min<std::uint32_t>(column, 65535));
  message.severity = 30;
  message.id = error.message_id();
  message.text = error.text();
  // The lookup uses message.id, so the identifier must be set first.
  if (const auto* entry = qsqlmsg_catalog().find(message.id)) message.help = entry->help;
  return message;
}

} // namespace sql
