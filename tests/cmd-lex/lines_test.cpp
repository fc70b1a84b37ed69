/*
 * Runs cmd_join_lines on small lists of source records and compares the logical lines, their
 * record numbers and the diagnostics with the expected ones. A join result is then handed to
 * cmd_cut_by_comment with one of its own lines, to ask whether an unclosed comment cut that line.
 * Splitting a text into records is a separate step with its own test. The tests share no state.
 */
#include "cmd-lex/lines.hpp"

#include <gtest/gtest.h>

namespace cmdlex {
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// LogicalLine; from the unnamed namespace below it would not be found.
inline void PrintTo(const LogicalLine& l, std::ostream* os) { *os << "{\"" << l.text << "\", " << l.first << ", " << l.last << "}"; }
} // namespace cmdlex

namespace {

using cmdlex::JoinDiagnostic;
using cmdlex::LogicalLine;
using L = std::vector<LogicalLine>;

// Taking a vector lets the tests pass braced lists. The vector is gone when the result is read,
// but the characters are string literals and live on.
cmdlex::JoinedLines join(std::vector<std::string_view> records) { return cmdlex::cmd_join_lines(records); }

// Record numbers start at 1 and count blank and comment-only records, so B is at 5 when three of
// those follow A. A line starts at the record of its first text: PGM after a comment over two
// records is {2, 2}. It ends at the last record it was continued into, even a blank one: "A +"
// before an empty record gives {1, 2}.
TEST(JoinLines, LogicalLinesWithTheirRecords) {
  struct Case {
    const char* name;
    std::vector<std::string_view> records;
    L lines;
  } cases[] = {
      {"one record", {"PGM"}, {{"PGM", 1, 1}}},
      {"plus drops the next record's leading blanks", {"CHGVAR +", "   &A"}, {{"CHGVAR &A", 1, 2}}},
      {"minus keeps them", {"CHG-", "  VAR"}, {{"CHG  VAR", 1, 2}}},
      {"minus joins the halves of a word", {"CHG-", "VAR"}, {{"CHGVAR", 1, 2}}},
      {"a blank before the plus stays", {"A +", "B"}, {{"A B", 1, 2}}},
      {"a comment becomes one blank", {"A /* note */ B"}, {{"A   B", 1, 1}}},
      {"a comment over records", {"/* start", "end */ PGM"}, {{"PGM", 2, 2}}},
      {"a comment before the continuation sign", {"A + /* more */", "B"}, {{"A B", 1, 2}}},
      {"slash-star inside quotes is text", {"SNDMSG '/* no */'"}, {{"SNDMSG '/* no */'", 1, 1}}},
      // A quoted string goes on where its statement goes on: the continued record's slash-star
      // is text up to the closing quote, and a comment after it is one.
      {"a string continued by a minus holds the next record's slash-star",
       {"SNDMSG 'abc -", "/* c */ X'"}, {{"SNDMSG 'abc /* c */ X'", 1, 2}}},
      {"a comment after a string continued by a plus, with a plus inside it",
       {"PARM KWD(F) CHOICE('Y=Yes, +", "  N=No') PROMPT('Lock') /* 'Reset +", "  flag' */", "PARM KWD(G)"},
       {{"PARM KWD(F) CHOICE('Y=Yes, N=No') PROMPT('Lock')", 1, 2}, {"PARM KWD(G)", 4, 4}}},
      {"a string left open where its statement ends is closed there",
       {"SNDMSG 'abc", "A /* c */ B"}, {{"SNDMSG 'abc", 1, 1}, {"A   B", 2, 2}}},
      {"apostrophes inside a comment are ordinary", {"A /* it's */ 'B'"}, {{"A   'B'", 1, 1}}},
      {"blank and comment-only records give nothing", {"A", "", "  ", "/* c */", "B"}, {{"A", 1, 1}, {"B", 5, 5}}},
      // A blank record holds no continuation sign: the statement before it ends there.
      {"a plus before a blank record ends at it", {"A +", "", "B"}, {{"A", 1, 2}, {"B", 3, 3}}},
      {"a plus before a record of white space ends at it", {"A +", "  \t", "B +", "C"}, {{"A", 1, 2}, {"B C", 3, 4}}},
      {"a plus before blank records at the end", {"A +", "", ""}, {{"A", 1, 2}}},
      {"a minus before a blank record ends at it", {"A-", "", "B"}, {{"A", 1, 2}, {"B", 3, 3}}},
      {"a string continued into a blank record ends there", {"SNDMSG 'abc +", "", "/* c */ X"},
       {{"SNDMSG 'abc", 1, 2}, {"X", 3, 3}}},
      {"a plus before a comment-only record ends at it", {"A +", "/* c */", "B"}, {{"A", 1, 2}, {"B", 3, 3}}},
      {"a last record that continues", {"A", "B +"}, {{"A", 1, 1}, {"B", 2, 2}}},
      {"continued past the last record", {"A +", "B -"}, {{"A B", 1, 2}}},
      {"a lone plus or minus continues", {"A +", "+", "-", "B"}, {{"A B", 1, 4}}},
      {"minus then plus records", {"A-", "  +", "B"}, {{"A  B", 1, 3}}},
      {"trailing white space before the sign", {"A +\t ", "  B"}, {{"A B", 1, 2}}},
      {"both ends trimmed", {"  \u3000PGM PARM(&A)  "}, {{"PGM PARM(&A)", 1, 1}}},
      {"a slash alone is text", {"A/B / C"}, {{"A/B / C", 1, 1}}},
      {"star-slash outside a comment is text", {"A */ B"}, {{"A */ B", 1, 1}}},
      // A slash-star against a name is a qualifier and a special value; after a blank, a
      // parenthesis, a quote or at the record's start it opens a comment.
      {"a qualifier before a special value is no comment",
       {"GRTOBJAUT OBJ(MYLIB/*ALL) OBJTYPE(*ALL)", "SELECT((*INCLUDE *ALL/*ALL *ALL))", "A"},
       {{"GRTOBJAUT OBJ(MYLIB/*ALL) OBJTYPE(*ALL)", 1, 1}, {"SELECT((*INCLUDE *ALL/*ALL *ALL))", 2, 2}, {"A", 3, 3}}},
      {"names of every kind of character qualify", {"X LIB_1/*ALL Q#$@./*N 9/*ALL"}, {{"X LIB_1/*ALL Q#$@./*N 9/*ALL", 1, 1}}},
      // The national characters that code pages put where others have #, @ and $ are name
      // characters too; other letters outside A-Z are not, whatever their bytes.
      {"national name characters qualify", {"X LIB\u00d1/*ALL Q\u00a7/*N \u00e0/*ALL \u00a3/*ALL"},
       {{"X LIB\u00d1/*ALL Q\u00a7/*N \u00e0/*ALL \u00a3/*ALL", 1, 1}}},
      {"after another letter outside A-Z a slash-star opens a comment", {"A \u00e9/* c */ B \u00e3/* c */ C"},
       {{"A \u00e9  B \u00e3  C", 1, 1}}},
      {"comments after a parenthesis, a quote, a plus and a colon",
       {"A(X)/* c */", "'B'/* c */", "C +/* c */", "D", "L:/* c */ E"}, {{"A(X)", 1, 1}, {"'B'", 2, 2}, {"C D", 3, 4}, {"L:  E", 5, 5}}},
      {"no records", {}, {}},
  };
  for (const auto& c : cases) {
    auto got = join(c.records);
    EXPECT_EQ(got.lines, c.lines) << c.name;
    // A string left open at the end of its statement must not give a diagnostic either.
    EXPECT_TRUE(got.diagnostics.empty()) << c.name;
  }
}

// A comment that never closes swallows the rest of the source: text before it stays as a line,
// records after it give none. With several comments, the one opened in record 2 closes in record
// 3, so C is still a line, and 3 is reported because the last one opens there.
TEST(JoinLines, AnUnclosedCommentIsReportedAtItsRecord) {
  struct Case {
    const char* name;
    std::vector<std::string_view> records;
    L lines;
    std::uint64_t record;
  } cases[] = {
      {"after a statement", {"PGM", "SNDMSG X /* never closed", "DLTF Y", "ENDPGM"}, {{"PGM", 1, 1}, {"SNDMSG X", 2, 2}}, 2},
      {"on its own record", {"A", "/*", "B"}, {{"A", 1, 1}}, 2},
      {"after a continuation", {"A +", "/* open", "B"}, {{"A", 1, 2}}, 2},
      {"the last of several comments", {"/* a */ A /* b */", "B /* c", "*/ C /* d"}, {{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}}, 3},
      {"after a qualified special value", {"CHKOBJ OBJ(QSYS/*ALL) /* open", "B"}, {{"CHKOBJ OBJ(QSYS/*ALL)", 1, 1}}, 1},
  };
  for (const auto& c : cases) {
    auto got = join(c.records);
    EXPECT_EQ(got.lines, c.lines) << c.name;
    // ASSERT, because the next line reads element 0; a failure here ends the test and skips the
    // remaining rows.
    ASSERT_EQ(got.diagnostics.size(), 1u) << c.name;
    EXPECT_EQ(got.diagnostics[0], (JoinDiagnostic{c.record, {"CPD0013", {}, "", std::nullopt}})) << c.name;
  }
}

TEST(JoinLines, TheLineThatAnUnclosedCommentCuts) {
  auto got = join({"A", "B (X /* open", "C"});
  ASSERT_EQ(got.lines, (L{{"A", 1, 1}, {"B (X", 2, 2}}));
  EXPECT_FALSE(cmdlex::cmd_cut_by_comment(got, got.lines[0]));
  EXPECT_TRUE(cmdlex::cmd_cut_by_comment(got, got.lines[1]));
  // Continued into the record where the comment opens.
  auto continued = join({"B +", "(X /* open"});
  // The line covers records 1 to 2 and the comment opens in 2, so the line counts as cut although
  // it starts earlier.
  ASSERT_EQ(continued.lines, (L{{"B (X", 1, 2}}));
  EXPECT_TRUE(cmdlex::cmd_cut_by_comment(continued, continued.lines[0]));
  // A comment that opens on a record of its own cuts no line.
  auto alone = join({"A", "/* open", "B"});
  ASSERT_EQ(alone.lines, (L{{"A", 1, 1}}));
  EXPECT_FALSE(cmdlex::cmd_cut_by_comment(alone, alone.lines[0]));
}

// A line feed ends a record rather than standing between two: "A\r\nB\n" gives two records, not
// three, and the carriage return before the line feed is dropped.
TEST(SplitRecords, CutsAtLineFeeds) {
  using R = std::vector<std::string_view>;
  EXPECT_EQ(cmdlex::cmd_split_records(""), R{});
  EXPECT_EQ(cmdlex::cmd_split_records("A\r\nB\n"), (R{"A", "B"}));
  // The empty record must be kept, or B would be counted as record 2 instead of 3.
  EXPECT_EQ(cmdlex::cmd_split_records("A\n\nB"), (R{"A", "", "B"}));
  EXPECT_EQ(cmdlex::cmd_split_records("\n"), (R{""}));
}

} // namespace
