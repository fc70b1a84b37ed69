// The folding ranges of a CL program: one per block, from the statement that opens it (PGM, DO,
// DOWHILE, DOUNTIL, DOFOR, SELECT, SUBR, or an IF, WHEN, MONMSG, ELSE or OTHERWISE whose nested
// command opens one) to the statement that closes it (ENDPGM, ENDDO, ENDSELECT, ENDSUBR). A close
// ends the most recently opened block whatever its kind; unclosed blocks give nothing.
#pragma once

#include <span>
#include <vector>

#include "cl/syntax_tree.hpp"
#include "lsp-common/language_support.hpp"

namespace lspcl {

// Sorted by start line, then end line; lines 0-based.
std::vector<lsp::FoldingRange> cl_folding_ranges(std::span<const cl::ClStatement> statements);

} // namespace lspcl
