// What each name kind and word kind becomes in the editor: the word hover shows, the protocol's
// CompletionItemKind and SymbolKind, a word's detail text, and the rank of the kinds that can
// hold other names in the outline.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lsp-common/records.hpp"

namespace lsp {

std::string_view kind_word(NameKind kind);             // "variable", "record format", ...
std::int32_t completion_item_kind(NameKind kind);      // 6 for a variable, ...
std::int32_t completion_item_kind(WordKind kind);      // 9 for a command, ...
std::string_view word_detail(WordKind kind);           // "command", "built-in function", ...
std::int32_t symbol_kind(NameKind kind);               // 13 for a variable, ...
// Lower is preferred; none: the kind never holds other names.
std::optional<std::uint8_t> parent_rank(NameKind kind);

} // namespace lsp
