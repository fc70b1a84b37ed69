// The keyword-driven scan that finds the names one statement declares and the tables and
// routines it uses, over the statement's tokens; it needs no parse tree, so statements that fail
// to parse are scanned too.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lsp-common/records.hpp"
#include "msgcat/text_lines.hpp"
#include "sql/lex/token.hpp"

namespace sql {

struct NameScanOutput {
  std::vector<lsp::Symbol>& symbols;
  std::vector<lsp::Reference>& references; // unresolved; resolved after the whole document
};

// Scans tokens[first..last] (both inclusive; last below tokens.size()).
void scan_statement_names(std::string_view text, const std::vector<msgcat::TextLine>& lines,
                          const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                          NameScanOutput out);

} // namespace sql
