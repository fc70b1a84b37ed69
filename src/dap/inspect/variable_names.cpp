/*
 * Shortens a host variable name by the path of the structure it is listed under.
 */
#include "dap/inspect/variable_names.hpp"

#include "support/ascii.hpp"

namespace dap {

std::string display_name(std::string_view name, const std::optional<std::string>& path) {
  // The size test comes first: it keeps the cut in range and never leaves an empty rest for a name
  // equal to the path.
  if (!path || name.size() <= path->size() || !support::ascii_iequals(name.substr(0, path->size()), *path))
    return std::string(name);
  std::string_view rest = name.substr(path->size());
  if (rest.starts_with('.')) rest.remove_prefix(1);
  return std::string(rest);
}

} // namespace dap
