// The RPG instance's own part of an analysis, read only by its own hooks: the program's
// declarations, calculations and procedures by the logical lines they stand on, and where each
// logical line lies (entry n-1 is logical line n). Folding and the completion scope read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lsp-common/language_support.hpp"

namespace lsprpgle {

// A declaration with its subfields or parameters.
struct DeclNode {
  std::uint32_t line = 0; // logical line of its own statement
  std::vector<DeclNode> members;
  bool operator==(const DeclNode&) const = default;
};

struct CalcLine {
  std::string opcode; // upper case, without extender
  std::uint32_t line = 0;
  bool operator==(const CalcLine&) const = default;
};

struct ProcView {
  std::string name;
  std::optional<DeclNode> interface;
  std::vector<DeclNode> declarations;
  std::vector<CalcLine> calculations;
  std::uint32_t start_line = 0;
  std::uint32_t end_line = 0; // 0 when the procedure was closed by another's begin
  bool operator==(const ProcView&) const = default;
};

struct LinePlace {
  std::uint32_t source = 0;
  std::uint32_t line = 0; // from 1 in that source
  bool operator==(const LinePlace&) const = default;
};

struct RpgView final : lsp::LanguageData {
  std::vector<DeclNode> declarations;  // outside procedures, in source order
  std::vector<CalcLine> calculations;  // outside procedures, in source order
  std::vector<ProcView> procedures;
  std::vector<LinePlace> line_map;
};

} // namespace lsprpgle
