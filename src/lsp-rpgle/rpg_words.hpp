// The fixed words RPG completion offers before the document's names: operation codes, declaration
// keywords and data types, built-in functions, compiler directives and special values.
#pragma once

#include <span>

#include "lsp-common/language_support.hpp"

namespace lsprpgle {

std::span<const lsp::CompletionWord> rpg_completion_words();

} // namespace lsprpgle
