// A compact text of an expression tree, for tests: Or(A,And(B,C)). Chains are printed along
// their left spine without recursion, as every walk of a tree must.
#pragma once

#include <string>
#include <vector>

#include <string_view>

#include "sql/lex/tokenize.hpp"
#include "sql/tree/expr.hpp"
#include "sql/tree/query.hpp"

namespace sqltest {

std::string print(const sql::Expr& e);
std::string print(const sql::DataType& t);

// The tree of a search condition, with " then X" when a token X is left after it, or the
// error text.
std::string parsed_condition(std::string_view text, sql::Naming naming = sql::Naming::system);

} // namespace sqltest
