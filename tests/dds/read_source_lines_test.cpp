// Source records as specifications: which records open a line, the columns each line reads,
// and how keyword-only records continue it.
#include <gtest/gtest.h>

#include "dds_fixture.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::M;
using fixture::Q;
using fixture::read_text;
using fixture::record_spec;
using fixture::Spec;
using fixture::W;

// Exercises the step that turns fixed-column source records into lines, keywords and messages.
// Records are composed by column with the fixture helpers and read as text, then the outcome is
// compared by value. Record indexes count from zero and tie a line, a keyword or a message to the
// record it came from. Messages are collected in an output argument, so the table loops make a
// fresh collection for each case; otherwise one case's reports would show up in the next.
std::vector<SourceLine> read(std::initializer_list<std::string> lines, Messages& messages) {
  return read_text(lines, messages);
}

// The keyword texts of one line as names with their records.
std::vector<std::pair<std::string, std::size_t>> keyword_places(const SourceLine& line) {
  std::vector<std::pair<std::string, std::size_t>> out;
  // Pairs each keyword with its record so that one comparison checks names, origins and order
  // together.
  for (const auto& k : line.keywords) out.emplace_back(k.name, k.record);
  return out;
}

// Calls the reader directly with no records: no file-level line may be made up, and nothing is
// reported.
TEST(ReadSourceLines, EmptyRecordListGivesNothing) {
  Messages messages;
  EXPECT_TRUE(read_source_lines({}, messages).empty());
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, BlankAndCommentRecordsAreSkipped) {
  Messages messages;
  // The second record has an R in position 17 and a name in 19, so it would open a record format
  // if the asterisk in position 7 did not take precedence over the other columns.
  auto lines = read({std::string(80, ' '), Spec{}.at(6, "A").at(7, "*").at(17, "R").at(19, "NOTAFORMAT"),
                     record_spec("CUSTREC")},
                    messages);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "CUSTREC");
  // Skipped records still count: the format stands third, so its index is 2 and its sequence 300.
  EXPECT_EQ(lines[0].record, 2u);
  EXPECT_EQ(lines[0].sequence, 300u);
  EXPECT_TRUE(messages.empty());
}

// Five digits fill only the sequence positions. Unlike a wholly blank record, which gives no line,
// this one yields a keywords-only line with an empty keyword list.
TEST(ReadSourceLines, SequenceNumberAloneOpensAnEmptyKeywordLine) {
  Messages messages;
  auto lines = read({"00100"}, messages);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].keywords_only);
  EXPECT_TRUE(lines[0].keywords.empty());
  EXPECT_EQ(lines[0].name_type, NameType::None);
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, KeywordRecordsAtTheHeadFormOneFileLevelLine) {
  Messages messages;
  auto lines = read({Spec{}.at(6, "A").kw("UNIQUE"), Spec{}.at(6, "A").kw("REF(CUSTREF)"), record_spec("R1")},
                    messages);
  // The two keyword records fold into one line, and R1 opens the second. The folded line carries
  // the index and sequence of its first record, while each keyword keeps the index of its own,
  // here 0 and 1.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].keywords_only);
  EXPECT_EQ(lines[0].record, 0u);
  EXPECT_EQ(lines[0].sequence, 100u);
  EXPECT_EQ(keyword_places(lines[0]), (std::vector<std::pair<std::string, std::size_t>>{{"UNIQUE", 0}, {"REF", 1}}));
  EXPECT_FALSE(lines[1].keywords_only);
  EXPECT_EQ(lines[1].name_type, NameType::Record);
}

TEST(ReadSourceLines, CommentBetweenFieldAndItsKeywordRecordsKeepsThemAttached) {
  Messages messages;
  auto lines = read({record_spec("R1"), field_spec("F1", "5", "A").kw("TEXT('one')"), "     A*  a comment",
                     Spec{}.at(6, "A").kw("COLHDG('Head')")},
                    messages);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(keyword_places(lines[1]), (std::vector<std::pair<std::string, std::size_t>>{{"TEXT", 1}, {"COLHDG", 3}}));
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, ColumnsOfASpecification) {
  Messages messages;
  auto lines = read({Spec{}.at(6, "A").at(8, "N01 02").at(17, " ").at(19, "cust_name").at(29, "R").at(32, "+12")
                         .at(35, "P").at(37, "2").at(38, "B").at(39, "Loc 1").kw("TEXT('x')")},
                    messages);
  ASSERT_EQ(lines.size(), 1u);
  const SourceLine& l = lines[0];
  // The conditioning field is wider than this text. The blank between the two indicators stays and
  // the unused columns after them are not part of the value.
  EXPECT_EQ(l.conditioning, "N01 02");
  EXPECT_EQ(l.name, "CUST_NAME");
  EXPECT_TRUE(l.reference);
  // A leading plus is accepted in the length and leaves no trace in the value: +12 reads as 12.
  EXPECT_EQ(l.length, 12u);
  EXPECT_EQ(l.data_type, U'P');
  EXPECT_EQ(l.decimals, 2u);
  EXPECT_EQ(l.usage, U'B');
  EXPECT_EQ(l.location, "Loc 1");
  EXPECT_EQ(l.name_type, NameType::None);
  // The line has keywords too, but its other columns are filled, so it is a specification and not
  // a keyword-only record.
  EXPECT_FALSE(l.keywords_only);
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, NameTypes) {
  const std::pair<const char*, NameType> cases[] = {
      {"R", NameType::Record}, {"K", NameType::Key},  {"J", NameType::Join}, {"S", NameType::Select},
      {"O", NameType::Omit},   {"H", NameType::Help}, {" ", NameType::None},
  };
  // The blank letter gives None, the same value a refused letter leaves behind. Only the absence
  // of a message tells the two apart, which is why it is checked for every letter.
  for (auto [letter, type] : cases) {
    Messages messages;
    auto lines = read({Spec{}.at(6, "A").at(17, letter).at(19, "X")}, messages);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name_type, type) << letter;
    EXPECT_TRUE(messages.empty()) << letter;
  }
}

// Serves two tables. In the column table the text is a single record; in the lexer table it is a
// whole source of several joined records.
struct ColumnCase {
  const char* label;
  std::string line;
  Messages expected;
};

TEST(ReadSourceLines, MessagesOfTheColumns) {
  // Position 6 is compared without upper-casing, so a small a is refused although small letters in
  // a name are accepted. A length may have blanks around it and a leading plus, but a blank
  // between digits, a minus or a sign without digits makes it non-numeric. The last case shows
  // that one bad column does not stop the check of those after it.
  const ColumnCase cases[] = {
      {"a in position 6", Spec{}.at(6, "a").at(19, "X"), {M(0, "DDS0101", "Position 6 must be blank or A; found a")}},
      {"A in position 6", Spec{}.at(6, "A").at(19, "X"), {}},
      {"blank position 6", Spec{}.at(19, "X"), {}},
      // Position 7 "*" makes a comment whatever positions 1-6 hold.
      {"a comment with * in positions 6 and 7", Spec{}.at(6, "**  Compile options:"), {}},
      {"a comment of asterisks from position 1", Spec{}.at(1, "*****************************"), {}},
      {"a comment with a sequence number", Spec{}.at(1, "0010 A*"), {}},
      {"a comment with X in position 6", Spec{}.at(6, "X* note").at(19, "X"), {}},
      {"X in position 6 of a specification", Spec{}.at(6, "X").at(19, "X"),
       {M(0, "DDS0101", "Position 6 must be blank or A; found X")}},
      {"* in position 6 of a specification", Spec{}.at(6, "* note").at(19, "X"),
       {M(0, "DDS0101", "Position 6 must be blank or A; found *")}},
      {"name type Q", Spec{}.at(17, "Q").at(19, "X"),
       {M(0, "DDS0107", "Name type Q in position 17 is not valid; use R, K, J, S, O or blank")}},
      {"position 29 X", Spec{}.at(19, "X").at(29, "X"), {M(0, "DDS0109", "Position 29 must be blank or R; found X")}},
      {"length +12", field_spec("X", "+12"), {}},
      {"length with blanks around", Spec{}.at(19, "X").at(30, " 12 "), {}},
      {"length with a blank between its digits", Spec{}.at(19, "X").at(30, "1 2"),
       {M(0, "DDS0105", "Length 1 2 in positions 30-34 is not numeric")}},
      {"length -1", field_spec("X", "-1"), {M(0, "DDS0105", "Length -1 in positions 30-34 is not numeric")}},
      {"length + alone", field_spec("X", "+"), {M(0, "DDS0105", "Length + in positions 30-34 is not numeric")}},
      {"decimal positions x", field_spec("X", "5", "P", "x"),
       {M(0, "DDS0106", "Decimal positions x in positions 36-37 are not numeric")}},
      {"every column wrong, in column order",
       Spec{}.at(17, "Q").at(19, "X").at(29, "Y").at(30, "ab").at(36, "-"),
       {M(0, "DDS0107", "Name type Q in position 17 is not valid; use R, K, J, S, O or blank"),
        M(0, "DDS0109", "Position 29 must be blank or R; found Y"),
        M(0, "DDS0105", "Length ab in positions 30-34 is not numeric"),
        M(0, "DDS0106", "Decimal positions - in positions 36-37 are not numeric")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    auto lines = read({c.line}, messages);
    // The whole collection is compared, so a surplus message or a changed order fails as well as a
    // wrong text.
    EXPECT_EQ(messages, c.expected) << c.label;
  }
}

TEST(ReadSourceLines, RefusedColumnsAreLeftEmpty) {
  Messages messages;
  // A bad position 6 drops the record altogether, while the other bad columns only lose their own
  // value and the line survives.
  auto lines = read({Spec{}.at(6, "a").at(19, "GONE"), Spec{}.at(17, "Q").at(19, "X").at(29, "Y").at(30, "-1").at(36, "z")},
                    messages);
  ASSERT_EQ(lines.size(), 1u); // position 6 skipped the first record
  EXPECT_EQ(lines[0].name_type, NameType::None);
  EXPECT_FALSE(lines[0].reference);
  // Refused values look exactly like blank columns, so code that reads the line later can learn of
  // the refusal only from the messages.
  EXPECT_FALSE(lines[0].length);
  EXPECT_FALSE(lines[0].decimals);
}

TEST(ReadSourceLines, NameIsUpperCasedButConditioningAndLocationKeepTheirCase) {
  Messages messages;
  auto lines = read({Spec{}.at(8, "n01").at(19, "custno").at(39, "abc")}, messages);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "CUSTNO");
  EXPECT_EQ(lines[0].conditioning, "n01");
  EXPECT_EQ(lines[0].location, "abc");
}

// Continuation lines: the keyword text that the lexer sees, through the parameters it reads.
TEST(ReadSourceLines, PlusJoinsWithoutTheContinuationsLeadingBlanks) {
  Messages messages;
  // The sign and the five blanks that open the next record both drop out inside the open quote, so
  // Cust and omer meet as Customer.
  auto lines = read({field_spec("F1", "5").kw("TEXT('Cust+"), Spec{}.at(6, "A").kw("     omer')")}, messages);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].keywords.size(), 1u);
  EXPECT_EQ(lines[0].keywords[0].params, (std::vector<KeywordParam>{Q("Customer")}));
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, MinusJoinsKeepingTheContinuationsLeadingBlanks) {
  Messages messages;
  auto lines = read({field_spec("F1", "5").kw("TEXT('Cust-"), Spec{}.at(6, "A").kw("  omer')")}, messages);
  // With a minus the sign goes but the two blanks stay, giving Cust, two blanks and omer.
  ASSERT_EQ(lines[0].keywords[0].params, (std::vector<KeywordParam>{Q("Cust  omer")}));
}

TEST(ReadSourceLines, RecordsWithoutContinuationAreSeparateKeywords) {
  Messages messages;
  auto lines = read({field_spec("F1", "5").kw("TEXT('A')"), Spec{}.at(6, "A").kw("ALWNULL")}, messages);
  ASSERT_EQ(lines[0].keywords.size(), 2u);
  EXPECT_EQ(lines[0].keywords[1].name, "ALWNULL");
  // The second keyword joins the field's line but keeps the index of its own record, 1.
  EXPECT_EQ(lines[0].keywords[1].record, 1u);
}

TEST(ReadSourceLines, DanglingContinuationSign) {
  Messages messages;
  auto lines = read({record_spec("R1"), field_spec("F1", "5").kw("TEXT('A') +"), record_spec("R2")}, messages);
  // R2 is a new specification and cannot continue the text. The message goes to record 1, which
  // holds the sign, and not to the record that failed to continue it.
  EXPECT_EQ(messages, (Messages{M(1, "DDS0103", "Line ends with a continuation sign but no continuation line follows")}));
  ASSERT_EQ(lines[1].keywords.size(), 1u); // the lexer sees the text without the sign
  EXPECT_EQ(lines[1].keywords[0].name, "TEXT");
}

TEST(ReadSourceLines, DanglingSignAtTheLastRecordOfTheSource) {
  Messages messages;
  // The sign stands on the keyword record, so index 1 is expected and not the 0 of the field it
  // belongs to. The end of the source counts as a missing continuation, for a minus as for a plus.
  read({field_spec("F1", "5").kw("TEXT('A')"), Spec{}.at(6, "A").kw("ALWNULL -")}, messages);
  EXPECT_EQ(messages, (Messages{M(1, "DDS0103", "Line ends with a continuation sign but no continuation line follows")}));
}

TEST(ReadSourceLines, BlankKeywordRecordDoesNotCancelAContinuation) {
  Messages messages;
  // The middle record holds only a sequence number. The pending plus waits past it and joins the
  // third record, whose leading blanks are dropped: ab and cd give abcd.
  auto lines = read({field_spec("F1", "5").kw("TEXT('ab+"), "00200", Spec{}.at(6, "A").kw("  cd')")}, messages);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].keywords[0].params, (std::vector<KeywordParam>{Q("abcd")}));
  EXPECT_TRUE(messages.empty());
}

TEST(ReadSourceLines, KeywordAreaEndsAtColumn80) {
  Messages messages;
  // The keyword area is positions 45-80: 36 characters.
  auto lines = read({field_spec("F1", "5").kw("TEXT('" + std::string(28, 'x') + "')")}, messages);
  // The opening part takes 6 characters, the text 28 and the closing part 2, which makes 36. The
  // right parenthesis therefore stands exactly in column 80, and losing that column would leave
  // the keyword unclosed.
  ASSERT_EQ(lines[0].keywords.size(), 1u);
  EXPECT_EQ(lines[0].keywords[0].params[0].text, std::string(28, 'x'));
}

// Lexer messages land on the record that holds their character, also on continuation records.
TEST(ReadSourceLines, LexerMessagesLandOnTheRecordOfTheirCharacter) {
  using fixture::join_lines;
  // The expected index follows the character at fault, not the start of the keyword. In the last
  // case X stands on record 0 and its apostrophe on record 1, and the message goes to 1 while
  // showing the joined literal. The empty record in the fourth case still counts, which puts *NONE
  // on record 2.
  const ColumnCase cases[] = {
      {"unclosed quote opened on the second record",
       join_lines({field_spec("F1", "5").kw("ALWNULL"), Spec{}.at(6, "A").kw("TEXT('abc +"), Spec{}.at(6, "A").kw("def")}),
       {M(1, "DDS0202", "Keyword TEXT: quoted string is not closed")}},
      {"a character glued to ) on the continuation record",
       join_lines({field_spec("F1", "5").kw("TEXT('a'+"), Spec{}.at(6, "A").kw(")X")}),
       {M(1, "DDS0204", "Unexpected X after keyword TEXT; a blank must follow")}},
      {"missing ) reported at the last character's record",
       join_lines({field_spec("F1", "5").kw("VALUES('A' +"), Spec{}.at(6, "A").kw("'B'")}),
       {M(1, "DDS0203", "Keyword VALUES: right parenthesis missing")}},
      {"no keyword on the third record",
       join_lines({field_spec("F1", "5").kw("TEXT('a')"), "", Spec{}.at(6, "A").kw("*NONE")}),
       {M(2, "DDS0201", "Keyword expected; found *")}},
      {"bad hexadecimal literal whose apostrophe opens on the second record",
       join_lines({field_spec("F1", "5").kw("CCSID(X+"), Spec{}.at(6, "A").kw("'0G')")}),
       {M(1, "DDS0211", "Hexadecimal literal X'0G' is not valid")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    // Passes the joined source as one text, so the indexes expected above depend on how it is
    // split back into records.
    fixture::read_text(c.line, messages);
    EXPECT_EQ(messages, c.expected) << c.label;
  }
}

} // namespace
} // namespace dds
