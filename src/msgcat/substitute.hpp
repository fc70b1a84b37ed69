// Filling a catalogue text's substitution variables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msgcat {

// The text with every "&" followed by one or two ASCII digits (never more: "&123" is variable 12
// then "3") replaced by that value (1-based) without its trailing white space. Variable 0, or a
// variable without a value, vanishes. Any other "&" is copied unchanged. Values are not padded
// or cut to the catalogue's declared lengths.
std::string substitute(std::string_view text, const std::vector<std::string>& values);

} // namespace msgcat
