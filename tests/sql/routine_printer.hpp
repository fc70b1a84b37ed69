// A compact text of routine and trigger definitions, for tests. A body shows the kind of its SQL
// PL statement and its source text; the statements inside are other printers' concern.
#pragma once

#include <optional>
#include <string>

#include "sql/tree/statement.hpp"

namespace sqltest {

std::string print(const sql::RoutineOptions& o);
std::string print(const sql::RoutineDefinition& d);
std::string print(const sql::TriggerDefinition& t);
// The kind of an SQL PL statement, with its label: "Compound", "L1:Loop".
std::string pl_kind(const sql::pl::PlStatement& s);
// CreateRoutine and CreateTrigger; none for other statements.
std::optional<std::string> print_routine_statement(const sql::Statement& s);

} // namespace sqltest
