// A compact text of SQL PL statements, for tests: If(A > 0 then [Leave L1] else [Return]).
// Expressions show their kept source text, embedded statements their parsed text and INTO
// targets; a statement on a line other than 1 is prefixed "@line ".
#pragma once

#include <string>
#include <string_view>

#include "sql/lex/tokenize.hpp"
#include "sql/tree/statement.hpp"

namespace sqltest {

std::string print(const sql::pl::PlStatement& s);
std::string print(const sql::ConditionValue& c);

// Errors as "SQLnnnn: text", with the SQLSTATE after the identifier for the coded errors.
std::string print(const sql::SqlError& e);

// One SQL PL statement read with parse_pl_statement_nested, with " then X" when a token X is
// left after it, or the error.
std::string parsed_pl(std::string_view text, sql::Naming naming = sql::Naming::system);

} // namespace sqltest
