// An SQL error as the language server shows it.
#pragma once

#include "lsp-common/records.hpp"
#include "sql/error/sql_error.hpp"
#include "sql/lex/token.hpp"

namespace sql {

// The message of one error: its identifier from the SQLCODE, its text, the QSQLMSG help of that
// identifier (empty when the catalogue has none), the document's location and severity 30. The
// syntax and keyword-not-expected errors sit at their own line and column; every other error at
// the failed statement's first token, or at line 0 without one. Columns past 65535 show as 65535.
lsp::AnalysisMessage sql_error_diagnostic(const SqlError& error, const lsp::At& at, const Token* first);

} // namespace sql
