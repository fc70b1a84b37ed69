// The compiler listing, byte for byte: whole listings of physical, logical and printer sources
// as the compile entry writes them, and the single lines of the layout on hand-made models.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dds/entry/dds_compile.hpp"
#include "dds/listing/listing_text.hpp"
#include "dds/listing/logical_listing.hpp"
#include "dds/listing/write_listing.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::join_lines;
using fixture::M;
using fixture::name;
using fixture::record_spec;
using fixture::Spec;

std::string listing_of(const std::string& text, FileKind kind, const FileResolver* resolver = nullptr) {
  return dds_compile(text, lsp::At::member("LIB", "QDDSSRC", "MBR"), CompileOptions{kind, resolver, true}).listing;
}

// The lines of a listing, so that a difference shows as the lines that differ.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A text that ends in a line feed gets no extra empty line at its end, while two line feeds in a
  // row give an empty line between. Text after the last line feed is kept as a line; start then
  // passes the size and the loop ends.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void expect_listing(const std::string& got, const std::string& want) {
  // lines_of gives the same result with or without the final line feed, so this check alone would
  // miss its absence.
  EXPECT_EQ(lines_of(got), lines_of(want));
  EXPECT_EQ(got, want); // line ends and the final line feed too
}

// gtest builds a new object for each test, so a file that one test adds to the resolver is not
// there for the next.
class Listing : public testing::Test {
protected:
  Listing() {
    // Reference file for the physical and join tests. CUSTNO, packed 7,0, and NAME, character 30,
    // get their attributes in the listings from here, not from the source text under test.
    resolver.add_source(name("MYLIB"), name("CUSTREF"),
                        {record_spec("REFREC"), field_spec("CUSTNO", "7", "P", "0"), field_spec("NAME", "30", "A")});
  }
  fixture::FixtureResolver resolver;
};

TEST_F(Listing, PhysicalFileWithAReferencedFieldAndMessages) {
  // The CUSTNO line has only R in position 29, so its length and type come from the file that REF
  // names. The BORN line leaves its length blank and still gets 8 with *MDY. BLINK is an unknown
  // keyword, yet the ODD field stays in the format; the message and severity 20 are its only
  // effect.
  std::string text = join_lines({Spec{}.at(6, "A").kw("REF(MYLIB/CUSTREF)"),
                                 Spec(record_spec("CUSTREC")).kw("TEXT('Customer''s record')"),
                                 Spec(field_spec("CUSTNO")).at(29, "R"),
                                 Spec(field_spec("BALANCE", "9", "P", "2")).kw("DFT(0) EDTCDE(J)"),
                                 Spec(field_spec("BORN", "", "L")).kw("DATFMT(*MDY) DATSEP('-')"),
                                 Spec(field_spec("ODD", "3")).kw("BLINK"),
                                 Spec{}.at(6, "A").at(17, "K").at(19, "CUSTNO")});
  // The line marked * shows what the reference supplied, under the source line it belongs to.
  // Offsets add up the storage bytes: packed 7 takes 4, packed 9 takes 5, the date 8 and ODD 3,
  // giving offsets 0, 4, 9 and 17 and a length of 20. The BLINK message appears twice, under its
  // line and in the table at the end.
  expect_listing(listing_of(text, FileKind::Physical, &resolver), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Physical file (PF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00       A                                      REF(MYLIB/CUSTREF)
    2.00       A          R CUSTREC                   TEXT('Customer''s record')
    3.00       A            CUSTNO    R
       *       A            CUSTNO         7P 0       REFFLD(CUSTNO MYLIB/CUSTREF)
    4.00       A            BALANCE        9P 2       DFT(0) EDTCDE(J)
    5.00       A            BORN            L         DATFMT(*MDY) DATSEP('-')
    6.00       A            ODD            3          BLINK
      **  DDS0209 20  Keyword BLINK is not known
    7.00       A          K CUSTNO

  Record format CUSTREC    Customer's record
  Field       Type  Length  Dec  Bytes  Offset  Attributes
  CUSTNO      P          7    0      4       0
  BALANCE     P          9    2      5       4  DFT(0) EDTCDE(J)
  BORN        L          8           8       9  DATFMT(*MDY) DATSEP('-')
  ODD         A          3           3      17
  Record length 20; 4 field(s)
  Key fields
  Seq  Field       Type  Bytes  Sequence
    1  CUSTNO      P         4  Ascending, signed
  Access path: duplicates allowed; key length 4

  Messages
  ID       Sev       Seq  Text
  DDS0209  20       6.00  Keyword BLINK is not known
  1 message(s); compilation ended with severity 20.
)");
}

TEST_F(Listing, PhysicalFileWithoutMessages) {
  // A file-level keyword reaches the access path line: LIFO stands between the duplicates rule and
  // the key length. A zoned field takes one byte a digit, hence 5 bytes for ID where packed 5
  // would take 3.
  std::string text = join_lines({Spec{}.at(6, "A").kw("LIFO"), record_spec("R1"), field_spec("ID", "5", "S", "0"),
                                 Spec{}.at(6, "A").at(17, "K").at(19, "ID")});
  expect_listing(listing_of(text, FileKind::Physical), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Physical file (PF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00       A                                      LIFO
    2.00       A          R R1
    3.00       A            ID             5S 0
    4.00       A          K ID

  Record format R1
  Field       Type  Length  Dec  Bytes  Offset  Attributes
  ID          S          5    0      5       0
  Record length 5; 1 field(s)
  Key fields
  Seq  Field       Type  Bytes  Sequence
    1  ID          S         5  Ascending, signed
  Access path: duplicates allowed; LIFO; key length 5

  No messages.
  0 message(s); compilation ended with severity 00.
)");
}

TEST_F(Listing, PhysicalFileWithoutRecordFormat) {
  expect_listing(listing_of("\n", FileKind::Physical), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Physical file (PF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00

  Messages
  ID       Sev       Seq  Text
  DDS1001  30             No record format specification (R in position 17) in the source
  1 message(s); compilation ended with severity 30.
)");
}

TEST_F(Listing, LogicalFileWithJoinFieldSourcesAndSelectOmit) {
  // Added before the compilation, which asks the resolver for both files of JFILE. CUSTNO stands
  // in ORDERS and in CUSTREF, so the field that renames it needs JREF; the other names the fields
  // use occur in one file each.
  resolver.add_source(name("MYLIB"), name("ORDERS"),
                      {record_spec("ORDREC"), field_spec("ORDNO", "7", "P", "0"), field_spec("CUSTNO", "7", "P", "0"),
                       field_spec("STATUS", "1", "A"), field_spec("NOTE", "20", "A")});
  // Lines without a letter in position 17 take their meaning from what stands before them: JFLD
  // continues the join line, and ORDNO RANGE(1 99) after the S line adds an AND condition to it.
  // The O line then opens a specification of its own.
  std::string join = join_lines({Spec{}.at(6, "A").kw("JDFTVAL DYNSLT"),
                                 Spec(record_spec("JOINREC")).kw("JFILE(MYLIB/ORDERS MYLIB/CUSTREF)"),
                                 Spec{}.at(6, "A").at(17, "J").kw("JOIN(1 2) JDUPSEQ(NAME *DESCEND)"),
                                 Spec{}.at(6, "A").kw("JFLD(CUSTNO CUSTNO)"),
                                 field_spec("ORDNO"),
                                 Spec(field_spec("CUST")).kw("RENAME(CUSTNO) JREF(1)"),
                                 Spec(field_spec("PART", "5")).kw("SST(NOTE 3 5)"),
                                 field_spec("NAME"),
                                 field_spec("STATUS"),
                                 field_spec("NOTE"),
                                 Spec(field_spec("BOTH")).kw("CONCAT(STATUS NOTE)"),
                                 Spec{}.at(6, "A").at(17, "K").at(19, "ORDNO"),
                                 Spec{}.at(6, "A").at(17, "S").at(19, "STATUS").kw("COMP(EQ 'A')"),
                                 Spec{}.at(6, "A").at(19, "ORDNO").kw("RANGE(1 99)"),
                                 Spec{}.at(6, "A").at(17, "O").at(19, "NOTE").kw("VALUES('It''s' X'C1')")});
  // BOTH is 21 long, 1 for STATUS and 20 for NOTE. Its offset sums the bytes before it, 4 + 4 + 5
  // + 30 + 1 + 20 = 64, and its own 21 make the record length 85. The join lines count files from
  // 1, and apostrophes in the conditions are doubled again for display.
  expect_listing(listing_of(join, FileKind::Logical, &resolver), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Logical file (LF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00       A                                      JDFTVAL DYNSLT
    2.00       A          R JOINREC                   JFILE(MYLIB/ORDERS MYLIB/CUSTREF)
    3.00       A          J                           JOIN(1 2) JDUPSEQ(NAME *DESCEND)
    4.00       A                                      JFLD(CUSTNO CUSTNO)
    5.00       A            ORDNO
    6.00       A            CUST                      RENAME(CUSTNO) JREF(1)
    7.00       A            PART           5          SST(NOTE 3 5)
    8.00       A            NAME
    9.00       A            STATUS
   10.00       A            NOTE
   11.00       A            BOTH                      CONCAT(STATUS NOTE)
   12.00       A          K ORDNO
   13.00       A          S STATUS                    COMP(EQ 'A')
   14.00       A            ORDNO                     RANGE(1 99)
   15.00       A          O NOTE                      VALUES('It''s' X'C1')

  Select/omit at read time (DYNSLT)
  Default values for unmatched join records (JDFTVAL)

  Record format JOINREC
  Join of 1 MYLIB/ORDERS (ORDREC), 2 MYLIB/CUSTREF (REFREC)
  Join 1 to 2 on CUSTNO = CUSTNO; duplicates by NAME descending
  CUST renames CUSTNO of file 1
  PART = SST(NOTE 3 5) of file 1
  BOTH = CONCAT(STATUS NOTE) of file 1
  Select STATUS COMP(EQ 'A') AND ORDNO RANGE(1 99)
  Omit NOTE VALUES('It''s' X'C1')
  Field       Type  Length  Dec  Bytes  Offset  Attributes
  ORDNO       P          7    0      4       0
  CUST        P          7    0      4       4
  PART        A          5           5       8
  NAME        A         30          30      13
  STATUS      A          1           1      43
  NOTE        A         20          20      44
  BOTH        A         21          21      64
  Record length 85; 7 field(s)
  Key fields
  Seq  Field       Type  Bytes  Sequence
    1  ORDNO       P         4  Ascending, signed
  Access path: duplicates allowed; key length 4

  No messages.
  0 message(s); compilation ended with severity 00.
)");
}

TEST_F(Listing, PrinterFile) {
  // TITLE at 500 passes the printer limit of 378, which gives a message of severity 10. The third
  // line has no field name: its constant 'Page' is placed by +2 and followed by a keyword. The
  // expected listing goes from the source lines straight to the messages, without a format
  // section.
  std::string text = join_lines({Spec(record_spec("HEADER")).kw("SKIPB(3)"),
                                 Spec(field_spec("TITLE", "500")).at(41, "1").at(44, "5"),
                                 Spec{}.at(6, "A").at(42, "+2").kw("'Page' PAGNBR")});
  expect_listing(listing_of(text, FileKind::Printer), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Printer file (PRTF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00       A          R HEADER                    SKIPB(3)
    2.00       A            TITLE        500      1  5
      **  DDS5010 10  Field TITLE: length 500 exceeds the printer maximum of 378
    3.00       A                                   +2 'Page' PAGNBR

  Messages
  ID       Sev       Seq  Text
  DDS5010  10       2.00  Field TITLE: length 500 exceeds the printer maximum of 378
  1 message(s); compilation ended with severity 10.
)");
}

// Records numbered and dated as given, each from its text.
std::vector<SourceRecord> records_of(std::initializer_list<std::tuple<std::string, std::uint32_t, std::uint32_t>> specs) {
  std::vector<SourceRecord> out;
  for (const auto& [text, sequence, date] : specs) {
    Messages ignored;
    // Only the first record of each text is used. If a text gives no record, a default one stands
    // in for it, so that the sequence and date can still be listed.
    auto made = text_to_records(text, ignored);
    SourceRecord r = made.empty() ? SourceRecord{} : made[0];
    r.sequence = sequence;
    r.date = date;
    out.push_back(r);
  }
  return out;
}

TEST(ListingLayout, SourceLinesDatesAndMessagesWithoutAModel) {
  // Sequence numbers are in hundredths: 12345 prints as 123.45. A date of 0 prints as nothing, and
  // 5 is filled to 000005.
  auto records = records_of({{"     A          R R1", 100, 251224}, {"", 200, 0}, {"     A* note", 12345, 5}});
  // The first argument of M is the zero-based index of a record, so 1 points to the blank record
  // numbered 2.00. Index 9 has no record; like the message without an index, it is left out of the
  // source lines and has a blank Seq in the table. The table keeps the order given here, and the
  // closing severity is the highest one, 30.
  Messages messages = {M(1, "DDS0101", "First on the blank record", 1), M(std::nullopt, "DDS1001", "About the source", 3),
                       M(1, "DDS0102", "Second on the blank record"), M(9, "DDS0103", "Past the last record")};
  expect_listing(write_listing(records, nullptr, messages, ListingHeader{}, kPrinterFileType), R"(Orvex DDS compiler
  Type . . . . . . . . . . . :  Printer file (PRTF)

  SEQNBR  ....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8  DATE
    1.00       A          R R1  251224
    2.00
      **  DDS0101 10  First on the blank record
      **  DDS0102 20  Second on the blank record
  123.45       A* note  000005

  Messages
  ID       Sev       Seq  Text
  DDS0101  10       2.00  First on the blank record
  DDS1001  30             About the source
  DDS0102  20       2.00  Second on the blank record
  DDS0103  20             Past the last record
  4 message(s); compilation ended with severity 30.
)");
}

TEST(ListingLayout, HeaderLinesWhenTheCallerGivesThem) {
  // With these members filled, the File and Source lines come before Type, which moves from index
  // 1 to index 3. An empty header leaves both lines out, and format_lines below counts on that.
  ListingHeader header{"MYLIB/CUSTPF", "MYLIB/QDDSSRC CUSTPF", "12/31/26"};
  std::string got = write_listing({}, nullptr, {}, header, kPhysicalFileType);
  // The title has 18 characters, so with 82 blanks the date begins in column 101.
  EXPECT_EQ(lines_of(got).at(0), std::string("Orvex DDS compiler") + std::string(82, ' ') + "12/31/26");
  EXPECT_EQ(lines_of(got).at(1), "  File . . . . . . . . . . . :  MYLIB/CUSTPF");
  EXPECT_EQ(lines_of(got).at(2), "  Source . . . . . . . . . . :  MYLIB/QDDSSRC CUSTPF");
  EXPECT_EQ(lines_of(got).at(3), "  Type . . . . . . . . . . . :  Physical file (PF)");
}

// Storage length is worked out last, since it depends on members set before it. Code that changes
// var_length or double_precision afterwards has to call storage_length_of again, as ALL, V and D
// do below. The offset is not set here, which is why the expected lines show 0 in that column.
FieldDef def(std::string_view n, DataType type, std::uint32_t length, std::uint8_t decimals = 0) {
  FieldDef f;
  f.name = name(n);
  f.type = type;
  f.length = length;
  f.decimals = decimals;
  f.storage_length = storage_length_of(f);
  return f;
}

// The lines of the format section that a model of one format writes.
std::vector<std::string> format_lines(const RecordFormat& format, std::string access_path = "arrival sequence") {
  ListingModel model;
  // The model only points to the format, so the caller's object has to live until write_listing
  // returns.
  model.formats.push_back(FormatListing{{}, std::move(access_path), &format});
  auto all = lines_of(write_listing({}, &model, {}, ListingHeader{}, kPhysicalFileType));
  // The header (4 lines) and the empty line after the source, then the format up to its empty line.
  auto first = all.begin() + 5;
  // The range stops before the empty line that closes the section, so index 0 is the Record format
  // line, index 1 the column headings and index 2 the first field.
  return {first, std::find(first, all.end(), "")};
}

TEST(ListingLayout, FieldLinesAndTheirAttributes) {
  struct Case {
    const char* label;
    FieldDef field;
    std::string line;
  };
  FieldDef text = def("NOTE", DataType::A, 20);
  text.text = "It's";
  text.alias = "LONG_NOTE";
  FieldDef iso = def("ISODATE", DataType::L, 10);
  iso.date_format = DateFormat::ISO;
  // The separator is set although *ISO is not to show one; without it the test could not tell a
  // hidden separator from a missing one. U gets ':' to the same effect.
  iso.date_separator = '-';
  FieldDef mdy = def("MDYDATE", DataType::L, 8);
  mdy.date_format = DateFormat::MDY;
  mdy.date_separator = '-';
  FieldDef hms = def("T", DataType::T, 8);
  hms.time_format = TimeFormat::HMS;
  hms.time_separator = '.';
  FieldDef usa = def("U", DataType::T, 8);
  usa.time_format = TimeFormat::USA;
  usa.time_separator = ':';
  FieldDef all = def("ALL", DataType::A, 10);
  // ALL carries several attributes together, so their order on the line is checked. VARLEN adds 2
  // bytes, so the storage length must be taken again: 10 becomes 12. The text of the edit word is
  // not listed, just EDTWRD, while the apostrophe in the default value is doubled.
  all.allows_null = true;
  all.var_length = Variable{5};
  all.storage_length = storage_length_of(all);
  all.ccsid = 37;
  all.default_value = DefaultQuoted{"a'b"};
  all.edit_word = "  0";
  FieldDef var = def("V", DataType::A, 10);
  var.var_length = Variable{};
  var.storage_length = storage_length_of(var);
  var.default_value = DefaultNull{};
  FieldDef hex = def("H", DataType::H, 2);
  hex.default_value = DefaultHex{{0xC1, 0x0F}};
  FieldDef amount = def("AMOUNT", DataType::P, 9, 2);
  // The default number is kept as text, so its plus sign and trailing zero reach the listing
  // unchanged.
  amount.default_value = DefaultNumber{"+1.50"};
  amount.edit_code = EditCode{'J', "*CR"};
  FieldDef zoned = def("Z", DataType::S, 5);
  zoned.edit_code = EditCode{'Z', std::nullopt};
  FieldDef dbl = def("D", DataType::F, 17);
  // Single precision takes 4 bytes and double 8, so the storage length that def computed no longer
  // holds.
  dbl.double_precision = true;
  dbl.storage_length = storage_length_of(dbl);
  // A zoned field writes out 0 decimal positions where a character field leaves the column blank:
  // compare Z with C. The length column holds six digits, so the seven of 1234567 push the rest of
  // that line one column to the right.
  std::vector<Case> cases = {
      {"text doubled and alias", text, "  NOTE        A         20          20       0  ALIAS(LONG_NOTE) TEXT('It''s')"},
      {"a character field shows no decimal positions", def("C", DataType::A, 3), "  C           A          3           3       0"},
      {"a zoned field with 0 decimal positions shows 0", zoned, "  Z           S          5    0      5       0  EDTCDE(Z)"},
      {"a float without FLTPCN", def("F", DataType::F, 9, 2), "  F           F          9    2      4       0  FLTPCN(*SINGLE)"},
      {"a double float", dbl, "  D           F         17    0      8       0  FLTPCN(*DOUBLE)"},
      {"*ISO never shows DATSEP", iso, "  ISODATE     L         10          10       0  DATFMT(*ISO)"},
      {"*MDY shows its separator", mdy, "  MDYDATE     L          8           8       0  DATFMT(*MDY) DATSEP('-')"},
      {"*HMS shows its separator", hms, "  T           T          8           8       0  TIMFMT(*HMS) TIMSEP('.')"},
      {"*USA does not", usa, "  U           T          8           8       0  TIMFMT(*USA)"},
      {"every attribute in order", all, "  ALL         A         10          12       0  ALWNULL VARLEN(5) CCSID(37) DFT('a''b') EDTWRD"},
      {"VARLEN without length and DFT(*NULL)", var, "  V           A         10          12       0  VARLEN DFT(*NULL)"},
      {"a hexadecimal default", hex, "  H           H          2           2       0  DFT(X'C10F')"},
      {"a number default and an edit code with its option", amount,
       "  AMOUNT      P          9    2      5       0  DFT(+1.50) EDTCDE(J *CR)"},
      {"a name of ten characters", def("ABCDEFGHIJ", DataType::A, 1), "  ABCDEFGHIJ  A          1           1       0"},
      {"a length of seven digits pushes the line right", def("BIG", DataType::Q, 1234567),
       "  BIG         Q     1234567          32       0"},
  };
  for (const Case& c : cases) {
    RecordFormat format;
    format.name = name("R1");
    format.fields = {c.field};
    auto lines = format_lines(format);
    ASSERT_GE(lines.size(), 3u) << c.label;
    EXPECT_EQ(lines[2], c.line) << c.label;
  }
}

TEST(ListingLayout, KeyFieldsAndAccessPath) {
  RecordFormat format;
  format.name = name("R1");
  format.text = "Keys";
  format.fields = {def("P", DataType::P, 7), def("TS", DataType::Z, 0), def("B", DataType::B, 9)};
  // Set by hand; with 4 bytes for P and 4 for B it makes 34, the figure that the key length and
  // record_length both show.
  format.fields[1].storage_length = 26;
  // The first member of a key is the index into fields, and Type and Bytes in the key table belong
  // to that field. The last two members are descending and no ALTSEQ, which B alone sets.
  format.keys = {KeyField{0, 0, name("P"), KeySort::Signed, false, false},
                 KeyField{1, 0, name("TS"), KeySort::Unsigned, false, false},
                 KeyField{2, 0, name("B"), KeySort::Absval, true, true}};
  format.record_length = 34;
  // The parts come in a fixed order: uniqueness, arrival order, ALTSEQ table, key length. A
  // LibraryList in place of a library name prints as *LIBL.
  std::string path = describe_access_path(format, UniqueNulls::ExcNull, ArrivalOrder::Lifo, FileRef{{}, LibraryList{}, name("SEQTBL")});
  EXPECT_EQ(path, "UNIQUE (*EXCNULL); LIFO; ALTSEQ(*LIBL/SEQTBL); key length 34");
  EXPECT_EQ(format_lines(format, path), (std::vector<std::string>{
                                            "  Record format R1    Keys",
                                            "  Field       Type  Length  Dec  Bytes  Offset  Attributes",
                                            "  P           P          7    0      4       0",
                                            "  TS          Z          0          26       0",
                                            "  B           B          9    0      4       0",
                                            "  Record length 34; 3 field(s)",
                                            "  Key fields",
                                            "  Seq  Field       Type  Bytes  Sequence",
                                            "    1  P           P         4  Ascending, signed",
                                            "    2  TS          Z        26  Ascending, unsigned",
                                            "    3  B           B         4  Descending, absval, no ALTSEQ",
                                            "  Access path: UNIQUE (*EXCNULL); LIFO; ALTSEQ(*LIBL/SEQTBL); key length 34",
                                        }));
  format.keys.clear();
  // Without keys the UNIQUE rule passed here has no effect: the text is the arrival sequence
  // alone.
  EXPECT_EQ(describe_access_path(format, UniqueNulls::IncNull, std::nullopt, std::nullopt), "arrival sequence");
  auto lines = format_lines(format, "arrival sequence");
  EXPECT_EQ(lines.back(), "  Access path: arrival sequence");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Key fields"), 0);
}

TEST(ListingLayout, ReferenceLines) {
  struct Case {
    const char* label;
    FieldDef field;
    std::string line;
  };
  FieldDef packed = def("CUSTNO", DataType::P, 7);
  // Neither REFREC here nor FMT in the third case appears in the REFFLD text, which has just the
  // field and the file.
  packed.reference = FieldReference{FileRef{{}, name("MYLIB"), name("CUSTREF")}, name("CUSTNO"), name("REFREC")};
  FieldDef here = def("COPY", DataType::A, 12);
  here.reference = FieldReference{std::nullopt, name("ORIGINAL"), std::nullopt};
  FieldDef longer = def("X", DataType::S, 5, 2);
  // The keyword area runs from position 45 to 80, 36 characters. The whole text REFFLD(FIELDNAME1
  // LIBRARY10/FILENAME10) has 39, so the last three are cut.
  longer.reference = FieldReference{FileRef{name("FMT"), name("LIBRARY10"), name("FILENAME10")}, name("FIELDNAME1"), std::nullopt};
  std::vector<Case> cases = {
      {"a packed field from a file", packed, "       *       A            CUSTNO         7P 0       REFFLD(CUSTNO MYLIB/CUSTREF)"},
      {"a field of this source, no decimal positions", here, "       *       A            CUSTNO        12A         REFFLD(ORIGINAL *SRC)"},
      {"cut after position 80", longer, "       *       A            CUSTNO         5S 2       REFFLD(FIELDNAME1 LIBRARY10/FILENAME"},
  };
  // The three cases share this one source record. The field name on the * line is taken from it,
  // so CUSTNO appears even where the field is named COPY or X; length, type and decimals come from
  // the field.
  auto records = records_of({{"     A            CUSTNO    R               TEXT('x')", 100, 0}});
  for (const Case& c : cases) {
    RecordFormat format;
    format.name = name("R1");
    format.fields = {c.field};
    ListingModel model;
    model.formats.push_back(FormatListing{{}, "arrival sequence", &format});
    auto lines = lines_of(write_listing(records, &model, {}, ListingHeader{}, kPhysicalFileType));
    // Index 5 is the line after the only source line: title, type, an empty line and the column
    // ruler come first, then the record at index 4.
    EXPECT_EQ(lines.at(5), c.line) << c.label;
  }
}

TEST(ListingText, ApostrophesAndConditionValues) {
  EXPECT_EQ(double_apostrophes("It's 'x'"), "It''s ''x''");
  EXPECT_EQ(double_apostrophes(""), "");
  EXPECT_EQ(condition_value_display(ConditionValue{ParamKind::Word, "*NULL", {}}), "*NULL");
  EXPECT_EQ(condition_value_display(ConditionValue{ParamKind::Quoted, "It's", {}}), "'It''s'");
  EXPECT_EQ(condition_value_display(ConditionValue{ParamKind::Hex, "", {0xC1, 0x0A}}), "X'C10A'");
}

TEST_F(Listing, WithoutTheListingTheCompilationIsTheSame) {
  resolver.add_source(name("MYLIB"), name("ORDERS"), {record_spec("ORDREC"), field_spec("ORDNO", "7", "P", "0")});
  // One source for each kind of file. The physical one takes CUSTNO from CUSTREF, the logical one
  // is based on ORDERS and the printer one has a field of 500, so the comparison covers resolved
  // references and messages too.
  const std::vector<std::pair<std::string, FileKind>> sources = {
      {join_lines({Spec{}.at(6, "A").kw("REF(MYLIB/CUSTREF)"), record_spec("R1"), Spec(field_spec("CUSTNO")).at(29, "R")}),
       FileKind::Physical},
      {join_lines({Spec(record_spec("ORDREC")).kw("PFILE(MYLIB/ORDERS)"), Spec{}.at(6, "A").at(17, "K").at(19, "ORDNO")}),
       FileKind::Logical},
      {join_lines({record_spec("R1"), Spec(field_spec("X", "500")).at(44, "1")}), FileKind::Printer},
  };
  for (const auto& [text, kind] : sources) {
    auto at = lsp::At::member("LIB", "QDDSSRC", "MBR");
    Compilation with = dds_compile(text, at, CompileOptions{kind, &resolver, true});
    Compilation without = dds_compile(text, at, CompileOptions{kind, &resolver, false});
    EXPECT_FALSE(with.listing.empty());
    EXPECT_TRUE(without.listing.empty());
    with.listing.clear();
    EXPECT_EQ(with.lines, without.lines);
    EXPECT_EQ(with.file, without.file);
    EXPECT_EQ(with.declarations, without.declarations);
    EXPECT_EQ(with.references, without.references);
    EXPECT_EQ(with.messages, without.messages);
  }
}

} // namespace
} // namespace dds
