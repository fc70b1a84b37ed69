/*
 * Name and version texts of the program, fixed at compile time.
 */
#pragma once

#include <string_view>

namespace codehost {

inline constexpr std::string_view kProgramName = "orvex-code-host";
inline constexpr std::string_view kVersionText = "1.0.0 (Orvex V1R0M0, TEV v9)";

} // namespace codehost
