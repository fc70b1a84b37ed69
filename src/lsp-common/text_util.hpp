// Small text helpers the server shares: ASCII case changes and trimming of Unicode white space.
#pragma once

#include <string>
#include <string_view>

namespace lsp {

std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b);

// Removes Unicode White_Space characters at both ends.
std::string_view trim_white_space(std::string_view text);

// Reads bytes as UTF-8, each ill-formed sequence (its maximal invalid part) becoming U+FFFD.
std::string utf8_lossy(std::string_view bytes);

} // namespace lsp
