// The statement pass: each statement of a command definition, in source order, fills the
// builder's definition, its labelled groups and its diagnostics. The pass never stops early.
#pragma once

#include <string>

#include "cmd-lex/statement.hpp"
#include "cmd-lex/token.hpp"
#include "cmd/model/definition.hpp"

namespace cmd {

// Dispatches one statement by its name: CMD, PARM, ELEM, QUAL, DEP or PMTCTL; any other name is
// "statement-unknown".
void check_statement(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement);

// The text of a CMD TEXT or PROMPT value: empty for *NONE and *BLANK, a quoted string without
// its quotes, else the values rendered and joined.
std::string description_text(const cmdlex::TokenList& values);

} // namespace cmd
