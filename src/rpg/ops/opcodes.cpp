#include "rpg/ops/opcodes.hpp"

#include <array>
#include <optional>

#include "support/word_set.hpp"

namespace rpg {

namespace {

constexpr std::array<std::string_view, 122> kOperationCodes{
    "ACQ",     "ADD",      "ADDDUR",  "ALLOC",   "BEGSR",   "BITOFF",  "BITON",    "CALL",     "CALLB",
    "CALLP",   "CAT",      "CHAIN",   "CHECK",   "CHECKR",  "CLEAR",   "CLOSE",    "COMMIT",   "COMP",
    "DEALLOC", "DEFINE",   "DELETE",  "DIV",     "DO",      "DOU",     "DOW",      "DSPLY",    "DUMP",
    "ELSE",    "ELSEIF",   "END",     "ENDCS",   "ENDDO",   "ENDFOR",  "ENDIF",    "ENDMON",   "ENDSL",
    "ENDSR",   "EVAL",     "EVAL-CORR", "EVALR", "EXCEPT",  "EXFMT",   "EXSR",     "EXTRCT",   "FEOD",
    "FOR",     "FORCE",    "GOTO",    "IF",      "IN",      "ITER",    "KFLD",     "KLIST",    "LEAVE",
    "LEAVESR", "LOOKUP",   "MHHZO",   "MHLZO",   "MLHZO",   "MLLZO",   "MONITOR",  "MOVE",     "MOVEA",
    "MOVEL",   "MULT",     "MVR",     "NEXT",    "OCCUR",   "ON-ERROR", "ON-EXCP", "OPEN",     "OTHER",
    "OUT",     "PARM",     "PLIST",   "POST",    "READ",    "READC",   "READE",    "READP",    "READPE",
    "REALLOC", "REL",      "RESET",   "RETURN",  "ROLBK",   "SCAN",    "SELECT",   "SETGT",    "SETLL",
    "SETOFF",  "SETON",    "SHTDN",   "SORTA",   "SQRT",    "SUB",     "SUBDUR",   "SUBST",    "TAG",
    "TEST",    "TESTB",    "TESTN",   "TESTZ",   "TIME",    "UNLOCK",  "UPDATE",   "WHEN",     "WRITE",
    "XFOOT",   "XLATE",    "XML-INTO", "XML-SAX", "Z-ADD",  "Z-SUB",   "DATA-INTO", "DATA-GEN", "SND-MSG",
    "FOR-EACH", "ON-EXIT", "WHEN-IS", "WHEN-IN", "CAS",
};

constexpr std::array<std::string_view, 8> kComparingPrefixes{"IF", "DOU", "DOW", "WHEN", "AND", "OR", "CAS", "CAB"};

// Every statement's first word is looked up, most of them several times.
constexpr support::WordSet kOperationCodeSet(kOperationCodes);

// One of the relations EQ, NE, GT, LT, GE and LE, by its characters.
bool relation(std::string_view two) {
  if (two.size() != 2) return false;
  switch (two[0]) {
  case 'E': return two[1] == 'Q';
  case 'N': return two[1] == 'E';
  case 'G':
  case 'L': return two[1] == 'T' || two[1] == 'E';
  default: return false;
  }
}

// A comparing prefix with a relation (IFEQ, CABLT): the two parts; none otherwise.
std::optional<SplitOpcode> split_relation(std::string_view word) {
  // The prefixes run from two to four characters, and the relation is the last two.
  if (word.size() < 4 || word.size() > 6 || !relation(word.substr(word.size() - 2))) return std::nullopt;
  for (std::string_view prefix : kComparingPrefixes)
    if (word.size() == prefix.size() + 2 && word.starts_with(prefix))
      return SplitOpcode{word.substr(0, prefix.size()), word.substr(prefix.size())};
  return std::nullopt;
}

} // namespace

std::span<const std::string_view> operation_codes() { return kOperationCodes; }

bool in_operation_codes(std::string_view name) { return kOperationCodeSet.contains(name); }

SplitOpcode split_opcode(std::string_view word) {
  // The relation test first: it is cheaper than the table's hash and rejects nearly every word.
  if (std::optional<SplitOpcode> split = split_relation(word); split && !in_operation_codes(word)) return *split;
  return {word, word.substr(word.size())};
}

} // namespace rpg
