// Routine definitions and designators, and the parts of triggers. A body is an SQL PL statement,
// complete only at the end of statement.hpp, so the records that hold one compare out of line
// there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sql/tree/data_type.hpp"
#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"
#include "support/box.hpp"

namespace sql {

namespace pl {
struct PlStatement; // sql/tree/pl.hpp: a routine's or a trigger's body
}

// SET OPTION name = value, of routines and triggers alike: the option word (upper case) and the
// source text of its value (*NONE keeps its asterisk).
struct SetOption {
  std::string name;
  std::string value_text;
  bool operator==(const SetOption&) const = default;
};

enum class ParameterMode : std::uint8_t { In = 0, Out = 1, InOut = 2 };

struct RoutineParameter {
  ParameterMode mode = ParameterMode::In;
  std::optional<Name> name; // absent for a parameter written as a bare type
  DataType data_type;
  std::optional<std::string> default_text; // the source text of the DEFAULT expression
  bool operator==(const RoutineParameter&) const = default;
};

// The RETURNS clause of a function; a procedure has none.
namespace returns {
struct None {
  bool operator==(const None&) const = default;
};
struct Scalar {
  DataType data_type;
  std::optional<DataType> cast_from; // CAST FROM
  bool operator==(const Scalar&) const = default;
};
struct TableColumn {
  Name name;
  DataType data_type;
  bool operator==(const TableColumn&) const = default;
};
struct Table {
  std::vector<TableColumn> columns; // at least one, in the order written
  bool operator==(const Table&) const = default;
};
} // namespace returns
using RoutineReturns = std::variant<returns::None, returns::Scalar, returns::Table>;

enum class RoutineLanguage : std::uint8_t { Sql = 0, Rpgle = 1, Rpg = 2, Cl = 3, C = 4, Cobol = 5, Cobolle = 6, Java = 7, Pli = 8 };
enum class ParameterStyle : std::uint8_t {
  Sql = 0,
  General = 1,
  GeneralWithNulls = 2,
  Db2General = 3,
  Java = 4,
  Db2Sql = 5,
};
enum class SqlDataAccess : std::uint8_t { NoSql = 0, ContainsSql = 1, ReadsSqlData = 2, ModifiesSqlData = 3 };

// The options between the parameters (or RETURNS) and the body; the last one written wins. An
// absent optional is the option left unset.
struct RoutineOptions {
  std::optional<RoutineLanguage> language;
  std::optional<ParameterStyle> parameter_style;
  std::optional<SqlDataAccess> sql_data_access;
  std::optional<bool> deterministic;
  std::optional<QualifiedName> specific_name;
  std::optional<std::string> external_name;
  bool external = false; // EXTERNAL, with or without NAME; nothing clears it
  std::uint16_t result_sets = 0;
  bool commit_on_return = false;
  bool program_type_sub = false;
  bool returns_null_on_null_input = false;
  bool no_external_action = false;
  bool not_fenced = false;
  bool allow_parallel = false;
  bool final_call = false;
  std::optional<std::uint32_t> scratchpad;
  bool dbinfo = false;
  bool new_savepoint_level = false;
  bool default_special_registers = false;
  std::vector<SetOption> set_options;
  std::vector<std::string> noted_options; // accepted options kept only as texts
  bool operator==(const RoutineOptions&) const = default;
};

// What runs when the routine is called.
namespace body {
struct Sql {
  Box<pl::PlStatement> statement;
  bool operator==(const Sql&) const;
};
struct External { // the program is the external_name option
  bool operator==(const External&) const = default;
};
struct Sourced {
  QualifiedName function;
  std::optional<std::vector<DataType>> parameter_types;
  bool operator==(const Sourced&) const = default;
};
} // namespace body
using RoutineBody = std::variant<body::Sql, body::External, body::Sourced>;

struct RoutineDefinition {
  QualifiedName name;
  bool or_replace = false;
  bool is_function = false;
  std::vector<RoutineParameter> parameters;
  RoutineReturns returns;
  RoutineOptions options;
  RoutineBody body;
  std::string body_text;      // empty for an external or sourced routine
  std::string statement_text; // from CREATE, or from the token after ALTER's REPLACE
  bool operator==(const RoutineDefinition&) const;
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

// The four transition names of a trigger's REFERENCING clause; each set at most once.
struct TransitionNames {
  std::optional<Name> old_row;
  std::optional<Name> new_row;
  std::optional<Name> old_table;
  std::optional<Name> new_table;
  bool operator==(const TransitionNames&) const = default;
};

enum class TriggerTiming : std::uint8_t { Before = 0, After = 1, InsteadOf = 2 };
namespace trigger_event {
struct OnInsert {
  bool operator==(const OnInsert&) const = default;
};
struct OnDelete {
  bool operator==(const OnDelete&) const = default;
};
struct OnUpdate {
  std::vector<Name> columns; // of UPDATE OF; empty without OF
  bool operator==(const OnUpdate&) const = default;
};
} // namespace trigger_event
using TriggerEvent = std::variant<trigger_event::OnInsert, trigger_event::OnDelete, trigger_event::OnUpdate>;
enum class TriggerGranularity : std::uint8_t { ForEachRow = 0, ForEachStatement = 1 };
enum class TriggerMode : std::uint8_t { Db2Row = 0, Db2Sql = 1 };

// The record of CREATE TRIGGER.
struct TriggerDefinition {
  QualifiedName name;
  TriggerTiming timing = TriggerTiming::Before;
  std::vector<TriggerEvent> events; // one or more, joined by OR, each kind at most once
  QualifiedName table;
  TransitionNames referencing;
  TriggerGranularity granularity = TriggerGranularity::ForEachRow;
  std::optional<TriggerMode> mode; // absent without MODE
  std::vector<SetOption> options;
  std::optional<ExprWithText> condition; // WHEN ( condition )
  Box<pl::PlStatement> action;
  std::string action_text;
  bool or_replace = false;
  bool operator==(const TriggerDefinition&) const;
};

} // namespace sql
