// The symbols and references of a CL program: where each label, variable, file and subroutine is
// declared in the source text, every place that names one, and the type text shown for a variable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cl/program.hpp"
#include "lsp-common/records.hpp"
#include "lsp-common/symbol_records.hpp"
#include "msgcat/text_lines.hpp"

namespace cl {

// The framework's symbol function, which the CL checks use as their own.
using lsp::add_symbol;

// "*CHAR 10", "*DEC (15 5)", "*LGL", "*INT 4", "*UINT 4", "*PTR".
std::string type_text(ClType type, std::uint32_t length, std::uint8_t decimals);

// Byte-for-byte equal with the letters A-Z and a-z counting as equal.
bool names_equal(std::string_view a, std::string_view b);

// Orders references by the start offset of their spans; equal starts keep their order.
void sort_references(std::vector<lsp::Reference>& references);

// The source lines of one parsed top-level statement, as the line joiner reported them.
struct StatementLines {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

struct SymbolsAndReferences {
  std::vector<lsp::Symbol> symbols;
  std::vector<lsp::Reference> references; // sorted, each tied to a symbol of its own kind
};

// Finds the declarations and uses of names in the source text. statements and lines are parallel;
// tables are the analysis's tables (for the type text of variables).
SymbolsAndReferences build_symbols(const std::vector<msgcat::TextLine>& text_lines,
                                   const std::vector<ClStatement>& statements,
                                   const std::vector<StatementLines>& lines, const ClTables& tables);

// A span of the framework's records from a text span.
lsp::Span to_record_span(const msgcat::Span& span);

} // namespace cl
