// How a variable is named to the editor: a member of a structure without the structure's
// qualification, and the way back from that name to the host's evaluate name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dap {

// In a frame's local scope (no path) the name itself. Under a structure's path: the rest of a
// name that is longer than the path and begins with it (ASCII letters in any case), less one
// leading full stop; otherwise the whole name. Under DS: DS.FLD is FLD, DSX is X, DS is DS.
std::string display_name(std::string_view name, const std::optional<std::string>& path);

} // namespace dap
