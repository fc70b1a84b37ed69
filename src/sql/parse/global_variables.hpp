// The built-in global variables that a qualified name can denote.
#pragma once

#include <optional>
#include <string_view>

namespace sql {

// The qualified text ("QSYS2.JOB_NAME") of the built-in global variable with exactly this
// qualifier and name (upper case), or nothing.
std::optional<std::string_view> lookup_global_variable(std::string_view qualifier, std::string_view name);

} // namespace sql
