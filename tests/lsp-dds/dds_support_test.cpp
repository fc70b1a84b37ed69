// The DDS instance's own pieces: the file kind of a source type, the keyword table, folding by
// record format and the column rules of rename.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lsp-common/line_index.hpp"
#include "lsp-dds/dds_folding.hpp"
#include "lsp-dds/dds_keywords.hpp"
#include "lsp-dds/dds_rename.hpp"
#include "lsp-dds/dds_support.hpp"

namespace lspdds {
namespace {

// Blanks around lf are ignored and PRTF matches in any case, but dspf and icff give no kind only
// when no blanks surround them: "dspf " falls back to Physical, as the unknown type sql and an
// empty type do.
TEST(DdsFileKind, TheSourceTypeNamesTheKind) {
  struct Case {
    const char* type;
    std::optional<dds::FileKind> kind;
  };
  const Case cases[] = {
      {"pf", dds::FileKind::Physical},  {"", dds::FileKind::Physical},       {"  ", dds::FileKind::Physical},
      {"lf", dds::FileKind::Logical},   {" lf ", dds::FileKind::Logical},    {"prtf", dds::FileKind::Printer},
      {"PRTF", dds::FileKind::Printer}, {"sql", dds::FileKind::Physical},    {"dspf", std::nullopt},
      {"DSPF", std::nullopt},           {"icff", std::nullopt},              {"dspf ", dds::FileKind::Physical},
      {" icff", dds::FileKind::Physical},
  };
  for (const Case& c : cases) EXPECT_EQ(file_kind_of(c.type), c.kind) << '"' << c.type << '"';
}

TEST(DdsKeywords, OneHundredAndFiveDistinctKeywordsInTheirOrder) {
  auto words = dds_keywords();
  // ASSERT stops here on a wrong count, so front and back below are not called on an empty list.
  ASSERT_EQ(words.size(), 105u);
  EXPECT_EQ(words.front().label, "ABSVAL");
  EXPECT_EQ(words.back().label, "ZONE");
  // A count of 105 would still pass with one keyword listed twice and another lost; the set makes
  // a duplicate show up as a smaller size.
  std::set<std::string_view> distinct;
  for (const auto& w : words) {
    distinct.insert(w.label);
    EXPECT_EQ(w.kind, lsp::WordKind::Keyword);
  }
  EXPECT_EQ(distinct.size(), 105u);
}

TEST(DdsFolding, ARecordFormatFoldsToItsLastNonBlankLine) {
  struct Case {
    std::string text;
    // Zero-based line numbers of the record formats. They are handed in, not searched for in the
    // text, so the third case has lines but no ranges.
    std::vector<std::uint64_t> formats;
    std::vector<lsp::FoldingRange> ranges;
  };
  const Case cases[] = {
      // Three blank lines before the next format: the first stops at its field.
      {"R1\nF1\n\n  \n\t\nR2\nF2\n", {0, 5}, {{0, 1}, {5, 6}}},
      // The last format is the last non-blank line: no range.
      {"R1\nF1\nR2\n\n", {0, 2}, {{0, 1}}},
      {"F1\nF2\n", {}, {}},
      {"", {0}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(folding_ranges(c.formats, lsp::build_line_index(c.text)), c.ranges) << c.text;
}

// Builds an edit over the first occurrence of name at or after from, with its new text still
// empty. The name must occur, since the result of find is used unchecked. Columns count from 1 and
// the end is exclusive; the line is 1 even for a match further down.
lsp::RenameEdit edit_at(std::string_view text, std::string_view name, std::size_t from = 0) {
  std::size_t at = text.find(name, from);
  // The search starts one character before the name, so a name at the very start of a line finds
  // the newline just ahead of it and gets column 1.
  std::size_t line_start = text.rfind('\n', at == 0 ? 0 : at - 1);
  line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
  auto column = static_cast<std::uint32_t>(at - line_start + 1);
  return lsp::RenameEdit{lsp::Span{at, at + name.size(), 1, column, 1, static_cast<std::uint32_t>(column + name.size())},
                         ""};
}

TEST(DdsRename, ANameInPositions19To28KeepsTheColumnsAfterIt) {
  const std::string text = "     A            AB         5S 0\n"
                           "     A            ABCDEFGH   5S 0\n";
  struct Case {
    std::string name, new_name, new_text;
    // Shorter names are padded and longer ones swallow blanks: X over ABCDEFGH becomes X and seven
    // blanks, while ABCDEFGHIJ over AB replaces AB and the eight blanks after it. Either way 5S
    // stays in its column.
    std::uint64_t new_length; // bytes the edit replaces
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"AB", "XY", "XY", 2, std::nullopt},
      {"ABCDEFGH", "X", "X       ", 8, std::nullopt},
      {"AB", "ABCDEFGHIJ", "ABCDEFGHIJ", 10, std::nullopt},
      {"ABCDEFGH", "ABCDEFGHIJ", "ABCDEFGHIJ", 10, std::nullopt},
      {"AB", "ABCDEFGHIJK", "", 0, "ABCDEFGHIJK does not fit in positions 19-28"},
  };
  for (const Case& c : cases) {
    // The added blank makes the search match a whole name, not the head of a longer one; the next
    // two lines take it out of the span again.
    std::vector<lsp::RenameEdit> edits{edit_at(text, c.name + " ")};
    edits[0].span.end -= 1;
    edits[0].span.end_column -= 1;
    edits[0].new_text = c.new_name;
    auto refusal = keep_columns(text, c.new_name, edits);
    EXPECT_EQ(refusal, c.refusal) << c.new_name;
    // A refused rename has no resulting edit to compare, so the empty text and 0 of that case go
    // unread.
    if (refusal) continue;
    EXPECT_EQ(edits[0].new_text, c.new_text) << c.new_name;
    EXPECT_EQ(edits[0].span.end - edits[0].span.start, c.new_length) << c.new_name;
  }
}

TEST(DdsRename, KeywordEditsMayNotPushTextPastPosition80) {
  // The keyword's text ends in position 80; trailing blanks after it do not count.
  const std::string text = "     A            F         R               REFFLD(OLD)                        X   \n";
  std::vector<lsp::RenameEdit> same{edit_at(text, "OLD")};
  same[0].new_text = "NEW";
  EXPECT_EQ(keep_columns(text, "NEW", same), std::nullopt);
  // A fresh edit is needed because keep_columns may rewrite the edits it is given. NEWER is two
  // characters longer than OLD and would move the X from position 80 to 82.
  std::vector<lsp::RenameEdit> longer{edit_at(text, "OLD")};
  longer[0].new_text = "NEWER";
  EXPECT_EQ(keep_columns(text, "NEWER", longer), "NEWER does not fit before position 80");
}

} // namespace
} // namespace lspdds
