// The CL front end's entry: the analysis of one CL program source.
#pragma once

#include <string_view>
#include <vector>

#include "cl/program.hpp"
#include "lsp-common/records.hpp"

namespace cl {

// Everything the analysis of one document gives the language server: the program (statements
// and tables, the language's own part of the result) and the language-neutral lists.
struct Analysis {
  ClProgram program;
  std::vector<lsp::Source> sources;            // exactly one: the document and its location
  std::vector<lsp::Symbol> symbols;            // labels, variables, files, subroutines, in source order
  std::vector<lsp::Reference> references;      // sorted by start offset
  std::vector<lsp::IncludeStatement> includes; // always empty: CL has no include statement
  std::vector<lsp::AnalysisMessage> messages;  // ordered by line, then message identifier
};

// Joins, tokenizes and parses the text, checks the program as a whole and reports every problem
// as a message (severity 30) with its help from the system message catalogue. Never fails.
// Checks: PGM comes first; declarations come before the first command; variables, labels and
// subroutines are declared once and exist where they are used; *CHAR and *DEC lengths are in
// range. Every DCLF is reported with its file as not found (files are not resolved).
Analysis analyze(std::string_view text, const lsp::At& at);

} // namespace cl
