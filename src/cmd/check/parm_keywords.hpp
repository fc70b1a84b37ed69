// The keywords of one PARM, ELEM or QUAL statement: each value checked against the form its
// keyword accepts, and the parameter record they build.
#pragma once

#include "cmd-lex/statement.hpp"
#include "cmd/model/definition.hpp"

namespace cmd {

enum class ParmMode : std::uint8_t {
  Parm,    // a PARM statement: KWD names the parameter, and one is required
  Element, // an ELEM or QUAL statement: KWD is refused
};

// Builds the statement's record from the defaults and its keywords in source order (a later
// occurrence overrides an earlier one). Every problem is a diagnostic filed on the builder with
// the statement's line; the record always comes back with the values that fitted.
ParmDefinition check_parm_keywords(DefinitionBuilder& builder, const cmdlex::CmdStatement& statement, ParmMode mode);

} // namespace cmd
