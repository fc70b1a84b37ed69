// The names a program defines and uses: every definition a Symbol, every use a SymbolRef, each
// placed by the span of its name in one source, both lists sorted by position, and every use
// bound to a definition by name, the enclosing procedure's own names first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "msgcat/text_lines.hpp"
#include "rpg/analysis/line_place.hpp"
#include "rpg/parse/program.hpp"

namespace rpg {

// What a name defines. The numbers are fixed: they are the editor's kinds of names (1, record
// format, is never produced here).
enum class DefinitionKind : std::uint8_t {
  File = 0,
  InputField = 2,
  Variable = 3,
  Constant = 4,
  DataStructure = 5,
  Subfield = 6,
  Procedure = 7,
  Prototype = 8,
  Parameter = 9,
  Subroutine = 10,
  Tag = 11,
  List = 12,
};

// How a name is used.
enum class ReferenceRole : std::uint8_t {
  Record = 1,        // the record name of an input or output record
  Field = 2,         // a field of an externally described input record, or an output field
  Use = 3,           // anywhere else
  ConstantValue = 4, // the whole value of a named constant
  Qualifier = 6,     // the part after a '.' of a qualified name
  Subroutine = 10,   // EXSR, CASxx
  Tag = 11,          // GOTO, CABxx, the exception name of an output record
};

struct Symbol {
  std::string name;                 // upper-cased
  std::string detail;               // a short description: "S CHAR", "subfield 7P2 of MYDS"
  std::optional<std::string> scope; // the upper-cased procedure it stands in
  std::uint32_t source = 0;
  msgcat::Span span; // of the name
  DefinitionKind kind = DefinitionKind::Variable;
  // The definition this one is a member of (a subfield's structure, a parameter's prototype, a
  // value's enumeration), as an index into the symbols; none for a definition of its own.
  std::optional<std::uint32_t> parent;
  // All that the definition covers when that is more than its name: a procedure from its first
  // line to its last, both whole.
  std::optional<msgcat::Span> extent;
  bool operator==(const Symbol&) const = default;
};

struct SymbolRef {
  std::optional<std::uint32_t> target; // index into the sorted symbols
  std::string name;                    // upper-cased
  std::uint32_t source = 0;
  msgcat::Span span;
  ReferenceRole role = ReferenceRole::Use;
  bool operator==(const SymbolRef&) const = default;
};

// The line map of an analysis with the lines of every source, borrowed for the walk.
struct SymbolPlaces {
  const std::vector<LinePlace>& lines;                          // by logical line
  const std::vector<std::vector<msgcat::TextLine>>& source_lines; // by source
};

struct CollectedSymbols {
  std::vector<Symbol> symbols;
  std::vector<SymbolRef> refs;
};

// The walk over the whole program, then both sorts, then resolution.
CollectedSymbols collect_symbols(const Program& program, const SymbolPlaces& places);

// Sorts both lists by (source, span start), keeping the order of discovery among equals.
void sort_symbols(CollectedSymbols& collected);

// Binds every use to a definition: in a procedure (by its extent), the procedure's own name of
// that spelling; else the first unscoped one; else the first of any scope. Looked up by name.
void resolve_references(CollectedSymbols& collected, const Program& program, const SymbolPlaces& places);

} // namespace rpg
