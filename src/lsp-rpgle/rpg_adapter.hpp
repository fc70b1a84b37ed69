// The RPG front end's analysis in the records of the generic language server.
#pragma once

#include "lsp-common/language_support.hpp"
#include "rpg/analysis/analyze.hpp"

namespace lsprpgle {

// Sources (with the URIs their texts came under), include statements and messages, in the front
// end's order, and the RPG view with the line map.
lsp::FrontEndResult adapt(rpg::AnalyzedProgram program);

// A fetch for the front end over the server's include lookup of one analysis.
rpg::FetchCallback fetch_through(lsp::IncludeResolver& resolver);

} // namespace lsprpgle
