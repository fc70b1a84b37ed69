// The language servers of the lsp mode, by the language's lower-case name.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace codehost {

using LanguageServerRun = std::function<std::expected<void, std::string>()>;

// The instance for a lower-cased language name, or nullptr for an unknown one.
const LanguageServerRun* find_language_server(std::string_view language);

} // namespace codehost
