// The uses of &NAME variables inside keyword values, as references to parameter keywords.
#pragma once

#include <vector>

#include "cmd-lex/token.hpp"
#include "lsp-common/records.hpp"
#include "msgcat/text_lines.hpp"

namespace cmd {

// Walks the tokens in order, into keyword values, built-in arguments and groups; for every
// variable, finds "&NAME" from the cursor on and appends an unresolved keyword reference whose
// span leaves out the ampersand. A variable that is not found adds nothing.
void collect_variable_refs(const cmdlex::TokenList& tokens, msgcat::TextCursor& cursor,
                           std::vector<lsp::Reference>& references);

} // namespace cmd
