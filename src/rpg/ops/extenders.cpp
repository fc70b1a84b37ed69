/*
 * Answers two questions about an operation name: whether it is known, and whether an extender's
 * letters suit it. Both go through split_opcode, so that a comparing form such as IFEQ is judged
 * by its parts. The letters come from constant tables that group the operations taking the same
 * set.
 */
#include "rpg/ops/extenders.hpp"

#include <array>
#include <span>

#include "rpg/ops/opcodes.hpp"

namespace rpg {

namespace {

struct LetterSet {
  std::string_view letters;
  std::span<const std::string_view> operations;
};

constexpr std::array<std::string_view, 8> kHalfAdjust{"ADD", "SUB", "DIV", "MULT", "SQRT", "Z-ADD", "Z-SUB", "XFOOT"};
constexpr std::array<std::string_view, 3> kAssign{"EVAL", "RETURN", "EVAL-CORR"};
constexpr std::array<std::string_view, 7> kCompare{"IF", "DOU", "DOW", "FOR", "WHEN", "ELSEIF", "EVALR"};
constexpr std::array<std::string_view, 1> kCallp{"CALLP"};
constexpr std::array<std::string_view, 1> kCallb{"CALLB"};
constexpr std::array<std::string_view, 6> kRead{"READ", "READE", "READP", "READPE", "CHAIN", "DEALLOC"};
constexpr std::array<std::string_view, 30> kError{
    "IN",    "ACQ",   "OUT",   "REL",   "CALL",   "FEOD",   "NEXT",   "OPEN",   "POST",   "SCAN",
    "ALLOC", "CHECK", "CLOSE", "DSPLY", "EXFMT",  "OCCUR",  "READC",  "ROLBK",  "SETGT",  "SETLL",
    "WRITE", "ADDDUR", "CHECKR", "COMMIT", "DELETE", "EXTRCT", "SUBDUR", "UNLOCK", "UPDATE", "REALLOC"};
constexpr std::array<std::string_view, 4> kPad{"CAT", "MOVE", "MOVEL", "MOVEA"};
constexpr std::array<std::string_view, 2> kErrorPad{"SUBST", "XLATE"};
constexpr std::array<std::string_view, 1> kDump{"DUMP"};
constexpr std::array<std::string_view, 1> kSorta{"SORTA"};
constexpr std::array<std::string_view, 1> kTest{"TEST"};

// No operation stands in two of the lists, so the order of the sets does not decide which letters
// it gets.
constexpr std::array<LetterSet, 12> kSets{{
    {"H", kHalfAdjust},
    {"HMR", kAssign},
    {"MR", kCompare},
    {"EMR", kCallp},
    {"DE", kCallb},
    {"EN", kRead},
    {"E", kError},
    {"P", kPad},
    {"EP", kErrorPad},
    {"A", kDump},
    {"AD", kSorta},
    {"EDTZ", kTest},
}};

const LetterSet* letter_set(std::string_view base) {
  for (const LetterSet& set : kSets)
    for (std::string_view operation : set.operations)
      if (operation == base) return &set;
  // Null tells allowed_extenders that the name is in no list, which it takes as no restriction.
  return nullptr;
}

} // namespace

// CABEQ is not in the table, but it splits into CAB and EQ, and the suffix makes it known.
bool opcode_known(std::string_view name) { return in_operation_codes(name) || !split_opcode(name).suffix.empty(); }

bool allowed_extenders(std::string_view name, std::string_view extender) {
  if (extender.empty()) return true;
  // IFEQ is looked up as IF, so it takes M and R and refuses H.
  const LetterSet* set = letter_set(split_opcode(name).base);
  if (!set) return true;
  // Byte by byte: no byte of a character outside ASCII is one of the letters.
  for (char c : extender)
    if (set->letters.find(c) == std::string_view::npos) return false;
  return true;
}

} // namespace rpg
