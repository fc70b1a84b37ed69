/*
 * Parses one logical line at a time with cmd_parse_line and checks either the head it returns,
 * with label, prompt mark, library, command and the remaining tokens, or the failure. Errors come
 * from two stages: the tokenizer, and the check that the command is a word.
 */
#include "cmd-lex/statement.hpp"

#include <gtest/gtest.h>

#include "cmd-lex/token_builders.hpp"

namespace {

using namespace cmdlex;
using namespace cmdlex::build;

// One label is taken at most, so in "A: B: C" the command is "B:", and a lone colon is no label.
// The library ends at the first slash: LIB/A/B leaves A/B as the command. A leading slash gives an
// empty library, which differs from none.
TEST(StatementHead, LabelsPromptsAndLibraries) {
  struct Case {
    std::string_view line;
    StatementHead head;
  } cases[] = {
      {"", {}},
      {"LOOP: CHGVAR VAR(&A) VALUE(1)",
       {"LOOP", false, std::nullopt, "CHGVAR", {K("VAR", {V("A")}), K("VALUE", {N("1")})}}},
      {"?qsys/sndmsg x", {std::nullopt, true, "QSYS", "SNDMSG", {W("X")}}},
      {"END:", {"END", false, std::nullopt, "", {}}},
      {"A: B: C", {"A", false, std::nullopt, "B:", {W("C")}}},
      {": X", {std::nullopt, false, std::nullopt, ":", {W("X")}}},
      {"/CMD", {std::nullopt, false, "", "CMD", {}}},
      {"LIB/A/B", {std::nullopt, false, "LIB", "A/B", {}}},
      {"*LIBL/X", {std::nullopt, false, "*LIBL", "X", {}}},
      {"? ", {std::nullopt, true, std::nullopt, "", {}}},
  };
  for (const auto& c : cases) {
    auto got = cmd_parse_line(c.line);
    ASSERT_TRUE(got.has_value()) << c.line;
    EXPECT_EQ(*got, c.head) << c.line;
  }
}

// The two 10-byte CCSID 37 fields of a CPD0030 failure.
std::vector<std::uint8_t> fields(std::vector<std::uint8_t> first) {
  // Pads with CCSID 37 blanks or cuts to 10 bytes, so a row need give just the bytes that matter.
  first.resize(10, 0x40);
  // *LIBL followed by blanks, expected as the second field since no row names a library.
  std::vector<std::uint8_t> libl = {0x5C, 0xD3, 0xC9, 0xC2, 0xD3, 0x40, 0x40, 0x40, 0x40, 0x40};
  first.insert(first.end(), libl.begin(), libl.end());
  return first;
}

// The first field holds the offending token written back as source, except that a keyword gives
// its name without the value. The label is skipped: "LBL: &VAR" reports &VAR.
TEST(StatementHead, ACommandThatIsNotAWordFailsWithCpd0030) {
  struct Case {
    std::string_view line;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"'abc' X", fields({0x7D, 0x81, 0x82, 0x83, 0x7D})},        // 'abc' as written back
      {"LBL: &VAR", fields({0x50, 0xE5, 0xC1, 0xD9})},            // &VAR
      {"KWD(1)", fields({0xD2, 0xE6, 0xC4})},                      // a keyword's name alone
      {"123", fields({0xF1, 0xF2, 0xF3})},
      {"X'C1'", fields({0xE7, 0x7D, 0xC3, 0xF1, 0x7D})},
      {"(A)", fields({0x4D, 0xC1, 0x5D})},
      {"%SST(&A 1 2)", fields({0x6C, 0xE2, 0xE2, 0xE3, 0x4D, 0x50, 0xC1, 0x40, 0xF1, 0x40})}, // cut to 10
      {"'\u20AC'", fields({})},                                    // not encodable: all blanks
      {"= A", fields({0x5C, 0xC5, 0xD8})},                         // the operator *EQ
  };
  for (const auto& c : cases) {
    auto got = cmd_parse_line(c.line);
    ASSERT_FALSE(got.has_value()) << c.line;
    const CmdFailure& f = got.error();
    ASSERT_EQ(f.messages.size(), 1u) << c.line;
    EXPECT_EQ(f.messages[0], (CmdMessage{"CPD0030", c.data, "", std::nullopt})) << c.line;
    EXPECT_EQ(f.escape.msgid, "CPF0006");
  }
}

// An error found while tokenizing keeps its own message instead of turning into CPD0030.
TEST(StatementHead, TokenizerFailuresPassThrough) {
  auto got = cmd_parse_line("CHGVAR VAR(&A");
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().messages.at(0).msgid, "CPD0014");
  auto hex = cmd_parse_line("CHGVAR X'1'");
  ASSERT_FALSE(hex.has_value());
  EXPECT_EQ(hex.error().messages.at(0).msgid, "CPD0017");
}

} // namespace
