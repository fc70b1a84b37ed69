// The RPG refusal of a rename: every use binds to the first definition of its name, so renaming
// one of two definitions of one name in one scope (a procedure and its prototype, two subfields
// of one name, a subroutine and a field) would edit the wrong set of uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lsp-common/analyzed_document.hpp"

namespace lsprpgle {

// "{} is declared more than once; rename it by hand." when another definition of the analysis
// (in any source) has the symbol's upper-cased name and the same procedure scope; else nothing.
std::optional<std::string> declared_more_than_once(const lsp::AnalyzedDocument& document, std::uint32_t symbol);

} // namespace lsprpgle
