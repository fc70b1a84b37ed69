// SQL PL: the statements of routine and trigger bodies. Filled by the SQL PL grammar.
#pragma once

#include <string>

#include "sql/tree/expr.hpp"

namespace sql {

// An ordinary SQL statement inside a body, with its text.
struct EmbeddedStatement {
  bool operator==(const EmbeddedStatement&) const = default;
};

namespace pl {

struct PlStatement {
  bool operator==(const PlStatement&) const = default;
};

struct Compound {
  bool operator==(const Compound&) const = default;
};

struct If {
  bool operator==(const If&) const = default;
};

struct For {
  bool operator==(const For&) const = default;
};

struct GetDiagnostics {
  bool operator==(const GetDiagnostics&) const = default;
};

// One assignment of the SQL PL SET statement.
struct Assignment {
  bool operator==(const Assignment&) const = default;
};

} // namespace pl

// An expression with the source text it was read from.
struct ExprWithText {
  Expr expr;
  std::string text;
  bool operator==(const ExprWithText&) const = default;
};

} // namespace sql
