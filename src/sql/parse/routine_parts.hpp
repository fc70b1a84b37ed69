// The parts of routine and trigger definitions that more than one production reads: the routine
// options with the body they choose, SET OPTION lists, and REFERENCING. Internal to the sql module.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sql/parse/parser.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

// The options after the parameters (or RETURNS), in any order, up to the first token that none
// of them starts; SOURCE (functions only) fills `source`.
Parsed<void> parse_routine_options(Parser& p, bool is_function, RoutineOptions& options,
                                   std::optional<body::Sourced>& source);
// The body the options leave: sourced, external, or one SQL PL statement read here.
Parsed<RoutineBody> parse_routine_body(Parser& p, const RoutineOptions& options, std::optional<body::Sourced> source);
// The value after EXTERNAL NAME: a string as written, or LIB/PGM(ENTRY) from names, with "/"
// as the one stored separator.
Parsed<std::string> parse_external_name(Parser& p);
// The list after SET OPTION: name = value, ..., appended to `options`.
Parsed<void> parse_set_options(Parser& p, std::vector<SetOption>& options);
// The entries after REFERENCING; at least one.
Parsed<void> parse_transition_names(Parser& p, TransitionNames& names);

} // namespace sql
