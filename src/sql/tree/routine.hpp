// Routine definitions and designators, and the parts of triggers. Filled by the routine grammar.
#pragma once

#include <optional>
#include <vector>

#include "sql/tree/data_type.hpp"
#include "sql/tree/name.hpp"

namespace sql {

namespace pl {
struct PlStatement; // sql/tree/pl.hpp: a routine's or a trigger's body
}

struct RoutineDefinition {
  bool operator==(const RoutineDefinition&) const = default;
};

// The routine that ALTER and DROP name: its name (its specific name when `specific`), and the
// types of its parameters when a parenthesised list followed the name ("()" gives an empty one).
struct RoutineDesignator {
  QualifiedName name;
  std::optional<std::vector<DataType>> parameter_types;
  bool is_function = false; // FUNCTION and ROUTINE; PROCEDURE clears it
  bool specific = false;
  bool operator==(const RoutineDesignator&) const = default;
};

// The four transition names of a trigger's REFERENCING clause.
struct TransitionNames {
  bool operator==(const TransitionNames&) const = default;
};

// The record of CREATE TRIGGER.
struct TriggerDefinition {
  TransitionNames referencing;
  bool operator==(const TriggerDefinition&) const = default;
};

} // namespace sql
