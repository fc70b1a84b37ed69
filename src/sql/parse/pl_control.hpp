// The control statements that the SQL PL dispatcher reads besides IF and FOR, each with the
// parser on its first word and leaving it on the token after the statement. Internal to the sql
// module.
#pragma once

#include "sql/parse/parser.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

Parsed<pl::Case> parse_case_statement(Parser& p);
Parsed<pl::Loop> parse_loop(Parser& p);
Parsed<pl::While> parse_while(Parser& p);
Parsed<pl::Repeat> parse_repeat(Parser& p);

} // namespace sql
