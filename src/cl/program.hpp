// What the analysis of a CL program keeps for the language server: the parsed statements and the
// program's tables of parameters, variables, labels and subroutines.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cl/syntax_tree.hpp"

namespace cl {

// A declared variable, made from its (last) DCL.
struct Variable {
  std::uint32_t length = 0;  // effective: the given length or the type's default
  bool parameter = false;    // named in the PARM list of PGM
  ClType type = ClType::Char;
  std::uint8_t decimals = 0; // effective decimal positions of a *DEC, else 0
  bool operator==(const Variable&) const = default;
};

// Names are upper case, variables without "&"; compared byte for byte.
struct ClTables {
  std::vector<std::string> parameters; // PARM of the last PGM, in order
  std::unordered_map<std::string, Variable> variables;
  std::unordered_set<std::string> labels;
  std::unordered_set<std::string> subroutines;
  bool operator==(const ClTables&) const = default;
};

struct ClProgram {
  ClTables tables;
  std::vector<ClStatement> statements; // top level, source order; refused statements left out
};

} // namespace cl
