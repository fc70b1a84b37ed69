// The fixed words command-definition completion offers before the document's names: the
// statements, their keywords and the special values.
#pragma once

#include <span>

#include "lsp-common/language_support.hpp"

namespace lspcmd {

std::span<const lsp::CompletionWord> cmd_completion_words();

} // namespace lspcmd
