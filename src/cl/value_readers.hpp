// Readers of CL parameter values: finding a parameter by keyword or position, and reading its
// values as a variable, a constant, an object name, a data area, a receiver, call arguments or a
// nested command. Each gives its typed value or the error text that refuses the statement.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cl/nesting.hpp"
#include "cl/syntax_tree.hpp"

namespace cl {

using Values = std::span<const TokenValue>;

// The values of the keyword parameter KEYWORD (the first one wins, even with no values), else of
// the positional parameter at `position` among the values before the first keyword parameter (a
// List gives its elements, any other value itself), else nothing.
std::optional<Values> find_parameter(Values parameters, std::string_view keyword, std::size_t position);
std::optional<Values> find_keyword_parameter(Values parameters, std::string_view keyword);

// Exactly one Variable: its name; else "{} is not a CL variable".
std::expected<std::string, std::string> expect_variable(Values values);

// A Word or Quoted value (text), a Number or a Hex value; else "{} is not a constant".
std::expected<ClConstant, std::string> to_constant(const TokenValue& value);

// LIB/OBJ, OBJ (library *LIBL), OBJ LIB, or a list holding one of these; else
// "{} is not an object name" with the parameter's values.
std::expected<QualifiedName, std::string> parse_qualified_name(Values values, Nesting& nesting);

// An object with an optional start and length: OBJ, OBJ START LENGTH, OBJ (START LENGTH), OBJ ();
// else "{} is not a data area".
std::expected<DataAreaRef, std::string> parse_data_area(Values values, Nesting& nesting);

// &VAR, %SST/%SUBSTRING(&VAR start length), %BIN/%BINARY(&VAR [start length]), %OFFSET(&PTR).
std::expected<Receiver, std::string> parse_receiver(Values values, Nesting& nesting);

// *N, constants, variables and parenthesised expressions of CALL and TFRCTL.
std::expected<std::vector<CallArgument>, std::string> parse_call_arguments(Values values, Nesting& nesting);

// The command written inside THEN, CMD or EXEC; no values (or only a label) give none.
std::expected<Nested, std::string> parse_nested_command(Values values, std::uint64_t index, std::uint64_t line,
                                                        Nesting& nesting);

} // namespace cl
