// A source path as a comparable key, so that the editor's path of a file matches the path it
// gave for a module however its letter case, slashes or percent escapes differ: trimmed, a URI
// cut before its query or fragment, percent escapes decoded, "\" as "/", read as UTF-8 and in
// Unicode lower case. A URI keeps its scheme, so a URI and a plain path never give one key.
#pragma once

#include <string>
#include <string_view>

namespace dap {

std::string source_key(std::string_view path);

} // namespace dap
