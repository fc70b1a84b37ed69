// RPG completion. In the operand of a /COPY or /INCLUDE directive it offers the members of the
// source file the operand names, asked of the editor with "orvex/listMembers"; everywhere else the
// RPG words, then the names of the document's latest analysis, a procedure's own names only
// inside that procedure.
#pragma once

#include <chrono>
#include <span>

#include "lsp-common/language_support.hpp"
#include "lsp-common/params.hpp"

namespace lsprpgle {

// How long completion waits for the editor's member list.
inline constexpr std::chrono::milliseconds kMemberListWait{3000};

// Null when the document is not open; otherwise an array of items, possibly empty. Never fails:
// a member list that does not come in time, or comes as an error or malformed, gives [].
json::Value complete_rpg(lsp::ServerContext& server, const lsp::CompletionParams& params,
                         std::span<const lsp::CompletionWord> words);

} // namespace lsprpgle
