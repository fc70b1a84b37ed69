// The line merge of a member rewrite, as one table: the old member (its texts numbered 1.00,
// 2.00, ... unless a case gives the numbers) against the editor's new texts, and the records the
// host is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code-host/serve/deploy/member_merge.hpp"

namespace {

using codehost::MemberLine;

// Line i of an old member: seq (i + 1) * 100 unless given, date "2401" and i + 10.
std::vector<MemberLine> numbered(const std::vector<std::string>& texts, std::vector<std::uint32_t> seqs = {}) {
  std::vector<MemberLine> out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::uint32_t seq = i < seqs.size() ? seqs[i] : static_cast<std::uint32_t>((i + 1) * 100);
    out.push_back({codehost::format_sequence_number(seq), "2401" + std::to_string(10 + i % 80), texts[i]});
  }
  return out;
}

std::vector<std::string> texts(std::string_view prefix, std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(std::string(prefix) + std::to_string(i));
  return out;
}

// The "seq date text" of every record, for a short case.
std::vector<std::string> shown(const codehost::MergedLines& merged) {
  std::vector<std::string> out;
  for (const auto& l : merged.lines) out.push_back(l.seq + " " + l.date + " " + l.text);
  return out;
}

// Added lines share the gap between their numbered neighbours evenly: three between 100 and 200
// get 125, 150 and 175. After the last line they go up by 100 while that stays below 1,000,000.
// Where the gap is too small they are sent with 0 and renumber is set.
TEST(MemberMerge, KeepsNumbersAndDatesAndNumbersAddedLinesBetweenTheirNeighbours) {
  // In a run of changes, old and new lines are paired by position: b and c take over the numbers
  // 200 and 300, and the third line, new, has no partner and is placed at 350, before D. An
  // unreadable number counts as 0 in the sums, so the line between it and 2 gets 1.
  struct Case {
    const char* what;
    std::vector<MemberLine> old_lines;
    std::vector<std::string> new_texts;
    std::vector<std::string> records;
    bool renumber;
  } cases[] = {
      {"worked example: A B against B A", numbered({"A", "B"}), {"B", "A"}, {"0000.50 000000 B", "0001.00 240110 A"}, false},
      {"one line between 100 and 200", numbered({"X", "Y"}), {"X", "n", "Y"},
       {"0001.00 240110 X", "0001.50 000000 n", "0002.00 240111 Y"}, false},
      {"three lines between 100 and 200", numbered({"X", "Y"}), {"X", "n1", "n2", "n3", "Y"},
       {"0001.00 240110 X", "0001.25 000000 n1", "0001.50 000000 n2", "0001.75 000000 n3", "0002.00 240111 Y"}, false},
      {"two appended after 500", numbered({"X"}, {500}), {"X", "n1", "n2"},
       {"0005.00 240110 X", "0006.00 000000 n1", "0007.00 000000 n2"}, false},
      {"one appended after 999,950 is spaced towards 1,000,000", numbered({"X"}, {999950}), {"X", "n"},
       {"9999.50 240110 X", "9999.75 000000 n"}, false},
      {"one before a first line of 100", numbered({"X"}), {"n", "X"}, {"0000.50 000000 n", "0001.00 240110 X"}, false},
      {"one before a first line of 1 does not fit", numbered({"X", "Y"}, {1, 200}), {"n", "X", "Y"},
       {"0000.00 000000 n", "0000.01 240110 X", "0002.00 240111 Y"}, true},
      {"an edited line keeps its seq and date", numbered({"A", "B", "C"}), {"A", "B edited", "C"},
       {"0001.00 240110 A", "0002.00 240111 B edited", "0003.00 240112 C"}, false},
      {"two edited and one added in one run", numbered({"A", "B", "C", "D"}), {"A", "b", "c", "new", "D"},
       {"0001.00 240110 A", "0002.00 240111 b", "0003.00 240112 c", "0003.50 000000 new", "0004.00 240113 D"}, false},
      {"removals only", numbered({"A", "B", "C", "D", "E"}), {"B", "D"}, {"0002.00 240111 B", "0004.00 240113 D"}, false},
      {"everything removed", numbered({"A", "B"}), {}, {}, false},
      {"an old seq that does not parse counts as 0 and is still copied",
       {{"bad", "240101", "A"}, {"0000.02", "240102", "B"}}, {"A", "n", "B"},
       {"bad 240101 A", "0000.01 000000 n", "0000.02 240102 B"}, false},
      {"lines out of order on the host leave no room", numbered({"A", "B"}, {300, 200}), {"A", "n", "B"},
       {"0003.00 240110 A", "0000.00 000000 n", "0002.00 240111 B"}, true},
  };
  for (const auto& c : cases) {
    auto merged = codehost::merge_member_lines(c.old_lines, c.new_texts);
    EXPECT_EQ(shown(merged), c.records) << c.what;
    // A false here also says that no record carries the number 0, so the host can store the
    // numbers as they were sent.
    EXPECT_EQ(merged.renumber, c.renumber) << c.what;
  }
}

// Between 100 and 200 lie 99 whole numbers, one fewer than needed. The added lines are then all
// sent with 0, not just the one that does not fit, while X and Y keep their own numbers and dates.
TEST(MemberMerge, AHundredLinesBetween100And200FailNumbering) {
  std::vector<std::string> fresh = texts("n", 100);
  fresh.insert(fresh.begin(), "X");
  fresh.push_back("Y");
  auto merged = codehost::merge_member_lines(numbered({"X", "Y"}), fresh);
  EXPECT_TRUE(merged.renumber);
  ASSERT_EQ(merged.lines.size(), 102u);
  EXPECT_EQ(merged.lines.front(), (MemberLine{"0001.00", "240110", "X"}));
  EXPECT_EQ(merged.lines.back(), (MemberLine{"0002.00", "240111", "Y"}));
  for (std::size_t i = 1; i <= 100; ++i) EXPECT_EQ(merged.lines[i], (MemberLine{"0000.00", "000000", fresh[i]})) << i;
}

TEST(MemberMerge, AnEmptyMemberNumbersBy100OrSpreadsItsLinesBelowAMillion) {
  struct Case {
    std::size_t count;
    std::string first, second, last;
  } cases[] = {
      {9999, "0001.00", "0002.00", "9999.00"},
      // 10,000 lines: k * 1,000,000 / 10,001.
      {10000, "0000.99", "0001.99", "9999.00"},
  };
  for (const auto& c : cases) {
    auto merged = codehost::merge_member_lines({}, texts("line ", c.count));
    EXPECT_FALSE(merged.renumber) << c.count;
    ASSERT_EQ(merged.lines.size(), c.count);
    EXPECT_EQ(merged.lines[0].seq, c.first) << c.count;
    EXPECT_EQ(merged.lines[1].seq, c.second) << c.count;
    EXPECT_EQ(merged.lines.back().seq, c.last) << c.count;
    EXPECT_EQ(merged.lines.back().date, "000000");
    // Comparing the numbers as text is right because they are all padded to the same width. The
    // assertion ends the test at the first pair out of order instead of reporting thousands.
    for (std::size_t i = 1; i < merged.lines.size(); ++i)
      ASSERT_LT(merged.lines[i - 1].seq, merged.lines[i].seq) << c.count << " at " << i;
  }
}

TEST(MemberMerge, ATooLargeMiddleIsReplacedInOneBlockPairedByPosition) {
  // 3,000 old and 3,001 new middle lines: 3,001 * 3,002 cells is above the limit. The second new
  // middle line has the text of the first old one, which a line-by-line comparison would keep.
  std::vector<std::string> old_texts = texts("old ", 3000), new_texts = texts("new ", 3001);
  // Done before start is put in front of both lists. Afterwards the shared text stands at index 1
  // in the old list and at index 2 in the new one, so the two are not paired by position.
  new_texts[1] = old_texts[0];
  old_texts.insert(old_texts.begin(), "start");
  old_texts.push_back("end");
  new_texts.insert(new_texts.begin(), "start");
  new_texts.push_back("end");
  // Guards the premise of the test: 3,001 * 3,002 is 9,009,002 cells. If the limit were raised
  // above that, the line-by-line comparison would run and the checks below would fail for an
  // unclear reason.
  ASSERT_GT((3000u + 1) * (3001u + 1), codehost::kMergeTableCells);
  const auto old_lines = numbered(old_texts);
  auto merged = codehost::merge_member_lines(old_lines, new_texts);
  EXPECT_FALSE(merged.renumber);
  ASSERT_EQ(merged.lines.size(), new_texts.size());
  // Index 0 is the unchanged start line, and 1 to 3,000 are the pairs. At index 2 the text "old 0"
  // carries 0003.00, the number of the old line in that place, and not the 0002.00 it had before.
  for (std::size_t k = 0; k <= 3000; ++k) {
    EXPECT_EQ(merged.lines[k].seq, old_lines[k].seq) << k;
    EXPECT_EQ(merged.lines[k].date, old_lines[k].date) << k;
    EXPECT_EQ(merged.lines[k].text, new_texts[k]) << k;
  }
  // The extra new line has no old line to take from: between 3001.00 and the end's 3002.00.
  EXPECT_EQ(merged.lines[3001], (MemberLine{"3001.50", "000000", "new 3000"}));
  EXPECT_EQ(merged.lines.back(), (MemberLine{"3002.00", old_lines.back().date, "end"}));
}

TEST(MemberMerge, BelowTheLimitTheMiddleIsComparedLineByLine) {
  // The same shape with small middles: the moved line keeps its own number and date.
  std::vector<std::string> old_texts{"start", "old 0", "old 1", "end"};
  std::vector<std::string> new_texts{"start", "new 0", "old 0", "new 2", "end"};
  // "old 0" is found again and keeps 200, so "new 0" lands between 100 and 200 at 150. "new 2" is
  // then paired with "old 1" as an edit and takes over 300 with its date.
  auto merged = codehost::merge_member_lines(numbered(old_texts), new_texts);
  EXPECT_EQ(shown(merged), (std::vector<std::string>{"0001.00 240110 start", "0001.50 000000 new 0", "0002.00 240111 old 0",
                                                     "0003.00 240112 new 2", "0004.00 240113 end"}));
}

} // namespace
