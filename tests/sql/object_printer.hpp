// A compact text of the statements that drop, describe, rename, empty and grant objects, for
// tests; none for other statements.
#pragma once

#include <optional>
#include <string>

#include "sql/tree/routine.hpp"
#include "sql/tree/statement.hpp"

namespace sqltest {

std::string print(const sql::RoutineDesignator& d);
std::optional<std::string> print_object_statement(const sql::Statement& s);

} // namespace sqltest
