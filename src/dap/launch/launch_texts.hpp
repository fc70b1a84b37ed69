// The small texts a launch is built from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dap {

// Trimmed, and ASCII a-z in upper case; nothing else changes.
std::string upper_user(std::string_view user);
// The user whose job a service entry waits for when the launch names none.
inline std::string default_user() { return "*CURRENT"; }
// The text as given when it holds more than white space; absent otherwise.
std::optional<std::string> non_empty_text(const std::optional<std::string>& text);

} // namespace dap
