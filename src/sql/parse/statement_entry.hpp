// The front door of the SQL parser: one statement from the parser's current position.
#pragma once

#include "sql/parse/parser.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

// Reads one statement, then refuses it when a clause the system does not support was recorded
// on the way (`pending`, taken and cleared) or when a SKIP LOCKED DATA was left over by a
// statement that is not a query (`skip_locked_data`, taken and cleared). Does not look at the
// token after the statement: that is the caller's check. On failure `pending` and
// `skip_locked_data` are left as they are; the caller clears them before the next statement.
Parsed<Statement> parse_statement(Parser& p);

// The statement by its first token, without the final checks of parse_statement.
Parsed<Statement> dispatch_statement(Parser& p);

// Clears what one statement leaves in the parser: the pending error, the SKIP LOCKED DATA flag,
// the nesting depth and the copy budget. Called before every statement of a token list.
void reset_statement_state(Parser& p);

} // namespace sql
