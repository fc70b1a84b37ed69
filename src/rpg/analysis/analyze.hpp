// The entry of the RPG front end: one analysis of a document with the members it copies. It runs
// the source reader and the parse driver and turns its output into what the language service keeps per document: the
// texts of every source read, the syntax tree, the compile diagnostics with their catalogue texts, the include
// directives as links, and the map from logical lines back to the lines of their sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "msgcat/text_lines.hpp"
#include "rpg/analysis/line_place.hpp"
#include "rpg/analysis/symbols.hpp"
#include "rpg/parse/program.hpp"
#include "rpg/reader/source.hpp"

namespace rpg {

struct AnalyzeOptions {
  std::vector<std::string> defines; // condition names defined before the first line
  std::uint8_t copy_nest = 0;       // the copy nesting limit; 0 means 32
  FetchCallback fetch;              // without one no include is available
};

struct RpgDiagnostic {
  std::string id;
  std::string text; // the catalogue's, with the values filled in
  std::string help;
  At at;                         // the source the message lies in
  std::uint32_t line = 0;        // in that source, from 1; 0 when the message has no line
  std::uint16_t column = 0;      // as raised; 0 when the message has no line
  std::uint32_t end_line = 0;    // always 0
  std::uint16_t end_column = 0;  // always 0
  std::uint8_t severity = 0;     // as raised
  bool operator==(const RpgDiagnostic&) const = default;
};

// One /COPY, /INCLUDE or EXEC SQL INCLUDE.
struct IncludeLink {
  std::optional<std::uint32_t> included; // the source it brought in
  std::string directive;                 // "/COPY", "/INCLUDE" or "EXEC SQL INCLUDE"
  IncludeRequest target;                 // what it names, as the caller can ask for it
  std::uint32_t source = 0;              // the source it stands in
  msgcat::Span span;                     // its whole line there
  bool operator==(const IncludeLink&) const = default;
};


struct AnalyzedProgram {
  Program program;                // the syntax tree
  std::vector<Document> sources; // 0: the document itself, then every source read, in order
  std::vector<Symbol> symbols;             // by source, then position
  std::vector<SymbolRef> refs;             // by source, then position; resolved
  std::vector<IncludeLink> includes;       // by source, then position
  std::vector<RpgDiagnostic> diagnostics;  // by line, column, id, severity, values
  std::vector<LinePlace> line_map;
};

AnalyzedProgram analyze(const Document& document, const AnalyzeOptions& options);

} // namespace rpg
