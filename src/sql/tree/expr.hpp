// Value expressions and search conditions, with the records that travel beside them. The records
// are filled by the expression grammar; until it is built they carry nothing.
#pragma once

#include <cstdint>
#include <string>

namespace sql {

struct Expr {
  bool operator==(const Expr&) const = default;
};

// A condition kept with its source text.
struct ConditionWithText {
  Expr condition;
  std::string text;
  bool operator==(const ConditionWithText&) const = default;
};

// The ordered name=value pairs of an option-encoded call.
struct FunctionOptions {
  bool operator==(const FunctionOptions&) const = default;
};

// A function call before its suffix (ordering, OVER) is read.
struct FunctionCall {
  bool operator==(const FunctionCall&) const = default;
};

// The ON OVERFLOW clause of LISTAGG.
struct ListaggOverflow {
  bool operator==(const ListaggOverflow&) const = default;
};

// One key of ORDER BY or of a window ordering.
struct SortKey {
  bool operator==(const SortKey&) const = default;
};

// One bound of a window frame.
struct FrameBound {
  bool operator==(const FrameBound&) const = default;
};

// The format an SQL/JSON operand is given in.
enum class JsonFormat : std::uint8_t { none, json, bson };

} // namespace sql
