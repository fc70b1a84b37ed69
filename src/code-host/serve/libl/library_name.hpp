// The library names that libl.set sends: trimmed of white space at both ends, ASCII letters in
// capitals, 1 to 10 characters, a letter or one of $#@ first, then letters, digits and $#@_. only.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "host-rpc/rpc_error.hpp"

namespace codehost {

// The normalised name, or -32602 "not a library name: " with the text as given, quoted.
std::expected<std::string, rpc::RpcError> normalise_library_name(std::string_view text);

} // namespace codehost
