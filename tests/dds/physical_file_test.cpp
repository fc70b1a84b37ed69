// The physical-file compiler on source fixtures: the messages in order and the compiled record
// format with its fields, offsets, keys and file-level keywords.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dds/compile/physical_file.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::M;
using fixture::name;
using fixture::record_spec;
using fixture::Spec;

// Spec places text by source position: A in 6, the specification type in 17 and the name from 19.
// A spec can be extended further before it becomes a line, as the cases do with kw and at.
Spec key_spec(std::string_view n) { return Spec{}.at(6, "A").at(17, "K").at(19, n); }
// Leaves position 17 and the name blank. Placed ahead of the first R line, its keywords apply to
// the file level.
Spec file_kw(std::string_view k) { return Spec{}.at(6, "A").kw(k); }

// Result of one compilation. The file is empty when an error was reported; a warning alone leaves
// it in place.
struct Compiled {
  std::optional<DdsFile> file;
  Messages messages;
};

// Runs the two steps of a compilation, splitting text into records and compiling them, with one
// shared message list so that messages of both steps are seen in order.
Compiled compile(std::initializer_list<std::string> lines, const FileResolver* resolver = nullptr) {
  Compiled out;
  auto records = text_to_records(fixture::join_lines(lines), out.messages);
  // A null resolver is replaced by the built-in one, which finds no file, so sources without
  // references need no setup.
  out.file = compile_physical_file(records, resolver_or_builtin(resolver), out.messages).file;
  return out;
}

// Indexes the table by the enum's value, so the letters must stay in the order of KeySort; a new
// enumerator without a letter would read past the end.
const char* sort_letter(KeySort s) {
  static const char* kLetters[] = {"S", "U", "A", "Z", "D"};
  return kLetters[static_cast<int>(s)];
}

// A record format in one line: NAME[FIELD TYPE LEN,DEC @OFFSET/STORAGE ...] LENGTH keys[INDEX
// SORT desc? noalt?] — enough to compare whole formats in a table.
std::string summary(const RecordFormat& f) {
  std::string out = name_text(f.name) + "[";
  for (std::size_t i = 0; i < f.fields.size(); ++i) {
    const FieldDef& d = f.fields[i];
    // A field such as P7,0@4/4 reads as type, length and decimals, then its offset in the record
    // and the bytes it occupies. Each offset is the sum of the storage before it.
    out += fmt::format("{}{} {}{},{}@{}/{}", i ? " " : "", name_text(d.name), data_type_letter(d.type), d.length,
                       int(d.decimals), d.offset, d.storage_length);
  }
  out += fmt::format("] {} keys[", f.record_length);
  for (std::size_t i = 0; i < f.keys.size(); ++i) {
    const KeyField& k = f.keys[i];
    // The key shows the index of its field in the format, not the name, so "1 D noalt" is a digit
    // sort on the second field without the alternative sequence.
    out += fmt::format("{}{} {}{}{}", i ? " " : "", k.field, sort_letter(k.sort), k.descending ? " desc" : "", k.no_altseq ? " noalt" : "");
  }
  return out + "]";
}

// Turns a missing file into a text of its own so that failing sources fit in the same table. A
// file of another kind would make std::get throw.
std::string summary(const std::optional<DdsFile>& file) {
  if (!file) return "no file";
  return summary(std::get<PhysicalFile>(file->contents).format);
}

// Returns a reference into the given file, so the optional must hold a physical file and outlive
// the use of the result.
const FileKeywords& file_keywords(const std::optional<DdsFile>& file) { return std::get<PhysicalFile>(file->contents).keywords; }

// One table row: a source and everything it must produce. Messages are compared as a complete
// ordered list, so an additional follow-up error fails the case just as a missing one does.
struct SourceCase {
  const char* label;
  std::vector<std::string> lines;
  Messages messages;
  std::string format; // summary(), or "no file"
};

// Compiles each case from scratch and reports mismatches under its label. The checks are
// non-fatal, so one failing row does not hide the rows after it.
void run(const std::vector<SourceCase>& cases, const FileResolver* resolver = nullptr) {
  for (const auto& c : cases) {
    Compiled got;
    std::string text;
    // Every line gets its own newline, so a line's index in the case is the record number that its
    // messages carry, counted from 0.
    for (const auto& l : c.lines) text += l + "\n";
    auto records = text_to_records(text, got.messages);
    got.file = compile_physical_file(records, resolver_or_builtin(resolver), got.messages).file;
    EXPECT_EQ(got.messages, c.messages) << c.label;
    EXPECT_EQ(summary(got.file), c.format) << c.label;
  }
}

// The first argument of M is that record number, or nullopt when the message belongs to no line.
// The optional last argument is the severity: the cases with 1 keep their file, and the missing
// record format uses 3.
TEST(PhysicalFile, RecordFormatsAndTheirLines) {
  // In the first case CUSTNO takes 4 bytes, so NAME starts at 4 and BORN at 34, and 34 + 10 gives
  // the record length 44. The recovery cases show what is skipped after an error: a second R line
  // drops everything up to the next R, and a nameless R line silences the whole rest. Limits are
  // tested after the lines are read, which is why the message for record 0 can follow the one for
  // record 1. A refused field does not stop the ones after it from being compiled.
  run({
      {"fields, offsets and a key",
       {record_spec("CUSTREC"), field_spec("CUSTNO", "7", "P", "0"), field_spec("NAME", "30", "A"), field_spec("BORN", "", "L"),
        key_spec("CUSTNO")},
       {},
       "CUSTREC[CUSTNO P7,0@0/4 NAME A30,0@4/30 BORN L10,0@34/10] 44 keys[0 S]"},
      {"file-level keywords only", {file_kw("UNIQUE")},
       {M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3)}, "no file"},
      {"an empty source", {}, {M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3)},
       "no file"},
      {"a second record format and everything up to the next R",
       {record_spec("R1"), field_spec("A", "1"), record_spec("R2"), field_spec("B", "1"), key_spec("B"), record_spec("R3"),
        field_spec("C", "1")},
       {M(2, "DDS1002", "A physical file has one record format; format R2 is not allowed"),
        M(5, "DDS1002", "A physical file has one record format; format R3 is not allowed")},
       "no file"},
      {"the first format's limits are still tested", {record_spec("R1"), record_spec("R2"), field_spec("B", "1")},
       {M(1, "DDS1002", "A physical file has one record format; format R2 is not allowed"),
        M(0, "DDS1031", "Record format R1 has no fields")},
       "no file"},
      {"an R line without a name, then one with",
       {record_spec(""), field_spec("A", "1"), key_spec("A"), record_spec("R1"), field_spec("B", "2")},
       {M(0, "DDS0115", "A record format specification needs a name in positions 19-28")}, "no file"},
      {"a field after a refused key", {record_spec("R1"), field_spec("A", "1"), key_spec("X"), field_spec("B", "1")},
       {M(2, "DDS1008", "Key field X is not a field of the record format"),
        M(3, "DDS1023", "Field B follows the key specifications; fields come first")},
       "no file"},
      {"a key before any record format", {key_spec("A"), record_spec("R1"), field_spec("A", "1")},
       {M(0, "DDS1022", "A key specification must follow a record format specification")}, "no file"},
      {"a field before any record format", {field_spec("A", "1"), record_spec("R1"), field_spec("A", "1")},
       {M(0, "DDS1022", "A field specification must follow a record format specification")}, "no file"},
      {"blank types: packed with decimal positions, else character",
       {record_spec("R1"), field_spec("P", "7", "", "2"), field_spec("C", "3"), field_spec("L", "", "L")}, {},
       "R1[P P7,2@0/4 C A3,0@4/3 L L10,0@7/10] 17 keys[]"},
      {"a character field without length", {record_spec("R1"), field_spec("C", "", "A"), field_spec("D", "2")},
       {M(1, "DDS1004", "Field C: length is required in positions 30-34")}, "no file"},
      {"an invalid type letter", {record_spec("R1"), field_spec("C", "2", "X"), field_spec("D", "2")},
       {M(1, "DDS0112", "Data type X in position 35 is not valid for a database file")}, "no file"},
      {"a field defined twice", {record_spec("R1"), field_spec("C", "2"), field_spec("C", "3")},
       {M(2, "DDS1003", "Field C is already defined in this record format")}, "no file"},
      {"a field line without a name", {record_spec("R1"), field_spec("", "2"), field_spec("C", "3")},
       {M(1, "DDS0116", "Field specification without a name in positions 19-28")}, "no file"},
      {"join, select, omit and help lines", {record_spec("R1"), Spec{}.at(17, "J"), Spec{}.at(17, "S").at(19, "X"),
                                             Spec{}.at(17, "O").at(19, "X"), Spec{}.at(17, "H"), field_spec("C", "1")},
       {M(1, "DDS1013", "A join specification is not allowed in a physical file"),
        M(2, "DDS1013", "A select specification is not allowed in a physical file"),
        M(3, "DDS1013", "A omit specification is not allowed in a physical file"),
        M(4, "DDS1013", "A help specification is not allowed in a physical file")},
       "no file"},
      {"positions 29-38 on the R line and the position checks",
       {Spec(record_spec("R1")).at(8, "01").at(34, "5").at(44, "1"), field_spec("C", "1")},
       {M(0, "DDS0117", "Positions 29-38 must be blank on a record format specification"),
        M(0, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1),
        M(0, "DDS0113", "Positions 39-44 must be blank in a database file")},
       "no file"},
      {"record format keywords", {Spec(record_spec("R1")).kw("TEXT('One') TEXT('Two') DYNSLT"), field_spec("C", "1")},
       {M(0, "DDS0208", "Keyword TEXT is specified more than once"),
        M(0, "DDS0207", "Keyword DYNSLT is not allowed at the record level of a physical file")},
       "no file"},
      {"a warning leaves the file", {record_spec("R1"), Spec(field_spec("C", "1")).at(8, "N01")},
       {M(1, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1)}, "R1[C A1,0@0/1] 1 keys[]"},
  });
}

// Without a sort keyword the type decides: the zoned and packed keys here sort signed (S),
// character keys unsigned (U). UNSIGNED, DIGIT and the like replace that default, and DESCEND and
// NOALTSEQ are separate flags on top of it.
TEST(PhysicalFile, Keys) {
  // The message stands at the later of two conflicting items: ABSVAL is blamed when it follows
  // SIGNED, and the second key line when a field is keyed twice. NOALTSEQ without ALTSEQ is a
  // warning of severity 1, so the flag still shows in the compiled key.
  run({
      {"sorts and flags", {file_kw("ALTSEQ(TBL)"), record_spec("R1"), field_spec("Z", "5", "S"), field_spec("C", "2"),
                           Spec(key_spec("Z")).kw("DESCEND"), Spec(key_spec("C")).kw("NOALTSEQ DIGIT")},
       {}, "R1[Z S5,0@0/5 C A2,0@5/2] 7 keys[0 S desc 1 D noalt]"},
      {"UNSIGNED on a zoned key", {record_spec("R1"), field_spec("Z", "5", "S"), Spec(key_spec("Z")).kw("UNSIGNED")}, {},
       "R1[Z S5,0@0/5] 5 keys[0 U]"},
      {"ZONE on a packed key", {record_spec("R1"), field_spec("P", "5", "P"), Spec(key_spec("P")).kw("ZONE")},
       {M(2, "DDS1010", "Keyword ZONE on key field P is not valid for type P")}, "no file"},
      {"SIGNED then ABSVAL", {record_spec("R1"), field_spec("P", "5", "P"), Spec(key_spec("P")).kw("SIGNED ABSVAL")},
       {M(2, "DDS0210", "Keyword ABSVAL cannot be used with SIGNED")}, "no file"},
      {"NOALTSEQ without ALTSEQ warns and keeps the file",
       {record_spec("R1"), field_spec("C", "5"), Spec(key_spec("C")).kw("NOALTSEQ")},
       {M(2, "DDS1029", "NOALTSEQ on key field C has no effect; the file has no ALTSEQ", 1)}, "R1[C A5,0@0/5] 5 keys[0 U noalt]"},
      {"a key twice", {record_spec("R1"), field_spec("C", "5"), key_spec("C"), key_spec("C")},
       {M(3, "DDS1009", "Key field C is specified more than once")}, "no file"},
      {"a key with columns and an unknown keyword",
       {record_spec("R1"), field_spec("C", "5"), Spec(key_spec("C")).at(34, "5").kw("BLINK TEXT('x')")},
       {M(2, "DDS0117", "Positions 29-38 must be blank on a key specification"), M(2, "DDS0209", "Keyword BLINK is not known"),
        M(2, "DDS0207", "Keyword TEXT is not allowed at the key level of a physical file")},
       "no file"},
  });
}

// A keyword refused for its parameter does not count as given. UNIQUE(*ALL) without keys therefore
// reports the bad parameter but no missing key fields, and two refused UNIQUE or CCSID keywords
// are not reported as repeated.
TEST(PhysicalFile, FileKeywords) {
  // The conflict of FIFO with UNIQUE names FIFO even though UNIQUE comes second, whereas between
  // FIFO and LIFO the later keyword is named. CCSID is tested just outside both ends of its range,
  // at 0 and 65536. A repeated valid keyword is reported once for each repetition, as with TEXT
  // and FIFO on the same line.
  run({
      {"UNIQUE without keys", {file_kw("UNIQUE"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS1011", "Keyword UNIQUE requires key fields")}, "no file"},
      {"UNIQUE(*ALL)", {file_kw("UNIQUE(*ALL)"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0206", "Keyword UNIQUE: parameter *ALL is not valid: use *INCNULL or *EXCNULL")}, "no file"},
      {"UNIQUE('X') is refused like a bad word", {file_kw("UNIQUE('X')"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0206", "Keyword UNIQUE: parameter 'X' is not valid: use *INCNULL or *EXCNULL")}, "no file"},
      {"UNIQUE(X'01') and UNIQUE((A))", {file_kw("UNIQUE(X'01')"), file_kw("UNIQUE((A))"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0206", "Keyword UNIQUE: parameter X'01' is not valid: use *INCNULL or *EXCNULL"),
        M(1, "DDS0206", "Keyword UNIQUE: parameter (A) is not valid: use *INCNULL or *EXCNULL")},
       "no file"},
      {"FIFO then LIFO", {file_kw("FIFO LIFO"), record_spec("R1"), field_spec("C", "1"), key_spec("C")},
       {M(0, "DDS0210", "Keyword LIFO cannot be used with FIFO")}, "no file"},
      {"FIFO with UNIQUE", {file_kw("FIFO UNIQUE"), record_spec("R1"), field_spec("C", "1"), key_spec("C")},
       {M(0, "DDS0210", "Keyword FIFO cannot be used with UNIQUE")}, "no file"},
      {"CCSID(0) and CCSID(65536)", {file_kw("CCSID(0) CCSID(65536)"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0206", "Keyword CCSID: parameter 0 is not valid: must be 1 to 65535"),
        M(0, "DDS0206", "Keyword CCSID: parameter 65536 is not valid: must be 1 to 65535")},
       "no file"},
      {"DYNSLT and an unknown keyword", {file_kw("DYNSLT FOO"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0207", "Keyword DYNSLT is not allowed at the file level of a physical file"), M(0, "DDS0209", "Keyword FOO is not known")},
       "no file"},
      {"repeated file keywords", {file_kw("TEXT('a') TEXT('b') FIFO FIFO"), record_spec("R1"), field_spec("C", "1"), key_spec("C")},
       {M(0, "DDS0208", "Keyword TEXT is specified more than once"), M(0, "DDS0208", "Keyword FIFO is specified more than once")},
       "no file"},
      {"REF with a bad format name", {file_kw("REF(LIB/F 'X')"), record_spec("R1"), field_spec("C", "1")},
       {M(0, "DDS0206", "Keyword REF: parameter 'X' is not valid: must be a format name")}, "no file"},
  });
}

TEST(PhysicalFile, FileKeywordValues) {
  // Keywords are spread over two lines, two on each, to show that file-level lines add up to one
  // set.
  auto got = compile({file_kw("UNIQUE(*EXCNULL) CCSID(65535)"), file_kw("TEXT('Customers') ALTSEQ(QSYS/SEQ)"),
                      record_spec("R1"), field_spec("C", "1"), key_spec("C")});
  // Fatal, because the values below are read through the file; the messages are printed to explain
  // why none was produced.
  ASSERT_TRUE(got.file) << ::testing::PrintToString(got.messages);
  const FileKeywords& k = file_keywords(got.file);
  EXPECT_EQ(k.unique, (Unique{UniqueNulls::ExcNull, 0}));
  // The highest accepted value, next to the refused 65536 in the table above.
  EXPECT_EQ(k.ccsid, 65535);
  EXPECT_EQ(k.text, "Customers");
  // The library is kept as written and there is no record format in the reference, since ALTSEQ
  // named just a library and a table.
  EXPECT_EQ(k.altseq, (FileRef{std::nullopt, name("QSYS"), name("SEQ")}));
  // Neither FIFO nor LIFO was given, so the arrival order stays unset rather than taking a default
  // value.
  EXPECT_FALSE(k.arrival);

  // The conflict is also found when the two keywords stand on different lines, and it is reported
  // at the second one, record 1.
  auto fifo_kept = compile({file_kw("FIFO"), file_kw("LIFO"), record_spec("R1"), field_spec("C", "1"), key_spec("C")});
  EXPECT_EQ(fifo_kept.messages, (Messages{M(1, "DDS0210", "Keyword LIFO cannot be used with FIFO")}));
}

TEST(PhysicalFile, RecordLimits) {
  // Builds an R line followed by n character fields. The number in each name keeps them distinct,
  // as a repeated name would raise the duplicate-field error instead of reaching the limit.
  auto fields = [](std::size_t n, std::string_view length) {
    std::vector<std::string> lines{record_spec("R1")};
    for (std::size_t i = 0; i < n; ++i) lines.push_back(field_spec(fmt::format("F{}", i), length));
    return lines;
  };
  // Holds no format text; these cases compare the messages and whether a file came out.
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    Messages messages;
  };
  // Both limits are inclusive: 8000 fields and 32766 bytes pass, one more of either fails. The
  // 8001 fields are one byte each, so their 8001 bytes stay far below the length limit and the
  // count error stands alone. Both errors are placed at the R line, record 0, not at the field
  // that crossed the limit.
  const Case cases[] = {
      {"8000 fields", fields(8000, "1"), {}},
      {"8001 fields", fields(8001, "1"), {M(0, "DDS1024", "The record format has more than 8000 fields")}},
      {"record length 32766", {record_spec("R1"), field_spec("A", "32766")}, {}},
      {"record length 32767", {record_spec("R1"), field_spec("A", "32766"), field_spec("B", "1")},
       {M(0, "DDS1018", "Record length 32767 exceeds the maximum of 32766")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    std::string text;
    for (const auto& l : c.lines) text += l + "\n";
    auto records = text_to_records(text, messages);
    auto file = compile_physical_file(records, resolver_or_builtin(nullptr), messages).file;
    EXPECT_EQ(messages, c.messages) << c.label;
    // Any message here means no file, which holds because none of these cases expects a warning.
    EXPECT_EQ(file.has_value(), c.messages.empty()) << c.label;
  }
}

// Referenced files: CUSTLIB/CUSTFILE with the format CUSTREC (CUSTNO P7,0, NAME A30, BORN L
// *MDY), compiled from its own source; BROKEN answers with an error.
class ReferencedFiles : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so a file that one test adds to the resolver is not seen
  // by the next.
  void SetUp() override {
    // DATFMT(*MDY) makes BORN 8 bytes long instead of the 10 of a date without it. The tests below
    // can thus tell an inherited field from a freshly defined one by its length.
    resolver.add_source(name("CUSTLIB"), name("CUSTFILE"),
                        {record_spec("CUSTREC"), Spec(field_spec("CUSTNO", "7", "P", "0")).kw("TEXT('Number')"),
                         field_spec("NAME", "30"), Spec(field_spec("BORN", "", "L")).kw("DATFMT(*MDY)"), key_spec("CUSTNO")});
    // A failing resolver is a different outcome from a file that does not exist: the first leads
    // to DDS3007 with this text, the second to DDS3002.
    resolver.fail(name("BROKEN"), "host is down");
  }
  fixture::FixtureResolver resolver;
};

// Follows each way to another file: REF with R in position 29, REFFLD, FORMAT and REFACCPTH. An
// unqualified CUSTFILE is found through the library list although it was added under CUSTLIB,
// while the qualified OTHER/CUSTFILE is not.
TEST_F(ReferencedFiles, Paths) {
  // Columns on the referencing line win over the inherited ones: BUYER takes 40 over NAME's 30,
  // and M becomes P9 in 5 bytes instead of P7 in 4. When the file is found but the format or field
  // in it is not, the field is dropped, so a format with no other field also reports DDS1031. When
  // the file itself is missing or its resolver fails, that second message does not appear. REF and
  // FORMAT bring in fields without keys, so FORMAT alone has just the key it specifies, NAME at
  // index 1; REFACCPTH brings in the keys.
  run({
      {"REF and R in position 29", {file_kw("REF(CUSTLIB/CUSTFILE)"), record_spec("ORDREC"), Spec(field_spec("CUSTNO")).at(29, "R"),
                                    Spec(field_spec("BORN")).at(29, "R")},
       {}, "ORDREC[CUSTNO P7,0@0/4 BORN L8,0@4/8] 12 keys[]"},
      {"REFFLD with a file and the line's columns over it",
       {record_spec("ORDREC"), Spec(field_spec("BUYER", "40")).kw("REFFLD(NAME CUSTFILE)")}, {},
       "ORDREC[BUYER A40,0@0/40] 40 keys[]"},
      {"REFFLD of a format and field", {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(CUSTREC/CUSTNO CUSTFILE)")},
       {}, "ORDREC[N P7,0@0/4] 4 keys[]"},
      {"REFFLD(FMT/X FILE) where the file lacks FMT",
       {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(NOFMT/CUSTNO CUSTFILE)")},
       {M(1, "DDS3005", "Record format NOFMT not found in *LIBL/CUSTFILE"), M(0, "DDS1031", "Record format ORDREC has no fields")}, "no file"},
      {"REFFLD of a missing field", {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(NOTHERE CUSTFILE)")},
       {M(1, "DDS3001", "Referenced field NOTHERE not found in *LIBL/CUSTFILE"), M(0, "DDS1031", "Record format ORDREC has no fields")}, "no file"},
      // A REFFLD that names no file, in a file without REF, refers to this source; R in position
      // 29 alone names no field to refer to there.
      {"REFFLD without a file or REF, of fields earlier in this source",
       {record_spec("ORDREC"), field_spec("CUSTNO", "7", "P", "0"), Spec(field_spec("N")).kw("REFFLD(CUSTNO)"),
        Spec(field_spec("M", "9")).at(29, "R").kw("REFFLD(ORDREC/N)")},
       {}, "ORDREC[CUSTNO P7,0@0/4 N P7,0@4/4 M P9,0@8/5] 13 keys[]"},
      {"REFFLD without a file or REF, of a field defined later",
       {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(CUSTNO)"), field_spec("CUSTNO", "7", "P", "0")},
       {M(1, "DDS3006", "Field N: *SRC reference to CUSTNO, which is not defined earlier in this source")}, "no file"},
      {"R in position 29 without REF or REFFLD", {record_spec("ORDREC"), Spec(field_spec("N")).at(29, "R")},
       {M(1, "DDS3003", "Field N: R in position 29 but neither REF nor REFFLD names a file"),
        M(0, "DDS1031", "Record format ORDREC has no fields")}, "no file"},
      {"REFFLD(X *SRC) with X later in the source",
       {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(X *SRC)"), field_spec("X", "3")},
       {M(1, "DDS3006", "Field N: *SRC reference to X, which is not defined earlier in this source")}, "no file"},
      {"REFFLD(X *SRC) with X earlier", {record_spec("ORDREC"), field_spec("X", "3", "S"), Spec(field_spec("N", "5")).kw("REFFLD(X *SRC)")},
       {}, "ORDREC[X S3,0@0/3 N S5,0@3/5] 8 keys[]"},
      {"a file in another library", {record_spec("ORDREC"), Spec(field_spec("N")).kw("REFFLD(CUSTNO OTHER/CUSTFILE)")},
       {M(1, "DDS3002", "Reference file OTHER/CUSTFILE not found")}, "no file"},
      {"a resolver error", {file_kw("REF(BROKEN)"), record_spec("ORDREC"), Spec(field_spec("N")).at(29, "R")},
       {M(2, "DDS3007", "Reference to *LIBL/BROKEN failed: host is down")}, "no file"},
      {"FORMAT shares the fields and compiles keys against them",
       {Spec(record_spec("CUSTREC")).kw("FORMAT(CUSTFILE)"), field_spec("EXTRA", "1"), key_spec("NAME")},
       {M(1, "DDS1027", "Field specifications are not allowed when the record format uses FORMAT")}, "no file"},
      {"FORMAT without the same-named format", {Spec(record_spec("OTHER")).kw("FORMAT(CUSTFILE)")},
       {M(0, "DDS3005", "Record format OTHER not found in *LIBL/CUSTFILE"), M(0, "DDS1031", "Record format OTHER has no fields")},
       "no file"},
      {"FORMAT alone", {Spec(record_spec("CUSTREC")).kw("FORMAT(CUSTLIB/CUSTFILE)"), key_spec("NAME")}, {},
       "CUSTREC[CUSTNO P7,0@0/4 NAME A30,0@4/30 BORN L8,0@34/8] 42 keys[1 U]"},
      {"REFACCPTH copies the keys", {file_kw("REFACCPTH(CUSTFILE)"), record_spec("ORDREC"), field_spec("CUSTNO", "7", "P", "0")}, {},
       "ORDREC[CUSTNO P7,0@0/4] 4 keys[0 S]"},
      {"a key line with REFACCPTH", {file_kw("REFACCPTH(CUSTFILE)"), record_spec("ORDREC"), field_spec("CUSTNO", "7", "P", "0"),
                                      key_spec("CUSTNO"), field_spec("MORE", "1")},
       {M(3, "DDS1028", "Key specifications are not allowed when the file uses REFACCPTH")},
       "no file"},
  }, &resolver);
}

// Checks what the one-line summary leaves out: the date attributes, the text, the record number
// and the origin stored with a referenced field.
TEST_F(ReferencedFiles, ReferencedFieldKeepsItsKeywordsAndOrigin) {
  auto got = compile({file_kw("REF(CUSTFILE CUSTREC)"), record_spec("ORDREC"), Spec(field_spec("BORN")).at(29, "R"),
                      Spec(field_spec("CUSTNO")).at(29, "R").kw("TEXT('Buyer')")},
                     &resolver);
  // Ends the test before the file is dereferenced below, showing the messages if compilation
  // failed.
  ASSERT_TRUE(got.file) << ::testing::PrintToString(got.messages);
  const auto& fields = std::get<PhysicalFile>(got.file->contents).format.fields;
  // Inherited from DATFMT on the referenced field; the referencing line carries no keyword.
  EXPECT_EQ(fields[0].date_format, DateFormat::MDY);
  // DATFMT(*MDY) names no separator, so the slash is the one the compiler filled in for that
  // format.
  EXPECT_EQ(fields[0].date_separator, '/');
  // The record is that of the referencing line in this source, index 2, and not 3, where BORN
  // stands in the source of CUSTFILE.
  EXPECT_EQ(fields[0].record, 2u);
  // The origin keeps the library list as it was written rather than the library where the file was
  // found. The record format is held beside the file reference, whose own format stays empty.
  EXPECT_EQ(fields[0].reference, (FieldReference{FileRef{std::nullopt, LibraryList{}, name("CUSTFILE")}, name("BORN"), name("CUSTREC")}));
  // TEXT on the referencing line replaces the inherited 'Number'.
  EXPECT_EQ(fields[1].text, "Buyer");
}

// An inherited length passes through the same range check as one written on the line. Type Z
// allows 26 to 26, so 19 is refused although storage_bytes can size it.
TEST_F(ReferencedFiles, TimestampOf19FromAReferenceIsRefused) {
  // The format is assembled by hand and added as a finished file, because compiling a source with
  // this length would be refused by the same check before the reference could be tested.
  RecordFormat format;
  format.name = name("TSREC");
  FieldDef stamp;
  stamp.name = name("STAMP");
  stamp.type = DataType::Z;
  stamp.length = 19;
  format.fields = {stamp};
  resolver.add(name("LIB"), name("STAMPS"), DdsFile{PhysicalFile{format}});
  auto got = compile({record_spec("R1"), Spec(field_spec("STAMP")).kw("REFFLD(STAMP STAMPS)"), field_spec("OK", "1")}, &resolver);
  // The error stands at the referencing line, record 1, and names the local field. The valid field
  // OK after it adds no message.
  EXPECT_EQ(got.messages, (Messages{M(1, "DDS1005", "Field STAMP: length 19 is not valid for type Z; allowed 26 to 26")}));
  EXPECT_FALSE(got.file);
}

// A file out of reach is reported once, at its first reference; its fields are kept by name, so
// that nothing that names them reports it again.
TEST(PhysicalFile, WithoutAResolverEveryReferencedFileIsNotFound) {
  // No resolver is passed, so the built-in one answers for each file. Fields kept by name still
  // satisfy keys, DESCEND included, and spare the format the message about having no fields.
  // Checks that need no referenced file go on: a bad type letter, an unknown keyword and, with
  // REF, a key that names none of the written fields. With FORMAT the field names cannot be known,
  // so the keys are accepted as written. Even when the missing file is the sole error, no file is
  // produced.
  run({
      {"REF", {file_kw("REF(ITEMS)"), record_spec("R1"), Spec(field_spec("ITEMNO")).at(29, "R")},
       {M(2, "DDS3002", "Reference file *LIBL/ITEMS not found")}, "no file"},
      {"REFFLD", {record_spec("R1"), Spec(field_spec("ITEMNO")).kw("REFFLD(ITEMNO MYLIB/ITEMS)")},
       {M(1, "DDS3002", "Reference file MYLIB/ITEMS not found")}, "no file"},
      {"FORMAT", {Spec(record_spec("R1")).kw("FORMAT(ITEMS)")},
       {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")}, "no file"},
      {"REF with many referenced fields, keyed on them: the file once, the keys are keys",
       {file_kw("REF(ITEMS)"), record_spec("R1"), Spec(field_spec("ITEMNO")).at(29, "R"),
        Spec(field_spec("PRICE")).at(29, "R").kw("EDTCDE(J) COLHDG('Price')"), Spec(field_spec("DESCR", "40")).at(29, "R"),
        Spec(field_spec("QTY")).kw("REFFLD(ITEMNO)"), key_spec("ITEMNO"), Spec(key_spec("PRICE")).kw("DESCEND")},
       {M(2, "DDS3002", "Reference file *LIBL/ITEMS not found")}, "no file"},
      {"the near-wrong forms keep their errors: a key naming no field, a bad type letter, a bad keyword",
       {file_kw("REF(ITEMS)"), record_spec("R1"), Spec(field_spec("ITEMNO")).at(29, "R"),
        Spec(field_spec("PRICE", "", "Q")).at(29, "R"), Spec(field_spec("QTY")).at(29, "R").kw("FOOBAR(1)"),
        key_spec("NOSUCH")},
       {M(2, "DDS3002", "Reference file *LIBL/ITEMS not found"),
        M(3, "DDS0112", "Data type Q in position 35 is not valid for a database file"),
        M(4, "DDS0209", "Keyword FOOBAR is not known"), M(5, "DDS1008", "Key field NOSUCH is not a field of the record format")},
       "no file"},
      {"FORMAT out of reach: its keys name its fields",
       {Spec(record_spec("R1")).kw("FORMAT(ITEMS)"), key_spec("ITEMNO"), key_spec("PRICE")},
       {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")}, "no file"},
      {"REFACCPTH", {file_kw("REFACCPTH(*CURLIB/ITEMS)"), record_spec("R1"), field_spec("A", "1")},
       {M(0, "DDS3002", "Reference file *CURLIB/ITEMS not found")}, "no file"},
  });
}

} // namespace
} // namespace dds
