// The DEP and PMTCTL statements: dependencies between parameters, and the conditions that
// control prompting under a label.
#pragma once

#include <optional>

#include "cmd-lex/statement.hpp"
#include "cmd-lex/token.hpp"
#include "cmd/model/definition.hpp"

namespace cmd {

// A parameter alone (&K or its keyword K, bare or in parentheses), or (&K op value) with a
// relational operator; none for anything else.
std::optional<DepTerm> parse_dep_term(const cmdlex::Token& value);

// *ALL, *NONE, (op n) or op n with n a 16-bit count; none for anything else.
std::optional<NbrTrue> parse_nbrtrue(const cmdlex::TokenList& values);

// Each appends one record (with the values that fitted) and its diagnostics to the builder.
void check_dep(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement);
void check_pmtctl(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement);

} // namespace cmd
