// A compact text of a query tree, for tests: Union(Select(A;from T),Select(B;from U)). Set
// operations and joins are printed along their left spine without recursion.
#pragma once

#include <string>
#include <string_view>

#include "sql/lex/tokenize.hpp"
#include "sql/tree/query.hpp"

namespace sqltest {

std::string print(const sql::Query& q);
std::string print(const sql::QueryBody& b);
std::string print(const sql::TableRef& t);

// The tree of one query statement (WITH, SELECT, VALUES or "("), with " then X" when a token X
// is left after it, or the error text.
std::string parsed_query(std::string_view text, sql::Naming naming = sql::Naming::system);

} // namespace sqltest
