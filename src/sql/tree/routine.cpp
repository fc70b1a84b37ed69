// The comparisons of the records that hold a body: they need the complete SQL PL statement.
#include "sql/tree/routine.hpp"

#include "sql/tree/statement.hpp"

namespace sql {

bool body::Sql::operator==(const Sql&) const = default;
bool RoutineDefinition::operator==(const RoutineDefinition&) const = default;
bool TriggerDefinition::operator==(const TriggerDefinition&) const = default;

} // namespace sql
