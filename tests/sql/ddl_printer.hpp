// A compact text of the statement records, for tests: columns, constraints, identity options,
// table definitions, the CREATE statements and the data-change statements.
#pragma once

#include <string>
#include <string_view>

#include "sql/lex/tokenize.hpp"
#include "sql/tree/statement.hpp"
#include "sql/tree/table.hpp"

namespace sqltest {

std::string print(const sql::TableConstraint& c);
std::string print(const sql::IdentityOptions& o);
std::string print(const sql::ColumnDefinition& c);
std::string print(const sql::TableDefinition& t);
// The CREATE, data-change and query statements; others print their tag number.
std::string print(const sql::Statement& s);

// The statement of `text` through parse_statement, with " then X" when a token X is left after
// it, or the error text.
std::string parsed_statement(std::string_view text, sql::Naming naming = sql::Naming::system);

} // namespace sqltest
