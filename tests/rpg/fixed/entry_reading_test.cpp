// Reading fixed-form entries by field name: clean values, the right-alignment check of numeric
// entries and long names continued with "...".
#include "rpg/fixed/entry_reading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/annotated_source.hpp"
#include "rpg/specs/columns.hpp"

namespace {

using rpg::CompileMessage;
using rpg::Field;

// The column positions come from the program's own table for D specifications, so the records
// below must be laid out to that table. If a column range there moves, these records have to move
// with it.
const std::vector<Field>& definition() { return rpg::spec_form("D").fields; }

TEST(FieldValue, TrimsAndUpperCasesTheEntry) {
  // Counting from 1, the D stands in column 6, "count" begins in 9, "s" is in 24, "5" in 39, "p"
  // in 40 and "0" in 42. The name does not start at its field's first column, so reading it also
  // shows that leading blanks go.
  const std::string record = "     D  count          s              5p 0";
  EXPECT_EQ(rpg::field_value(definition(), record, "name"), "COUNT");
  EXPECT_EQ(rpg::field_value(definition(), record, "deftype"), "S");
  EXPECT_EQ(rpg::field_value(definition(), record, "to"), "5");
  EXPECT_EQ(rpg::field_value(definition(), record, "type"), "P");
  // The record ends in column 42, before the keyword area begins, so a field wholly past the end
  // of the line must read as empty and not fail.
  EXPECT_EQ(rpg::field_value(definition(), record, "keywords"), "");
  // Only a to z are upper-cased.
  EXPECT_EQ(rpg::field_value(definition(), "     D  \u00e9t\u00e9x", "name"), "\u00e9T\u00e9X");
  // A name the form does not have.
  EXPECT_EQ(rpg::field_value(definition(), record, "length"), "");
  // Field names are matched with their letter case: "name" is found above, "Name" is not, and an
  // unmatched name gives an empty value, not an error.
  EXPECT_EQ(rpg::field_value(definition(), record, "Name"), "");
}

// The line's text with "‸" before the entry's first character when RNF0263 is expected there.
struct AlignCase {
  // Printed when the comparison fails, since the cases share one loop and one expectation.
  const char* what;
  const char* line;
  // Passed on as the field name; the last case uses "length", which the D form lacks, to show that
  // an unknown name raises nothing.
  const char* field;
};

// An entry is reported at its own first character, not at the field's first column: "123" shifted
// left is marked before the 1. Blank entries and entries starting with * raise nothing wherever
// they stand. A line that stops inside the field counts as if blanks followed, so a short "12" is
// still reported, and a tab in the last column does not count as part of the entry.
TEST(CheckRightAligned, ReportsEntriesThatDoNotEndInTheFieldsLastColumn) {
  // Definition "to" is columns 33-39, "decimals" 41-42, "from" 26-32.
  for (const AlignCase& c : std::vector<AlignCase>{
           {"right-aligned", "     D  count          s              5  0", "to"},
           {"one column too far left", "     D  count          s             \u20385", "to"},
           {"left-shifted by several", "     D  count          s        \u2038123", "to"},
           {"blank entry", "     D  count          s", "to"},
           {"blank entry, line ends inside", "     D  count          s           ", "to"},
           {"line ends inside the entry", "     D  count          s         \u203812", "to"},
           {"special entry placed left", "     D  count          s        *LOVAL", "to"},
           {"special entry after blanks", "     D  count          s         *ZERO", "to"},
           {"entry at the field's first column", "     D  count          s        \u20381  ", "to"},
           {"decimals one column left", "     D  count          s              5 \u20380", "decimals"},
           {"two-byte characters before the entry", "     D  \u00e9t\u00e9           s         \u20381", "to"},
           {"right-aligned after two-byte characters", "     D  \u00e9t\u00e9           s               5", "to"},
           {"right-aligned entry holding a two-byte character", "     D  count          s             \u00e95", "to"},
           {"tab in the field's last column", "     D  count          s             \u20385\t", "to"},
           {"unknown field", "     D  count          s        1", "length"},
       }) {
    // The marker has to be taken out before the check runs, because it would otherwise push the
    // entry one column to the right.
    lsptest::AnnotatedSource source = lsptest::annotate(c.line);
    std::vector<CompileMessage> messages{{{}, "RNF0000", 1, 1, 0}}; // appended to, never replaced
    // The 12 is the line number handed in, and the expected message below must carry the same one.
    rpg::check_right_aligned(messages, definition(), source.text, 12, c.field);
    std::vector<CompileMessage> expected{{{}, "RNF0000", 1, 1, 0}};
    // Without a marker in the case only the message put there beforehand may remain, which is how
    // the accepted entries are tested.
    if (!source.points.empty()) {
      // The marker's place is a byte offset, while messages give 1-based columns. The text before
      // it is therefore counted in columns and 1 is added. Each é takes two bytes but one column,
      // so using the byte offset would put the case with two of them two columns too far right.
      auto column = static_cast<std::uint16_t>(rpg::column_count(source.text.substr(0, source.point())) + 1);
      expected.push_back(CompileMessage{{}, "RNF0263", 12, column, 20});
    }
    EXPECT_EQ(messages, expected) << c.what;
  }
}

// Message columns are 16-bit, so 65535 is the highest they can hold. A column above that must come
// out as 0 and not wrap round: 70001 would otherwise turn into 4465.
TEST(CheckRightAligned, ColumnBeyondTheMessageRangeIsZero) {
  // A made-up field, because a column this high is needed to pass the 16-bit limit.
  std::vector<Field> far{{"len", 70000, 70004, ""}};
  // With 70000 blanks in front, "12" fills columns 70001 and 70002. The field runs to 70004, so
  // the entry is not right-aligned and a message is due.
  std::string line(70000, ' ');
  line += "12";
  std::vector<CompileMessage> messages;
  rpg::check_right_aligned(messages, far, line, 3, "len");
  EXPECT_EQ(messages, (std::vector<CompileMessage>{{{}, "RNF0263", 3, 0, 20}}));
}

TEST(CollectLongName, JoinsPiecesUpToTheMainLine) {
  struct Case {
    const char* what;
    // The views point at string literals, which live for the whole run, so the cases may be copied
    // freely.
    std::vector<std::string_view> lines;
    // The name, then the index of the main line within the lines, which equals the number of
    // pieces before it, then the column where the name begins. Cases without a piece leave the
    // column at its default.
    rpg::LongName expected;
  };
  // In the two-piece case "very..." and "longName..." lose their full stops and are joined with
  // "Here", giving "verylongNameHere" with the main line at index 2. The last line can never be a
  // piece, since no main line would follow, so its full stops stay: "first..." and "second..."
  // give "firstsecond...". A line of just "..." adds nothing to the name but still counts as a
  // piece.
  for (const Case& c : std::vector<Case>{
           {"one line", {"     D  count          s             5p 0"}, {"count", 0}},
           {"a piece, then the main line",
            {"     D  customerAccount...", "     D  Number         s             7p 0"},
            {"customerAccountNumber", 1, 9}},
           {"two pieces", {"     D  very...", "     D  longName...", "     D  Here           s"}, {"verylongNameHere", 2, 9}},
           {"every trailing ... goes", {"     D  part......", "     D  two"}, {"parttwo", 1, 9}},
           {"a piece on the last line is the main line, taken as written",
            {"     D  longName..."},
            {"longName...", 0}},
           {"the last of several pieces is the main line",
            {"     D  first...", "     D  second..."},
            {"firstsecond...", 1, 9}},
           {"a blank inside is no piece", {"     D  two words...", "     D  next"}, {"two words...", 0}},
           {"too short to be a piece", {"     D  ..", "     D  next"}, {"..", 0}},
           {"exactly three full stops is a piece", {"     D  ...", "     D  next"}, {"next", 1, 9}},
           {"no lines", {}, {"", 0}},
           {"a piece from column 7", {"     DcustomerAccount...", "     D                 s"}, {"customerAccount", 1, 7}},
       }) {
    // The name keeps its letter case; the main line gives its columns 7-21, trimmed; a name begun
    // by a piece is written from the piece's first column.
    EXPECT_EQ(rpg::collect_long_name(c.lines), c.expected) << c.what;
  }
}

} // namespace
