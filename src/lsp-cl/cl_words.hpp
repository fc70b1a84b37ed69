// The fixed words CL completion offers before the document's names: commands, built-in
// functions and special values.
#pragma once

#include <span>

#include "lsp-common/language_support.hpp"

namespace lspcl {

std::span<const lsp::CompletionWord> cl_completion_words();

} // namespace lspcl
