#include "code-host/language_servers.hpp"

#include <array>
#include <utility>

namespace codehost {

namespace {

LanguageServerRun not_built(std::string_view language) {
  return [language]() -> std::expected<void, std::string> {
    return std::unexpected("the " + std::string(language) + " language server is not part of this build");
  };
}

} // namespace

const LanguageServerRun* find_language_server(std::string_view language) {
  static const std::array<std::pair<std::string_view, LanguageServerRun>, 5> table{{
      {"cl", not_built("cl")},
      {"cmd", not_built("cmd")},
      {"dds", not_built("dds")},
      {"rpgle", not_built("rpgle")},
      {"sql", not_built("sql")},
  }};
  for (const auto& [name, run] : table)
    if (name == language) return &run;
  return nullptr;
}

} // namespace codehost
