// The analysis of one command-definition document for the language server: its statements, the
// definition of a clean source, the names it declares and uses with their places, and its
// messages placed on lines with the system catalogue's texts, help and severities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd-lex/statement.hpp"
#include "cmd/model/definition.hpp"
#include "lsp-common/records.hpp"

namespace cmd {

struct CmdAnalysis {
  std::vector<cmdlex::CmdStatement> statements; // the logical lines that parsed, in order
  std::optional<CommandDefinition> definition;  // only for a source without any message
  std::vector<lsp::Source> sources;             // exactly one: the document
  std::vector<lsp::Symbol> symbols;             // labels, the command, parameter keywords
  std::vector<lsp::Reference> references;       // labels and keywords, each resolved within its kind
  std::vector<lsp::IncludeStatement> includes;  // always empty
  std::vector<lsp::AnalysisMessage> messages;   // empty whenever definition is present
};

// The command's name from where the document lies: a member's name, a path's last segment up to
// its first ".", else "CMD".
std::string command_name(const lsp::At& at);

// Never fails.
CmdAnalysis cmd_analyze(std::string_view text, const lsp::At& at);

} // namespace cmd
