// The operation-code table, the split of comparing operations into base and relation, which
// operation codes are known, and which extender letters each operation takes.
#include "rpg/ops/opcodes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rpg/ops/extenders.hpp"

namespace {

using rpg::SplitOpcode;

// Pins positions as well as names: Z-SUB at 113 and DATA-INTO at 114 leave eight names from
// DATA-INTO to the closing CAS. A name inserted earlier shifts these indexes.
TEST(OperationCodes, TableHasTheNamesInOrder) {
  auto codes = rpg::operation_codes();
  // Has to stop the test on a mismatch, since the fixed indexes below would otherwise read past a
  // shorter table.
  ASSERT_EQ(codes.size(), 122u);
  EXPECT_EQ(codes.front(), "ACQ");
  EXPECT_EQ(codes[37], "EVAL");
  EXPECT_EQ(codes[38], "EVAL-CORR");
  EXPECT_EQ(codes[113], "Z-SUB");
  EXPECT_EQ(codes[114], "DATA-INTO");
  EXPECT_EQ(codes.back(), "CAS");
  std::set<std::string_view> distinct(codes.begin(), codes.end());
  // The set drops repeats, so a name listed twice makes it smaller than the table.
  EXPECT_EQ(distinct.size(), codes.size());
  for (std::string_view code : codes) {
    EXPECT_TRUE(rpg::in_operation_codes(code)) << code;
    // A table name has to come back whole, even when it ends in the letters of a relation.
    EXPECT_EQ(rpg::split_opcode(code), (SplitOpcode{code, ""})) << code;
  }
}

// A split needs a comparing operation followed by exactly one relation and nothing more: DOWLE
// gives DOW and LE, while IFEQU has a letter too many. A word that does not split comes back
// unchanged as base with an empty suffix, so the caller gets no error from it.
TEST(SplitOpcode, CutsTheRelationOffComparingOperations) {
  struct Case {
    std::string word, base, suffix;
  };
  for (const Case& c : std::vector<Case>{
           {"IFEQ", "IF", "EQ"},
           {"DOWLE", "DOW", "LE"},
           {"DOUGE", "DOU", "GE"},
           {"CABGT", "CAB", "GT"},
           {"WHENNE", "WHEN", "NE"},
           {"ANDLT", "AND", "LT"},
           {"ORGE", "OR", "GE"},
           {"CASEQ", "CAS", "EQ"},
           {"IF", "IF", ""},
           {"CAS", "CAS", ""},
           {"CAB", "CAB", ""},
           {"WHEN-IN", "WHEN-IN", ""},
           {"IFXX", "IFXX", ""},
           {"IFEQU", "IFEQU", ""},
           {"SETGT", "SETGT", ""},   // a name of the table, not SET with GT
           {"ifeq", "ifeq", ""},     // callers upper-case first
           {"IFeq", "IFeq", ""},
           {"XIFEQ", "XIFEQ", ""},
           {"EQ", "EQ", ""},
           {"", "", ""},
       }) {
    SplitOpcode got = rpg::split_opcode(c.word);
    EXPECT_EQ(got.base, c.base) << c.word;
    EXPECT_EQ(got.suffix, c.suffix) << c.word;
  }
}

// A comparing operation outside the table is known only with its relation: CABGT is, CAB alone is
// not, whereas CAS is a table name and stands by itself. The relation must be a real one, so IFEE
// fails although E occurs in EQ, and SETEQ fails because SET does not compare.
TEST(OpcodeKnown, TableNamesAndComparingOperationsWithARelation) {
  for (const auto& [name, known] : std::vector<std::pair<std::string, bool>>{
           {"ADD", true}, {"CAS", true}, {"EVAL-CORR", true}, {"ON-EXIT", true},
           {"IFEQ", true}, {"IFNE", true}, {"ANDLE", true}, {"CABGT", true}, {"WHENEQ", true}, {"ORLT", true},
           {"CASGE", true}, {"DOULE", true},
           {"IFXY", false}, {"IFEE", false}, {"ADDD", false}, {"CAB", false}, {"add", false}, {"", false},
           {"SETEQ", false}, {"IFEQQ", false}, {"IFNT", false}, {"CABLQ", false}, {"DOWGQ", false},
           {"ENDIFX", false}, {"WORK", false}, {"ID", false},
       })
    EXPECT_EQ(rpg::opcode_known(name), known) << name;
}

// Tries every capital letter on every listed operation, alone and after the full set. For CHAIN
// with EN, "N" and "ENN" pass, while "H" and "ENH" are refused. IFGT, DOUEQ, DOWLT and WHENNE
// stand in the same row as IF, DOU, DOW and WHEN.
TEST(AllowedExtenders, EveryRowOfTheLetterTable) {
  struct Row {
    std::string letters;
    std::vector<std::string> operations;
  };
  const std::vector<Row> rows{
      {"H", {"ADD", "SUB", "DIV", "MULT", "SQRT", "Z-ADD", "Z-SUB", "XFOOT"}},
      {"HMR", {"EVAL", "RETURN", "EVAL-CORR"}},
      {"MR", {"IF", "DOU", "DOW", "FOR", "WHEN", "ELSEIF", "EVALR", "IFGT", "DOUEQ", "DOWLT", "WHENNE"}},
      {"EMR", {"CALLP"}},
      {"DE", {"CALLB"}},
      {"EN", {"READ", "READE", "READP", "READPE", "CHAIN", "DEALLOC"}},
      {"E", {"IN", "ACQ", "OUT", "REL", "CALL", "FEOD", "NEXT", "OPEN", "POST", "SCAN", "ALLOC", "CHECK", "CLOSE",
             "DSPLY", "EXFMT", "OCCUR", "READC", "ROLBK", "SETGT", "SETLL", "WRITE", "ADDDUR", "CHECKR", "COMMIT",
             "DELETE", "EXTRCT", "SUBDUR", "UNLOCK", "UPDATE", "REALLOC"}},
      {"P", {"CAT", "MOVE", "MOVEL", "MOVEA"}},
      {"EP", {"SUBST", "XLATE"}},
      {"A", {"DUMP"}},
      {"AD", {"SORTA"}},
      {"EDTZ", {"TEST"}},
  };
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const Row& row : rows)
    for (const std::string& op : row.operations) {
      // An empty extender is accepted whatever the set.
      EXPECT_TRUE(rpg::allowed_extenders(op, "")) << op;
      EXPECT_TRUE(rpg::allowed_extenders(op, row.letters)) << op;
      for (char letter : alphabet) {
        bool in_set = row.letters.find(letter) != std::string::npos;
        EXPECT_EQ(rpg::allowed_extenders(op, std::string(1, letter)), in_set) << op << " " << letter;
        // One letter outside the set refuses the whole extender, wherever it stands.
        EXPECT_EQ(rpg::allowed_extenders(op, row.letters + letter), in_set) << op << " " << row.letters << letter;
      }
      EXPECT_FALSE(rpg::allowed_extenders(op, std::string(row.letters) + "h")) << op; // compared exactly
      EXPECT_FALSE(rpg::allowed_extenders(op, "\u00C9")) << op;                   // outside ASCII
    }
}

// Acceptance says nothing about whether the operation exists: NOSUCHOP and the empty name pass
// too, and opcode_known has to answer that. Without a set even the lower-case and non-ASCII
// extenders pass, which the operations with a set refuse.
TEST(AllowedExtenders, OperationsWithoutASetAcceptEverything) {
  for (const char* op : {"CABEQ", "CAS", "CASLT", "ANDGT", "ORNE", "BEGSR", "XML-INTO", "DATA-INTO", "NOSUCHOP", ""})
    for (const char* extender : {"", "H", "HMRENPADTZ", "Q", "\u00C9", "h"})
      EXPECT_TRUE(rpg::allowed_extenders(op, extender)) << op << " (" << extender << ")";
}

// Spells out single results: part of a set is enough, as DZ for TEST, and a repeated letter
// passes, as HH for EVAL. CABEQ takes H because it has no set, unlike IFGT.
TEST(AllowedExtenders, EdgeCases) {
  struct Case {
    std::string op, extender;
    bool allowed;
  };
  for (const Case& c : std::vector<Case>{
           {"EVAL", "HM", true}, {"EVAL", "E", false}, {"IFGT", "M", true}, {"CABEQ", "H", true},
           {"TEST", "DZ", true}, {"TEST", "H", false}, {"CHAIN", "N", true}, {"CHAIN", "EN", true},
           {"CHAIN", "H", false}, {"SCAN", "E", true}, {"SCAN", "N", false}, {"REALLOC", "E", true},
           {"REALLOC", "N", false}, {"DEALLOC", "EN", true}, {"DEALLOC", "", true}, {"EVAL", "HH", true},
       })
    EXPECT_EQ(rpg::allowed_extenders(c.op, c.extender), c.allowed) << c.op << "(" << c.extender << ")";
}

} // namespace
