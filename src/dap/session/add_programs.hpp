// The third step of a launch or attach: put the programs under debug and register their modules.
// Only the launched program can fail the step; each further program that cannot be debugged is
// an output line, and the others are still added.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dap/adapter_error.hpp"
#include "dap/launch/program_name.hpp"
#include "dap/state/adapter_state.hpp"

namespace dap {

// With recompile_offer, the host's "CPF9C15" refusal of the launched program is not shown to the
// user: the editor offers to compile the program for debugging instead.
std::expected<void, AdapterError> add_programs(AdapterState& state, const std::optional<ProgramName>& program,
                                               const std::vector<std::string>& programs, bool recompile_offer);

} // namespace dap
