// The syntax tree of one analysed document: the program's lists, its procedures and its
// compile-time data. A strict tree: every item owns what it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/parse/definition.hpp"
#include "rpg/parse/file_spec.hpp"
#include "rpg/parse/input_record.hpp"
#include "rpg/parse/keyword.hpp"
#include "rpg/parse/output_record.hpp"
#include "rpg/parse/statement.hpp"

namespace rpg {

struct Procedure {
  std::string name;
  std::vector<Keyword> keywords;
  std::vector<FileSpec> files;
  std::vector<Definition> definitions;
  std::vector<Statement> statements;
  std::optional<Definition> interface;
  std::uint32_t begin_line = 0;
  std::uint16_t begin_column = 0;
  std::uint32_t end_line = 0; // (0, 0) when closed because another began
  std::uint16_t end_column = 0;
  std::uint32_t name_line = 0; // where the name is written; 0: at the begin
  std::uint16_t name_column = 0;
  bool operator==(const Procedure&) const = default;
};

struct CompileTimeBlock {
  std::string keyword; // empty, CTDATA, FTRANS or ALTSEQ
  std::string name;    // upper-cased; empty when none
  std::vector<std::string> lines;
  std::uint32_t line = 0;
  std::uint16_t column = 1;
  bool operator==(const CompileTimeBlock&) const = default;
};

struct Program {
  std::vector<Keyword> control;
  std::vector<FileSpec> files;
  std::vector<Definition> definitions;
  std::vector<InputRecord> inputs;
  std::vector<Statement> statements; // outside procedures, in source order
  std::vector<OutputRecord> outputs;
  std::vector<Procedure> procedures; // in the order they were closed
  std::vector<CompileTimeBlock> compile_time;
  bool free = false; // the first logical line is a **FREE line
  bool operator==(const Program&) const = default;
};

} // namespace rpg
