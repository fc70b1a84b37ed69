#include "code-host/language_servers.hpp"

#include <array>
#include <utility>

#include "lsp-cl/cl_support.hpp"
#include "lsp-cmd/cmd_support.hpp"
#include "lsp-common/run.hpp"
#include "lsp-dds/dds_support.hpp"
#include "lsp-rpgle/rpg_support.hpp"
#include "lsp-sql/sql_support.hpp"

namespace codehost {

namespace {

LanguageServerRun served_by(const lsp::LanguageSupport& language) {
  return [&language]() -> std::expected<void, std::string> {
    if (auto failure = lsp::run_language_server_on_stdio(language)) return std::unexpected(std::move(*failure));
    return {};
  };
}

const lspcl::ClSupport kCl;
const lspcmd::CmdSupport kCmd;
const lspdds::DdsSupport kDds;
const lsprpgle::RpgSupport kRpg;
const lspsql::SqlSupport kSql;

} // namespace

const LanguageServerRun* find_language_server(std::string_view language) {
  static const std::array<std::pair<std::string_view, LanguageServerRun>, 5> table{{
      {"cl", served_by(kCl)},
      {"cmd", served_by(kCmd)},
      {"dds", served_by(kDds)},
      {"rpgle", served_by(kRpg)},
      {"sql", served_by(kSql)},
  }};
  for (const auto& [name, run] : table)
    if (name == language) return &run;
  return nullptr;
}

} // namespace codehost
