// A compact text of an expression tree, for tests: Or(A,And(B,C)). Chains are printed along
// their left spine without recursion, as every walk of a tree must.
#pragma once

#include <string>
#include <vector>

#include "sql/tree/expr.hpp"
#include "sql/tree/query.hpp"

namespace sqltest {

std::string print(const sql::Expr& e);
std::string print(const sql::DataType& t);

} // namespace sqltest
