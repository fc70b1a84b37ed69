// Routine definitions and designators, and the parts of triggers. Filled by the routine grammar.
#pragma once

namespace sql {

struct RoutineDefinition {
  bool operator==(const RoutineDefinition&) const = default;
};

// The routine that ALTER and DROP name.
struct RoutineDesignator {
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

// One condition value of a handler declaration.
struct ConditionValue {
  bool operator==(const ConditionValue&) const = default;
};

} // namespace sql
