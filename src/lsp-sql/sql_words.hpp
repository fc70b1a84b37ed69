// The fixed words that SQL completion offers before the document's own names.
#pragma once

#include <span>

#include "lsp-common/language_support.hpp"

namespace lspsql {

// 92 keywords, then 19 special registers and built-in global variables, in the order offered.
std::span<const lsp::CompletionWord> sql_completion_words() noexcept;

} // namespace lspsql
