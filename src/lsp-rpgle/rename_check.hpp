// The RPG refusals of a rename: every use binds to the first definition of its name, so renaming
// one of two definitions of one name in one scope (a procedure and its prototype, two subfields
// of one name, a subroutine and a field) would edit the wrong set of uses; and a fixed-form name
// continued over several lines ("...") stands nowhere as one word that an edit could replace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lsp-common/analyzed_document.hpp"

namespace lsprpgle {

// "{} is declared more than once; rename it by hand." when another definition of the analysis
// (in any source) has the symbol's upper-cased name and the same procedure scope; else nothing.
std::optional<std::string> declared_more_than_once(const lsp::AnalyzedDocument& document, std::uint32_t symbol);

// "{} is written over more than one line; rename it by hand." when the text of one of the edits'
// places in the document is not the symbol's name (ASCII case aside); else nothing.
std::optional<std::string> not_written_whole(const lsp::AnalyzedDocument& document, std::uint32_t symbol,
                                             const std::vector<lsp::RenameEdit>& edits);

} // namespace lsprpgle
