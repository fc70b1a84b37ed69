// A compact text form of CL trees, so that test tables can state a whole parse in one line.
//   expressions: &A  *YES  5  'txt'  X'C1'  (*EQ &A 1)  (*NOT x)  (neg x)  %SST(&S 1 3)
//   statements:  Kind(fields...), with "LABEL: " in front when labelled
#pragma once

#include <string>

#include "cl/syntax_tree.hpp"

namespace cltest {

std::string text_of(const cl::ClExpr& e);
std::string text_of(const cl::ClStatement& s);

} // namespace cltest
