// The folding ranges of a command definition: one per statement that spans more than one line,
// from its first line to the last line before the next statement that holds more than white
// space or a comment that opens the line.
#pragma once

#include <span>
#include <vector>

#include "cmd-lex/statement.hpp"
#include "lsp-common/language_support.hpp"
#include "lsp-common/line_index.hpp"

namespace lspcmd {

// In statement order; lines 0-based.
std::vector<lsp::FoldingRange> cmd_folding_ranges(std::span<const cmdlex::CmdStatement> statements,
                                                  const lsp::LineIndex& lines);

} // namespace lspcmd
