// Text to source records: one record per text line, columns 1 to 80 through CCSID 37.
#include <gtest/gtest.h>

#include <string>

#include "ccsid/ccsid.hpp"
#include "dds_fixture.hpp"

namespace dds {
namespace {

using fixture::M;

std::string decoded(const SourceRecord& r) { return ccsid::ccsid_decode(r.data); }

// The text followed by blanks up to 80 characters.
std::string padded(std::string s) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so é counts once
  // although it takes two bytes: "ééX" has 3 characters and gets 77 blanks. The text may have at
  // most 80 characters, because the subtraction below is unsigned and would wrap to a huge count.
  std::size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return s + std::string(80 - chars, ' ');
}

struct LineCase {
  const char* label;
  std::string text;
  std::vector<std::string> records; // decoded, before padding to 80
};

// An empty list expects no record at all, while "" inside a list expects one record of 80 blanks.
// A final line feed ends the last line and starts no further one.
TEST(TextRecords, LinesBecomeRecords) {
  const LineCase cases[] = {
      {"empty text", "", {}},
      {"CR LF between lines", "A  one\r\nA  two", {"A  one", "A  two"}},
      {"LF with a final LF", "A  one\nA  two\n", {"A  one", "A  two"}},
      {"an empty line in the middle", "x\n\ny\n", {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    Messages messages;
    auto records = text_to_records(c.text, messages);
    // This has to stop the test, since the loop below uses an index into the actual records to
    // read c.records.
    ASSERT_EQ(records.size(), c.records.size()) << c.label;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(decoded(records[i]), padded(c.records[i])) << c.label;
      // Sequence numbers go up in steps of 100 from 100, so the second record has 200.
      EXPECT_EQ(records[i].sequence, (i + 1) * 100) << c.label;
      EXPECT_EQ(records[i].date, 0u) << c.label;
    }
  }
}

TEST(TextRecords, LoneCarriageReturnKeepsItsOwnByte) {
  // A carriage return not before a line feed is a character of the line; CCSID 37 has one.
  Messages messages;
  auto records = text_to_records("ab\rcd\n", messages);
  // Index 2 is column 3, where the carriage return stands after a and b. The raw byte is compared,
  // which shows that it was encoded and not turned into a blank.
  EXPECT_EQ(records[0].data[2], *ccsid::ccsid_byte_for(U'\r'));
  EXPECT_TRUE(messages.empty());
}

struct MessageCase {
  const char* label;
  std::string text;
  Messages expected;
};

TEST(TextRecords, MessagesOfTheColumns) {
  const std::string eighty(80, 'X');
  // The first argument of M is the line, counted from zero. The case with two long lines expects 0
  // and 2 because the short line "A" between them counts as well. Columns count from one: in the
  // asterisk case the asterisk stands in column 8, one too far to make a comment, so the euro sign
  // in column 11 is reported.
  const MessageCase cases[] = {
      {"a tab in column 3", "A \tB\n", {M(0, "DDS0111", "Tab character in column 3 replaced by a blank; align columns with blanks", 1)}},
      {"the euro sign in a keyword's text on the second line",
       "     A          R REC\n     A                                      TEXT('5 \u20ac')\n",
       {M(1, "DDS0110", "Character \u20ac in column 53 has no CP037 encoding; replaced by a blank", 1)}},
      // The compiler reads nothing of a comment line: its characters and tabs are not checked.
      {"the euro sign, a tab and other text in a comment", "     A*  costs 5 \u20ac, na\u00efve \u2014\tcaf\u00e9\n", {}},
      {"an asterisk elsewhere than column 7 makes no comment", "     A *  \u20ac\n",
       {M(0, "DDS0110", "Character \u20ac in column 11 has no CP037 encoding; replaced by a blank", 1)}},
      {"a tab and a character without encoding on one line, in column order",
       "\u20ac\t\n",
       {M(0, "DDS0110", "Character \u20ac in column 1 has no CP037 encoding; replaced by a blank", 1),
        M(0, "DDS0111", "Tab character in column 2 replaced by a blank; align columns with blanks", 1)}},
      {"a line of 100 characters whose last 20 are not all blank",
       eighty + std::string(19, ' ') + "Y\n",
       {M(0, "DDS0118", "Text after column 80 is ignored", 1)}},
      {"text past column 80 on two lines gives one warning per line",
       eighty + "TEXT('X')\nA\n" + eighty + "ab cd\n",
       {M(0, "DDS0118", "Text after column 80 is ignored", 1), M(2, "DDS0118", "Text after column 80 is ignored", 1)}},
      {"a line padded with blanks past column 80 gives nothing", eighty + std::string(40, ' ') + "\n", {}},
      {"a tab or CR past column 80 is white space", eighty + " \t \r\n", {}},
      {"a tab past column 80 gives no DDS0111", eighty + "\tZ\n", {M(0, "DDS0118", "Text after column 80 is ignored", 1)}},
      {"a character without encoding past column 80 gives only DDS0118",
       eighty + "\u20ac\n",
       {M(0, "DDS0118", "Text after column 80 is ignored", 1)}},
  };
  for (const auto& c : cases) {
    Messages messages;
    text_to_records(c.text, messages);
    // Whole lists are compared, so a surplus message or a different order fails too.
    EXPECT_EQ(messages, c.expected) << c.label;
  }
}

TEST(TextRecords, TextPastColumn80LeavesTheRecordUnchanged) {
  // The line has 85 characters. B falls in column 80, the last one kept, and C to G are dropped.
  // Without a final line feed the text still gives one record.
  const std::string line = std::string(79, 'A') + "BCDEFG";
  Messages messages;
  auto records = text_to_records(line, messages);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(decoded(records[0]), std::string(79, 'A') + "B");
}

TEST(TextRecords, UnencodableAndTabColumnsStayBlank) {
  Messages messages;
  // The euro sign and the tab each leave exactly one blank, so b stays in column 4. A tab is not
  // widened to a tab stop.
  auto records = text_to_records("a\u20ac\tb", messages);
  EXPECT_EQ(decoded(records[0]), padded("a  b"));
}

TEST(TextRecords, ColumnsCountCharactersNotBytes) {
  // é takes two bytes in UTF-8 and one column.
  Messages messages;
  // The text is five bytes long but fills three columns, so X must land in column 3.
  auto records = text_to_records("\u00e9\u00e9X", messages);
  EXPECT_EQ(decoded(records[0]), padded("\u00e9\u00e9X"));
}

TEST(TextRecords, IllFormedUtf8IsReplacedLikeAnyCharacterWithoutEncoding) {
  Messages messages;
  // The literal is split because a hex escape takes in all hex digits that follow, and B is one.
  // The byte FF never occurs in UTF-8; it is read as U+FFFD, which then goes the way of the euro
  // sign: a blank and DDS0110.
  auto records = text_to_records(std::string("A\xff" "B"), messages);
  EXPECT_EQ(decoded(records[0]), padded("A B"));
  EXPECT_EQ(messages, (Messages{M(0, "DDS0110", "Character \ufffd in column 2 has no CP037 encoding; replaced by a blank", 1)}));
}

TEST(TextRecords, SequenceNumbersStopAtTheLargestThatFits) {
  // 42949673 lines would be needed to reach the cap; the rule is checked on the last index
  // that fits and the first that does not, without building that many records.
  Messages messages;
  std::string text(3, '\n');
  auto records = text_to_records(text, messages);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].sequence, 300u);
  // The number is (index + 1) * 100. Index 42949671 gives 4294967200, which still fits 32 bits;
  // the next would give 4294967300, so it is held at 4294967295.
  EXPECT_EQ(sequence_for_line(42949671), 4294967200u);
  EXPECT_EQ(sequence_for_line(42949672), 4294967295u);
}

} // namespace
} // namespace dds
