#include "msgcat/text_lines.hpp"

#include <gtest/gtest.h>

namespace {

using msgcat::Span;
using msgcat::TextLine;

TEST(SplitLines, CutsAtLineFeeds) {
  using L = std::vector<TextLine>;
  struct Case {
    std::string_view text;
    L lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\n", {{0, "A"}, {3, "B"}}},
      {"A\n", {{0, "A"}}},
      {"A\n\nB", {{0, "A"}, {2, ""}, {3, "B"}}},
      {"C\r", {{0, "C"}}},
      {"\n", {{0, ""}}},
      {"x\r\r\ny", {{0, "x\r"}, {4, "y"}}}, // one carriage return per line end
      {"\u00e9\nz", {{0, "\u00e9"}, {3, "z"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(msgcat::split_lines(c.text), c.lines) << c.text;
}

// "ab\u00e9cd" has 5 characters in 6 bytes; line 2 starts at byte 7.
const std::vector<TextLine> kDoc = msgcat::split_lines("ab\u00e9cd\nxyz\n\n");

TEST(OffsetAt, ClampsLinesAndColumns) {
  struct Case {
    std::uint32_t line, column;
    std::uint64_t offset;
  } cases[] = {
      {1, 0, 0}, {1, 1, 0}, {1, 3, 2}, {1, 4, 4}, {1, 6, 6}, {1, 99, 6},
      {2, 1, 7}, {2, 4, 10},
      {3, 1, 11}, {3, 5, 11},
      {0, 1, 11}, {4, 1, 11}, {UINT32_MAX, 3, 11},
  };
  for (const auto& c : cases) EXPECT_EQ(msgcat::offset_at(kDoc, c.line, c.column), c.offset) << c.line << ":" << c.column;
  EXPECT_EQ(msgcat::offset_at({}, 1, 1), 0u);
}

TEST(LineSpan, WholeLinesAndMissingOnes) {
  EXPECT_EQ(msgcat::line_span(kDoc, 1), (Span{0, 6, 1, 1, 1, 6}));
  EXPECT_EQ(msgcat::line_span(kDoc, 3), (Span{11, 11, 3, 1, 3, 1})); // empty line
  EXPECT_EQ(msgcat::line_span(kDoc, 9), (Span{11, 11, 9, 1, 9, 1}));
  EXPECT_EQ(msgcat::line_span({}, 1), (Span{0, 0, 1, 1, 1, 1}));
}

TEST(FindWord, WholeWordsWithAsciiFolding) {
  struct Case {
    std::string_view line;
    std::uint32_t from;
    std::string_view word;
    std::optional<std::uint32_t> column;
  } cases[] = {
      {"NAME", 1, "name", 1},
      {"PGM PARM(&A)", 1, "PGM", 1},
      {"X=PGM", 1, "PGM", 3},
      {"MYPGM PGM2", 1, "PGM", std::nullopt},
      {"#X", 1, "X", std::nullopt},
      {"\u00e4", 1, "\u00c4", std::nullopt},    // no folding outside ASCII
      {"\u00e9PGM", 1, "PGM", std::nullopt},    // a Unicode letter is a name character
      {"PARM(&A)", 1, "(", 5},                   // punctuation may touch a name
      {"A A A", 2, "A", 3},
      {"A A A", 0, "A", 1},
      {"AB", 1, "", std::nullopt},
      {"AB", 1, "ABC", std::nullopt},
      {"AB", 9, "AB", std::nullopt},
      {"D\u00e9CL DCL", 1, "DCL", 6},
  };
  for (const auto& c : cases) {
    auto lines = msgcat::split_lines(c.line);
    EXPECT_EQ(msgcat::find_word(lines, 1, c.from, c.word), c.column) << c.line << " / " << c.word;
  }
  EXPECT_EQ(msgcat::find_word(kDoc, 7, 1, "x"), std::nullopt);
}

TEST(TokenSpan, SearchesOnThenBackThenAssumes) {
  auto lines = msgcat::split_lines("CALL PGM(X)\n\u00e9\u00e9 A");
  // Found from the column.
  EXPECT_EQ(msgcat::token_span(lines, 1, 1, "pgm"), (Span{5, 8, 1, 6, 1, 9}));
  // Only before the column: the second search from column 1 finds it.
  EXPECT_EQ(msgcat::token_span(lines, 1, 8, "CALL"), (Span{0, 4, 1, 1, 1, 5}));
  // Not on the line: assumed at the column, offsets counted in characters of that line.
  EXPECT_EQ(msgcat::token_span(lines, 2, 2, "ZZ"), (Span{14, 17, 2, 2, 2, 4}));
  EXPECT_EQ(msgcat::token_span(lines, 2, 0, "Q"), (Span{12, 14, 2, 1, 2, 2}));
}

// The placer that keeps its last line decoded answers as token_span does, whatever order the
// lines are asked in.
TEST(TokenSpan, ThePlacerGivesWhatTokenSpanGives) {
  // Lines 1, 3 and 4 are ASCII, line 2 is not: words with characters outside ASCII, names glued
  // to name characters ($, #, @, _, digits) and a word longer than its line.
  auto lines = msgcat::split_lines("CALL PGM(X)\n\u00e9\u00e9 A\nx = a + a + a\n$a #b a_1 @A. a");
  struct Ask {
    std::uint32_t line, column;
    const char* word;
  };
  msgcat::TokenPlacer placer(lines);
  for (const Ask& a : std::vector<Ask>{{1, 1, "pgm"}, {1, 8, "CALL"}, {2, 2, "ZZ"}, {2, 0, "Q"}, {2, 4, "a"},
                                       {3, 5, "A"}, {3, 6, "a"}, {3, 13, "a"}, {3, 40, "x"}, {3, 90, "zz"},
                                       {1, 7, "x"}, {9, 1, "x"}, {3, 1, ""}, {1, 3, "\u00e9"}, {3, 2, "a\u00e9"},
                                       {4, 1, "a"}, {4, 1, "$A"}, {4, 1, "b"}, {4, 1, "#B"}, {4, 1, "A_1"},
                                       {4, 1, "@a"}, {4, 2, "."}, {4, 0, "A. A"}, {4, 14, "a"}, {4, 9, "a"},
                                       {1, 1, "CALL PGM(X) AND MORE"}, {2, 1, "\u00e9\u00e9"}, {3, 3, "="}})
    EXPECT_EQ(placer.token_span(a.line, a.column, a.word), msgcat::token_span(lines, a.line, a.column, a.word))
        << a.line << ":" << a.column << " " << a.word;
}

TEST(TextCursor, MovesForwardThroughAStatement) {
  auto lines = msgcat::split_lines("A: CHGVAR +\n  VAR(&X) VAR(&Y)\nVAR(&Z)");
  msgcat::TextCursor cursor{&lines, 1, 1, 2};
  EXPECT_EQ(cursor.find_next("A:"), (Span{0, 2, 1, 1, 1, 3}));
  EXPECT_EQ(cursor.find_next("chgvar"), (Span{3, 9, 1, 4, 1, 10}));
  EXPECT_EQ(cursor.find_next("VAR"), (Span{14, 17, 2, 3, 2, 6}));
  EXPECT_EQ(cursor.find_next("VAR"), (Span{22, 25, 2, 11, 2, 14}));
  // The third VAR is past last_line: not found, cursor unchanged.
  EXPECT_EQ(cursor.find_next("VAR"), std::nullopt);
  EXPECT_EQ(cursor.line, 2u);
  EXPECT_EQ(cursor.column, 14u);
  cursor.last_line = UINT32_MAX; // clamped to the document
  EXPECT_EQ(cursor.find_next("VAR"), (Span{30, 33, 3, 1, 3, 4}));
  msgcat::TextCursor past{&lines, 3, 1, 2};
  EXPECT_EQ(past.find_next("VAR"), std::nullopt);
}

} // namespace
