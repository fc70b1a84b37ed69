// The logical-file compiler on source fixtures over physical files compiled from their own
// sources: messages in order and the compiled formats with fields, sources, keys, joins and
// select/omit.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dds/compile/logical_file.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::M;
using fixture::name;
using fixture::record_spec;
using fixture::Spec;

Spec key_spec(std::string_view n) { return Spec{}.at(6, "A").at(17, "K").at(19, n); }
Spec join_spec() { return Spec{}.at(6, "A").at(17, "J"); }
Spec select_spec(std::string_view n) { return Spec{}.at(6, "A").at(17, "S").at(19, n); }
Spec omit_spec(std::string_view n) { return Spec{}.at(6, "A").at(17, "O").at(19, n); }
// With position 17 blank this has the same shape as a field line. After an S or O line it is read
// as an AND condition, and that holds even when the S line was rejected.
Spec and_spec(std::string_view n) { return Spec{}.at(6, "A").at(19, n); }
// Without a name the line adds keywords to whatever is open: the file level before the first R
// line, the record format right after it.
Spec file_kw(std::string_view k) { return Spec{}.at(6, "A").kw(k); }

// FieldSource holds one of three alternatives; the last is fetched without a test, so another kind
// would throw std::bad_variant_access here rather than print a wrong text. The number at the end
// is the zero-based index of the file: CUST as the second JFILE file shows as 1.
std::string source_text(const FieldSource& s) {
  if (const auto* f = std::get_if<FromField>(&s)) return fmt::format("<{} {}>", name_text(f->field), f->file);
  if (const auto* c = std::get_if<ConcatSource>(&s)) {
    std::string parts;
    for (const auto& n : c->fields) parts += (parts.empty() ? "" : " ") + name_text(n);
    return fmt::format("<concat {} {}>", parts, c->file);
  }
  const auto& sst = std::get<SubstringSource>(s);
  return fmt::format("<sst {} {} {} {}>", name_text(sst.field), sst.start, sst.length, sst.file);
}

std::string value_text(const ConditionValue& v) {
  // Puts the quotes back so that a quoted 'A' and a bare A stay apart in a summary. Apostrophes
  // inside the value are not doubled.
  if (v.kind == ParamKind::Quoted) return "'" + v.text + "'";
  return v.text;
}

std::string condition_text(const SelectOmitCondition& c) {
  std::string out = name_text(c.field) + " ";
  if (const auto* comp = std::get_if<Comparison>(&c.test))
    return out + fmt::format("COMP({} {})", relational_operator_text(comp->op), value_text(comp->value));
  if (const auto* range = std::get_if<ValueRange>(&c.test))
    return out + fmt::format("RANGE({} {})", value_text(range->low), value_text(range->high));
  std::string values;
  for (const auto& v : std::get<ValuesList>(c.test).values) values += (values.empty() ? "" : " ") + value_text(v);
  return out + "VALUES(" + values + ")";
}

// Every format of the file in one line each.
std::string summary(const std::optional<DdsFile>& file) {
  // A compilation that returns no file differs from one whose format came out empty, which is
  // shown as V[] 0 keys[].
  if (!file) return "no file";
  std::string out;
  for (const RecordFormat& f : file->record_formats()) {
    if (!out.empty()) out += "\n";
    out += name_text(f.name) + "[";
    for (std::size_t i = 0; i < f.fields.size(); ++i) {
      const FieldDef& d = f.fields[i];
      // A field reads as name, type, length, decimals, offset and source, so AMT P5,2@27<AMT 0> is
      // packed 5,2 at byte 27, taken from AMT of the first file. The sources run parallel to the
      // fields; <?> marks a field that has none, instead of reading past the end.
      out += fmt::format("{}{} {}{},{}@{}{}", i ? " " : "", name_text(d.name), data_type_letter(d.type), d.length, int(d.decimals),
                         d.offset, i < f.sources.size() ? source_text(f.sources[i]) : "<?>");
    }
    out += fmt::format("] {} keys[", f.record_length);
    // Keys are printed as indices into the fields, so keys[2] for CUSTV is its third field,
    // REGION.
    for (std::size_t i = 0; i < f.keys.size(); ++i) out += fmt::format("{}{}", i ? " " : "", f.keys[i].field);
    out += "]";
    for (const JoinSpec& j : f.joins) {
      // Stored file numbers start at 0; adding 1 gives the numbers as JOIN(1 2) writes them.
      out += fmt::format(" join {}-{}", j.from + 1, j.to + 1);
      for (const auto& p : j.fields) out += fmt::format(" {}={}", name_text(p.from), name_text(p.to));
      if (j.dupseq) out += fmt::format(" dupseq {}{}", name_text(*j.dupseq), j.dupseq_descending ? " desc" : "");
    }
    for (const SelectOmit& so : f.select_omits) {
      out += so.select ? " S" : " O";
      if (so.all) out += " ALL";
      for (const auto& c : so.conditions) out += " [" + condition_text(c) + "]";
    }
  }
  return out;
}

// LIB/CUST (CUSTREC: CUSTNO S5, NAME A20, REGION A2, AMT P5,2), LIB/ORD (ORDREC: ORDNO S7,
// CUSTNO S5, QTY S3), LIB/ITEM (ITEMREC: ITEMNO S5, QTY S3, GNAME G4); LIB/NOFMT describes no
// record format; BROKEN answers with an error.
class LogicalFile : public ::testing::Test {
protected:
  void SetUp() override {
    // CUST takes 5 + 20 + 2 + 3 = 30 bytes. CUSTNO is in CUST and ORD, and QTY in ORD and ITEM,
    // which the tests use for fields found in two files. The key of CUST is what REFACCPTH(CUST)
    // copies.
    resolver.add_source(name("LIB"), name("CUST"),
                        {record_spec("CUSTREC"), field_spec("CUSTNO", "5", "S"), field_spec("NAME", "20"),
                         field_spec("REGION", "2"), field_spec("AMT", "5", "P", "2"), key_spec("CUSTNO")});
    resolver.add_source(name("LIB"), name("ORD"),
                        {record_spec("ORDREC"), field_spec("ORDNO", "7", "S"), field_spec("CUSTNO", "5", "S"), field_spec("QTY", "3", "S")});
    resolver.add_source(name("LIB"), name("ITEM"),
                        {record_spec("ITEMREC"), field_spec("ITEMNO", "5", "S"), field_spec("QTY", "3", "S"), field_spec("GNAME", "4", "G")});
    // The dds:: prefix is needed: inside this class plain LogicalFile names the fixture, not the
    // compiled file type.
    resolver.add(name("LIB"), name("NOFMT"), DdsFile{dds::LogicalFile{}});
    // Here the resolver answers with an error instead of not found, so the message is DDS3007 and
    // not DDS3002.
    resolver.fail(name("BROKEN"), "host is down");
  }

  struct Case {
    const char* label;
    std::vector<std::string> lines;
    Messages messages;
    std::string formats;
  };

  // Takes each case through the whole path: records from the text, source lines from the records,
  // then the compiler. With with_resolver false the compiler gets resolver_or_builtin(nullptr) in
  // place of the fixture, and the cases run that way expect their based-on files as not found.
  void run(const std::vector<Case>& cases, bool with_resolver = true) {
    for (const auto& c : cases) {
      // One list collects the messages of all three steps, so an expected list also fixes their
      // order across the steps. The first number in M counts the lines of the case from 0;
      // std::nullopt is a message about the whole source.
      Messages messages;
      std::string text;
      for (const auto& l : c.lines) text += l + "\n";
      auto records = text_to_records(text, messages);
      auto lines = read_source_lines(records, messages);
      auto file = compile_logical_file(lines, with_resolver ? static_cast<const FileResolver&>(resolver) : resolver_or_builtin(nullptr), messages);
      EXPECT_EQ(messages, c.messages) << c.label;
      EXPECT_EQ(summary(file), c.formats) << c.label;
    }
  }

  fixture::FixtureResolver resolver;
};

// What a format over CUST looks like when it has no field lines of its own: the fields of CUSTREC
// in order, at offsets 0, 5, 25 and 27. Packed 5,2 takes 3 bytes, so the record length beside it
// is 30.
const char* kCustDefaults = "CUSTNO S5,0@0<CUSTNO 0> NAME A20,0@5<NAME 0> REGION A2,0@25<REGION 0> AMT P5,2@27<AMT 0>";

// A format whose file is not found or whose lookup fails stays open, either empty or with fields
// read by name at length 0. A format over NOFMT, or with a refused JFILE, is dropped instead; when
// no format is left, DDS1001 follows and there is no file.
TEST_F(LogicalFile, RecordFormats) {
  // File names without a library are looked up through *LIBL, the form the messages show. Where
  // two keywords exclude each other the first one stays, so PFILE(CUST) JFILE(ORD CUST) compiles
  // as PFILE. A repeated or misplaced keyword is reported and the format keeps its fields.
  run({
      {"no R line", {file_kw("UNIQUE")},
       {M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3)}, "no file"},
      {"PFILE with defaults taken before the first key",
       {Spec(record_spec("CUSTV")).kw("PFILE(LIB/CUST)"), key_spec("REGION")}, {},
       std::string("CUSTV[") + kCustDefaults + "] 30 keys[2]"},
      {"a PFILE file that cannot be found: the format stays open, its field and key read by name",
       {Spec(record_spec("V")).kw("PFILE(GONE)"), field_spec("A"), key_spec("A"), Spec(record_spec("W")).kw("PFILE(CUST)"),
        key_spec("CUSTNO")},
       {M(0, "DDS3002", "Reference file *LIBL/GONE not found")},
       std::string("V[A A0,0@0<A 0>] 0 keys[0]\nW[") + kCustDefaults + "] 30 keys[0]"},
      {"a resolver error", {Spec(record_spec("V")).kw("PFILE(BROKEN)")},
       {M(0, "DDS3007", "Reference to *LIBL/BROKEN failed: host is down")}, "V[] 0 keys[]"},
      {"a file without record formats", {Spec(record_spec("V")).kw("PFILE(NOFMT)")},
       {M(0, "DDS3005", "Record format  not found in *LIBL/NOFMT"),
        M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3)},
       "no file"},
      {"PFILE then JFILE", {Spec(record_spec("V")).kw("PFILE(CUST) JFILE(ORD CUST)")},
       {M(0, "DDS0210", "Keyword JFILE cannot be used with PFILE")}, std::string("V[") + kCustDefaults + "] 30 keys[]"},
      {"JFILE with one file", {Spec(record_spec("V")).kw("JFILE(CUST)")},
       {M(0, "DDS4004", "JFILE names at least two files"), M(0, "DDS4001", "A record format of a logical file needs PFILE or JFILE"),
        M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3)},
       "no file"},
      {"a help line names the logical file", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec{}.at(6, "A").at(17, "H")},
       {M(1, "DDS1013", "A help specification is not allowed in a logical file")}, std::string("V[") + kCustDefaults + "] 30 keys[]"},
      {"record keywords", {Spec(record_spec("V")).kw("PFILE(CUST) TEXT('a') TEXT('b')"), file_kw("PFILE(CUST) UNIQUE")},
       {M(0, "DDS0208", "Keyword TEXT is specified more than once"), M(1, "DDS0208", "Keyword PFILE is specified more than once"),
        M(1, "DDS0207", "Keyword UNIQUE is not allowed at the record level of a logical file")},
       std::string("V[") + kCustDefaults + "] 30 keys[]"},
  });
}

// A field whose source is refused is left out and the fields behind it move up, so offsets count
// only what remains. An invalid usage in position 38 is reported too, but there the field stays:
// REGION and CUSTNO are still in the format of 5 + 20 + 2 + 5 = 32 bytes.
TEST_F(LogicalFile, Fields) {
  // Zoned parts keep CONCAT zoned, 5 + 3 giving S8; a packed part makes the result character over
  // storage bytes, so NAME with AMT is 20 + 3 = A23. SST(NAME 3) runs to the end of the field, 20
  // - 3 + 1 = 18, and SST(NAME 18 5) fails since it would end at 22. A graphic character takes two
  // bytes, so G2 fills 4. With two PFILE files a field has to be in both, which leaves just QTY.
  run({
      {"fields by name, RENAME and the line's columns",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), field_spec("NAME"), Spec(field_spec("NO", "7")).kw("RENAME(CUSTNO)")}, {},
       "V[NAME A20,0@0<NAME 0> NO S7,0@20<CUSTNO 0>] 27 keys[]"},
      {"with two PFILE files, a field only in the second and one only in the first",
       {Spec(record_spec("V")).kw("PFILE(ORD ITEM)"), field_spec("ITEMNO"), field_spec("ORDNO"), field_spec("QTY")},
       {M(1, "DDS4003", "Field ITEMNO is not in *LIBL/ORD"), M(2, "DDS4003", "Field ORDNO is not in *LIBL/ITEM")},
       "V[QTY S3,0@0<QTY 0>] 3 keys[]"},
      {"CONCAT of zoned fields is zoned", {Spec(record_spec("V")).kw("PFILE(ORD)"), Spec(field_spec("BOTH")).kw("CONCAT(CUSTNO QTY)")}, {},
       "V[BOTH S8,0@0<concat CUSTNO QTY 0>] 8 keys[]"},
      {"CONCAT with a packed part is character of its bytes",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("BOTH")).kw("CONCAT(NAME AMT)")}, {},
       "V[BOTH A23,0@0<concat NAME AMT 0>] 23 keys[]"},
      {"CONCAT of zoned 5 and packed 5 is character of 5 + 3",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("BOTH")).kw("CONCAT(CUSTNO AMT)")}, {},
       "V[BOTH A8,0@0<concat CUSTNO AMT 0>] 8 keys[]"},
      {"usage I on a substring and on a field; usage N outside a join and an unknown usage",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("PART")).at(38, "I").kw("SST(NAME 1 5)"),
        Spec(field_spec("NAME")).at(38, "I"), Spec(field_spec("REGION")).at(38, "N"), Spec(field_spec("CUSTNO")).at(38, "O")},
       {M(3, "DDS1007", "Field REGION: usage N is not valid in a database file; use blank or B"),
        M(4, "DDS1007", "Field CUSTNO: usage O is not valid in a database file; use blank or B")},
       "V[PART A5,0@0<sst NAME 1 5 0> NAME A20,0@5<NAME 0> REGION A2,0@25<REGION 0> CUSTNO S5,0@27<CUSTNO 0>] 32 keys[]"},
      {"SST with the rest of the field", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("PART")).kw("SST(NAME 3)")}, {},
       "V[PART A18,0@0<sst NAME 3 18 0>] 18 keys[]"},
      {"SST outside the field", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("P1")).kw("SST(NAME 0 5)"),
                                 Spec(field_spec("P2")).kw("SST(NAME 18 5)"), Spec(field_spec("P3")).kw("SST(NAME 99 1)"), field_spec("NAME")},
       {M(1, "DDS4015", "Field P1: SST positions are outside NAME, which is 20 long"),
        M(2, "DDS4015", "Field P2: SST positions are outside NAME, which is 20 long"),
        M(3, "DDS4015", "Field P3: SST positions are outside NAME, which is 20 long")},
       "V[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"SST of packed and of graphic", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("P1")).kw("SST(AMT 1 2)"), field_spec("NAME")},
       {M(1, "DDS4024", "Field P1: SST cannot use AMT of type P")}, "V[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"SST of graphic is graphic", {Spec(record_spec("V")).kw("PFILE(ITEM)"), Spec(field_spec("G")).kw("SST(GNAME 2 2)")}, {},
       "V[G G2,0@0<sst GNAME 2 2 0>] 4 keys[]"},
      {"RENAME with CONCAT", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("X")).kw("RENAME(NAME) CONCAT(NAME REGION)"), field_spec("NAME")},
       {M(1, "DDS0210", "Keyword CONCAT cannot be used with RENAME")}, "V[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"CONCAT of a date part and of a missing part",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("X")).kw("CONCAT(NAME 'R')"), field_spec("NAME")},
       {M(1, "DDS0206", "Keyword CONCAT: parameter 'R' is not valid: must be a field name")}, "V[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"a field line after a key line", {Spec(record_spec("V")).kw("PFILE(CUST)"), key_spec("CUSTNO"), field_spec("NAME")},
       {M(2, "DDS1023", "Field NAME follows the key specifications; fields come first")}, std::string("V[") + kCustDefaults + "] 30 keys[0]"},
      {"JREF in a PFILE format", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("NAME")).kw("JREF(1)")},
       {M(1, "DDS0207", "Keyword JREF is not allowed at the field level of a logical file")}, "V[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"FORMAT shares the format's fields", {Spec(record_spec("CUSTREC")).kw("PFILE(CUST) FORMAT(CUST)"), field_spec("NAME")},
       {M(1, "DDS1027", "Field specifications are not allowed when the record format uses FORMAT")},
       std::string("CUSTREC[") + kCustDefaults + "] 30 keys[]"},
  });
}

// Fields may come from either file, but keys only from the primary one. A join format without
// field lines takes the fields of the primary file alone, so the last case has 7 + 5 + 3 = 15
// bytes. A format over n files needs n - 1 join lines, and the count includes join lines that had
// errors.
TEST_F(LogicalFile, Joins) {
  // ORD is the first file and so the primary one; its fields show index 0 in the summary and those
  // of CUST index 1.
  const std::string jfile2 = Spec(record_spec("J")).kw("JFILE(ORD CUST)");
  run({
      {"a two-file join", {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO) JDUPSEQ(NAME)"), field_spec("ORDNO"),
                           Spec(field_spec("CUSTNO")).kw("JREF(1)"), field_spec("NAME"), key_spec("ORDNO")},
       {}, "J[ORDNO S7,0@0<ORDNO 0> CUSTNO S5,0@7<CUSTNO 0> NAME A20,0@12<NAME 1>] 32 keys[0] join 1-2 CUSTNO=CUSTNO dupseq NAME"},
      {"a join field of usage N and a field of usage I",
       {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO)"), field_spec("ORDNO"), Spec(field_spec("CUSTNO")).at(38, "N").kw("JREF(1)"),
        Spec(field_spec("NAME")).at(38, "I")},
       {}, "J[ORDNO S7,0@0<ORDNO 0> CUSTNO S5,0@7<CUSTNO 0> NAME A20,0@12<NAME 1>] 32 keys[] join 1-2 CUSTNO=CUSTNO"},
      {"a field in both files without JREF; JREF by name; bad JREFs",
       {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO)"), field_spec("CUSTNO"), Spec(field_spec("CUSTNO")).kw("JREF(CUST)"),
        Spec(field_spec("C0")).kw("JREF(0)"), Spec(field_spec("C3")).kw("JREF(3)")},
       {M(2, "DDS4007", "Field CUSTNO is in more than one JFILE file; specify JREF"), M(4, "DDS4006", "JREF(0) names no file of JFILE"),
        M(5, "DDS4006", "JREF(3) names no file of JFILE")},
       "J[CUSTNO S5,0@0<CUSTNO 1>] 5 keys[] join 1-2 CUSTNO=CUSTNO"},
      {"JREF(2) selects the second file", {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO)"), Spec(field_spec("CUSTNO")).kw("JREF(2)")},
       {}, "J[CUSTNO S5,0@0<CUSTNO 1>] 5 keys[] join 1-2 CUSTNO=CUSTNO"},
      {"a key from the secondary file", {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO)"), field_spec("NAME"), key_spec("NAME")},
       {M(3, "DDS4018", "Key field NAME is not from the primary file of the join")},
       "J[NAME A20,0@0<NAME 1>] 20 keys[] join 1-2 CUSTNO=CUSTNO"},
      {"three files and one join line",
       {Spec(record_spec("J")).kw("JFILE(ORD CUST ITEM)"), Spec(join_spec()).kw("JOIN(1 5) JFLD(CUSTNO CUSTNO)"), field_spec("ORDNO")},
       {M(1, "DDS0206", "Keyword JOIN: parameter JOIN(1 5) is not valid: use file numbers 1 to the JFILE count, or JFILE names"),
        M(1, "DDS4025", "JOIN is required when JFILE names more than two files"),
        M(0, "DDS4021", "2 join specification(s) needed for the JFILE files; 1 given")},
       "J[ORDNO S7,0@0<ORDNO 0>] 7 keys[] join 1-2 CUSTNO=CUSTNO"},
      {"JOIN by names, JDUPSEQ *ASCEND, missing JFLD fields",
       {Spec(record_spec("J")).kw("JFILE(ORD CUST ITEM)"), Spec(join_spec()).kw("JOIN(ORD CUST) JFLD(CUSTNO CUSTNO)"),
        Spec(join_spec()).kw("JOIN(1 3) JFLD(ITEMNO QTY)"), Spec(join_spec()).kw("JOIN(1 3) JFLD(QTY QTY) +"),
        Spec{}.at(6, "A").kw("JDUPSEQ(QTY *ASCEND)"), field_spec("ORDNO")},
       {M(2, "DDS4003", "Field ITEMNO is not in *LIBL/ORD"),
        M(4, "DDS0206", "Keyword JDUPSEQ: parameter *ASCEND is not valid: use *DESCEND"),
        M(0, "DDS4021", "2 join specification(s) needed for the JFILE files; 3 given")},
       "J[ORDNO S7,0@0<ORDNO 0>] 7 keys[] join 1-2 CUSTNO=CUSTNO join 1-3 ITEMNO=QTY join 1-3 QTY=QTY"},
      {"a join line without JFLD in a PFILE format",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), join_spec(), jfile2, Spec(join_spec()).kw("JDUPSEQ(NAME *DESCEND)")},
       {M(1, "DDS4005", "A join specification needs a record format with JFILE"),
        M(3, "DDS4026", "A join specification needs JFLD"), M(2, "DDS4013", "A join logical file has one record format")},
       std::string("V[") + kCustDefaults + "] 30 keys[]\n"
           "J[ORDNO S7,0@0<ORDNO 0> CUSTNO S5,0@7<CUSTNO 0> QTY S3,0@12<QTY 0>] 15 keys[] join 1-2 dupseq NAME desc"},
  });
}

// K *NONE counts as a key specification without adding a key. That is why W passes beside the
// keyed V while X, with no K line, gets DDS4017. It also excludes real keys in the same format:
// whichever comes second is reported.
TEST_F(LogicalFile, KeysAndFileChecks) {
  // A rejected key line leaves the keys as they were. UNIQUE without keys and JDFTVAL without a
  // join are reported at the line of the keyword, and the file is still compiled. REFACCPTH(CUST)
  // gives V the key CUSTNO of CUST, so keys[0] stands there although the key line NAME is refused.
  run({
      {"K *NONE after a key, and a key after K *NONE",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), key_spec("CUSTNO"), key_spec("*NONE"), Spec(record_spec("W")).kw("PFILE(CUST)"),
        key_spec("*NONE"), key_spec("NAME")},
       {M(2, "DDS4019", "K *NONE cannot be combined with key fields"), M(5, "DDS4019", "K *NONE cannot be combined with key fields")},
       std::string("V[") + kCustDefaults + "] 30 keys[0]\nW[" + kCustDefaults + "] 30 keys[]"},
      {"a format keyed by K *NONE beside a keyed one, and a format without any K line",
       {Spec(record_spec("V")).kw("PFILE(CUST)"), key_spec("CUSTNO"), Spec(record_spec("W")).kw("PFILE(CUST)"), key_spec("*NONE"),
        Spec(record_spec("X")).kw("PFILE(CUST)")},
       {M(4, "DDS4017", "Record format X: every format of a keyed logical file needs key fields")},
       std::string("V[") + kCustDefaults + "] 30 keys[0]\nW[" + kCustDefaults + "] 30 keys[]\nX[" + kCustDefaults + "] 30 keys[]"},
      {"a K line after an S line", {Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(select_spec("REGION")).kw("COMP(EQ 'N')"), key_spec("CUSTNO")},
       {M(2, "DDS4022", "Key specifications must come before select/omit specifications")},
       std::string("V[") + kCustDefaults + "] 30 keys[] S [REGION COMP(EQ 'N')]"},
      {"UNIQUE without keys, JDFTVAL without a join",
       {file_kw("UNIQUE JDFTVAL DYNSLT"), Spec(record_spec("V")).kw("PFILE(CUST)")},
       {M(0, "DDS1011", "Keyword UNIQUE requires key fields"), M(0, "DDS4027", "JDFTVAL requires a join logical file")},
       std::string("V[") + kCustDefaults + "] 30 keys[]"},
      {"REFACCPTH copies the keys into each format",
       {file_kw("REFACCPTH(CUST)"), Spec(record_spec("V")).kw("PFILE(CUST)"), key_spec("NAME")},
       {M(2, "DDS1028", "Key specifications are not allowed when the file uses REFACCPTH")},
       std::string("V[") + kCustDefaults + "] 30 keys[0]"},
  });
}

// A select/omit line that fails is not added. An AND line after it then joins the last accepted
// specification: with NOPE refused, AMT COMP(GT 0) goes to the O on REGION. If nothing was
// accepted before, the AND line gets DDS4012.
TEST_F(LogicalFile, SelectOmit) {
  const std::string cust = Spec(record_spec("V")).kw("PFILE(CUST)");
  const std::string defaults = std::string("V[") + kCustDefaults + "] 30 keys[]";
  // Values follow the type of the field: quoted for the character field NAME, numbers for the
  // packed AMT. The operator has to be a bare word, so 'EQ' is refused. One bad value drops the
  // whole VALUES list, and DDS4010 follows because the line then has no condition left. Of two
  // conditions on a line the first counts, and CMP is read as COMP.
  run({
      {"S ALL and a following AND line", {cust, Spec(select_spec("")).kw("ALL"), and_spec("NAME")},
       {M(2, "DDS4011", "ALL takes no field name and no other keyword")}, defaults + " S ALL"},
      {"O with a name and ALL", {cust, Spec(omit_spec("NAME")).kw("ALL")},
       {M(1, "DDS4011", "ALL takes no field name and no other keyword")}, defaults + " O ALL"},
      {"COMP on a character field", {cust, Spec(select_spec("NAME")).kw("COMP(EQ 'A')"), Spec(select_spec("NAME")).kw("COMP(EQ A)"),
                                     Spec(select_spec("NAME")).kw("COMP('EQ' 'A')"), Spec(select_spec("NAME")).kw("COMP(EX 'A')")},
       {M(2, "DDS0206", "Keyword COMP: parameter A is not valid: must be quoted"),
        M(2, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL"),
        M(3, "DDS0206", "Keyword COMP: parameter 'EQ' is not valid: not a relational operator"),
        M(3, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL"),
        M(4, "DDS0206", "Keyword COMP: parameter EX is not valid: not a relational operator"),
        M(4, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL")},
       defaults + " S [NAME COMP(EQ 'A')]"},
      {"VALUES and RANGE on a packed field",
       {cust, Spec(select_spec("AMT")).kw("VALUES(1 2.5 -3)"), Spec(and_spec("AMT")).kw("RANGE(9 1)"),
        Spec(omit_spec("AMT")).kw("VALUES(1 'X' Y)")},
       {M(3, "DDS0206", "Keyword VALUES: parameter 'X' is not valid: must be a number"),
        M(3, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL")},
       defaults + " S [AMT VALUES(1 2.5 -3)] [AMT RANGE(9 1)]"},
      {"two conditions on one line", {cust, Spec(select_spec("AMT")).kw("COMP(GT 5) VALUES(1 2)"), Spec(select_spec("AMT")).kw("CMP(EQ 1) COMP(NE 2)")},
       {M(1, "DDS0210", "Keyword VALUES cannot be used with COMP"), M(2, "DDS0210", "Keyword COMP cannot be used with CMP")},
       defaults + " S [AMT COMP(GT 5)] S [AMT COMP(EQ 1)]"},
      {"a field not in the format; AND lines attach to the previous specification",
       {cust, Spec(omit_spec("REGION")).kw("COMP(EQ 'X')"), Spec(select_spec("NOPE")).kw("COMP(EQ 1)"), Spec(and_spec("AMT")).kw("COMP(GT 0)")},
       {M(2, "DDS4009", "Select/omit field NOPE is not in the record format")},
       defaults + " O [REGION COMP(EQ 'X')] [AMT COMP(GT 0)]"},
      {"an AND line before any specification", {cust, Spec(select_spec("NOPE")).kw("COMP(EQ 1)"), Spec(and_spec("AMT")).kw("COMP(GT 0)")},
       {M(1, "DDS4009", "Select/omit field NOPE is not in the record format"),
        M(2, "DDS4012", "An AND condition must follow a select or omit specification")},
       defaults},
      {"columns, no name and an unknown keyword",
       {cust, Spec(select_spec("")).at(34, "5").kw("COMP(EQ 1)"), Spec(select_spec("AMT")).kw("BLINK")},
       {M(1, "DDS0117", "Positions 29-38 must be blank on a select specification"),
        M(1, "DDS0115", "A select/omit specification needs a name in positions 19-28"), M(2, "DDS0209", "Keyword BLINK is not known"),
        M(2, "DDS4010", "A select/omit specification needs VALUES, RANGE, COMP or ALL")},
       defaults},
  });
}

// A key or select/omit line may name a field by the based-on name its RENAME or CONCAT gives,
// after the format's own names; it then names that field. A join format's select/omit lines, an
// SST and a name that is neither keep their errors.
TEST_F(LogicalFile, KeysAndSelectOmitByBasedOnNames) {
  const std::string cust = Spec(record_spec("V")).kw("PFILE(CUST)");
  // In this join format the key ORDNO is refused although NUM renames it; the key has to say NUM.
  const std::string jfile2 = Spec(record_spec("J")).kw("JFILE(ORD CUST)");
  // The key CUSTNO finds NO through its RENAME, and NAME finds PLACE through its CONCAT, so the
  // keys are fields 0 and 1. Where NAME and REGION swap names, the key NAME takes field 0, which
  // bears that name, not field 1, which is based on it. Keys are compared by the field they reach,
  // so CUSTNO after NO is a duplicate. The keys REFACCPTH copies use the same lookup: V finds
  // CUSTNO as NO, while W lacks the field and ends up without keys.
  run({
      {"RENAME and CONCAT names",
       {cust, Spec(field_spec("NO")).kw("RENAME(CUSTNO)"), Spec(field_spec("PLACE")).kw("CONCAT(REGION NAME)"),
        Spec(field_spec("AMOUNT")).kw("RENAME(AMT)"), key_spec("CUSTNO"), Spec(key_spec("NAME")).kw("DESCEND"),
        Spec(select_spec("AMT")).kw("COMP(GT 0)"), Spec(and_spec("REGION")).kw("VALUES('N' 'S')"),
        Spec(omit_spec("CUSTNO")).kw("RANGE(1 9)")},
       {},
       "V[NO S5,0@0<CUSTNO 0> PLACE A22,0@5<concat REGION NAME 0> AMOUNT P5,2@27<AMT 0>] 30 keys[0 1] "
       "S [AMOUNT COMP(GT 0)] [PLACE VALUES('N' 'S')] O [NO RANGE(1 9)]"},
      {"the format's own name first, a field named twice by its two names, a name that is neither",
       {cust, Spec(field_spec("NAME")).kw("RENAME(REGION)"), Spec(field_spec("REGION")).kw("RENAME(NAME)"),
        key_spec("NAME"), key_spec("REGION"), key_spec("CUSTNO"), Spec(select_spec("NOPE")).kw("COMP(EQ 'A')")},
       {M(5, "DDS1008", "Key field CUSTNO is not a field of the record format"),
        M(6, "DDS4009", "Select/omit field NOPE is not in the record format")},
       "V[NAME A2,0@0<REGION 0> REGION A20,0@2<NAME 0>] 22 keys[0 1]"},
      {"a key by its based-on name after the same field's own name",
       {cust, Spec(field_spec("NO")).kw("RENAME(CUSTNO)"), key_spec("NO"), key_spec("CUSTNO")},
       {M(3, "DDS1009", "Key field CUSTNO is specified more than once")}, "V[NO S5,0@0<CUSTNO 0>] 5 keys[0]"},
      {"the field of a substring is no name of the format",
       {cust, Spec(field_spec("SHORT")).kw("SST(NAME 1 5)"), key_spec("NAME"), Spec(select_spec("NAME")).kw("COMP(EQ 'A')")},
       {M(2, "DDS1008", "Key field NAME is not a field of the record format"),
        M(3, "DDS4009", "Select/omit field NAME is not in the record format")},
       "V[SHORT A5,0@0<sst NAME 1 5 0>] 5 keys[]"},
      {"REFACCPTH's key fields by the based-on name of a RENAME, and one the format does not name",
       {file_kw("REFACCPTH(CUST)"), Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(field_spec("NO")).kw("RENAME(CUSTNO)"),
        Spec(record_spec("W")).kw("PFILE(CUST)"), field_spec("NAME")},
       {M(0, "DDS1008", "Key field CUSTNO is not a field of the record format"),
        M(3, "DDS4017", "Record format W: every format of a keyed logical file needs key fields")},
       "V[NO S5,0@0<CUSTNO 0>] 5 keys[0]\nW[NAME A20,0@0<NAME 0>] 20 keys[]"},
      {"a join format's keys and select/omit lines name its own fields",
       {jfile2, Spec(join_spec()).kw("JFLD(CUSTNO CUSTNO)"), Spec(field_spec("NUM")).kw("RENAME(ORDNO)"),
        Spec(field_spec("BUYER")).kw("RENAME(NAME)"), key_spec("ORDNO"), key_spec("NUM"),
        Spec(select_spec("NAME")).kw("COMP(EQ 'A')"), Spec(select_spec("BUYER")).kw("COMP(EQ 'B')")},
       {M(4, "DDS1008", "Key field ORDNO is not a field of the record format"),
        M(6, "DDS4009", "Select/omit field NAME is not in the record format")},
       "J[NUM S7,0@0<ORDNO 0> BUYER A20,0@7<NAME 1>] 27 keys[0] join 1-2 CUSTNO=CUSTNO S [BUYER COMP(EQ 'B')]"},
  });
}

// Each based-on file is reported once, at its first reference; the formats stay open and read
// their fields, keys, joins and select/omit lines by name, without descriptions.
TEST_F(LogicalFile, WithoutAResolverEveryFileIsNotFound) {
  // A field with no description and no length of its own gets type A and length 0, so NAME, whose
  // line states 40, makes up that whole record length. In a format without field lines, key and
  // select/omit names are added as fields; once it has some, an unknown key such as NOSUCH is an
  // error. Checks that need no description still apply: SST from 0, JREF(4) with three files, type
  // J with decimals or an odd length. D stays and puts F at offset 16, whereas E is dropped.
  run({
      {"PFILE", {Spec(record_spec("V")).kw("PFILE(ITEMS)")}, {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")},
       "V[] 0 keys[]"},
      {"PFILE with fields of every kind, keys and select/omit",
       {Spec(record_spec("V")).kw("PFILE(ITEMS)"), field_spec("ITEMNO"), Spec(field_spec("Q")).kw("RENAME(QTY)"),
        Spec(field_spec("SHORT")).kw("SST(NAME 1 10)"), Spec(field_spec("BOTH")).kw("CONCAT(A B)"),
        Spec(field_spec("PRICE")).kw("EDTCDE(J) COLHDG('Price')"), field_spec("NAME", "40", "A"),
        Spec(key_spec("ITEMNO")).kw("DESCEND"), Spec(key_spec("PRICE")).kw("ABSVAL"), Spec(select_spec("Q")).kw("COMP(GT 0)"),
        Spec(and_spec("NAME")).kw("VALUES('A' 'B')"), Spec(omit_spec("ITEMNO")).kw("RANGE(1 9)")},
       {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")},
       "V[ITEMNO A0,0@0<ITEMNO 0> Q A0,0@0<QTY 0> SHORT A0,0@0<sst NAME 1 10 0> BOTH A0,0@0<concat A B 0> "
       "PRICE A0,0@0<PRICE 0> NAME A40,0@0<NAME 0>] 40 keys[0 4] S [Q COMP(GT 0)] [NAME VALUES('A' 'B')] O [ITEMNO RANGE(1 9)]"},
      {"PFILE without field lines: keys and select/omit name the file's fields",
       {Spec(record_spec("V")).kw("PFILE(ITEMS)"), key_spec("ITEMNO"), Spec(select_spec("QTY")).kw("COMP(GT 0)")},
       {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")},
       "V[ITEMNO A0,0@0<ITEMNO 0> QTY A0,0@0<QTY 0>] 0 keys[0] S [QTY COMP(GT 0)]"},
      {"two formats over one file: the file once",
       {Spec(record_spec("V")).kw("PFILE(ITEMS)"), key_spec("A"), Spec(record_spec("W")).kw("PFILE(ITEMS)"), key_spec("B")},
       {M(0, "DDS3002", "Reference file *LIBL/ITEMS not found")},
       "V[A A0,0@0<A 0>] 0 keys[0]\nW[B A0,0@0<B 0>] 0 keys[0]"},
      {"JFILE with its join",
       {Spec(record_spec("V")).kw("JFILE(MYLIB/A B)"), Spec(join_spec()).kw("JOIN(1 2) JFLD(ORDNO ORDNO)"),
        Spec(field_spec("ORDNO")).kw("JREF(1)"), field_spec("ITEM"), key_spec("ORDNO")},
       {M(0, "DDS3002", "Reference file MYLIB/A not found"), M(0, "DDS3002", "Reference file *LIBL/B not found")},
       "V[ORDNO A0,0@0<ORDNO 0> ITEM A0,0@0<ITEM 0>] 0 keys[0] join 1-2 ORDNO=ORDNO"},
      {"the near-wrong forms keep their errors",
       {Spec(record_spec("V")).kw("JFILE(A B C)"), field_spec("X"), Spec(field_spec("Y")).kw("SST(X 0 5)"),
        Spec(field_spec("Z")).kw("JREF(4)"), field_spec("D", "16", "J", "2"), field_spec("E", "15", "J"),
        Spec(field_spec("F")).kw("FOOBAR(1)"), key_spec("NOSUCH")},
       {M(0, "DDS3002", "Reference file *LIBL/A not found"), M(0, "DDS3002", "Reference file *LIBL/B not found"),
        M(0, "DDS3002", "Reference file *LIBL/C not found"),
        M(2, "DDS0206", "Keyword SST: parameter 0 is not valid: must be 1 or more"),
        M(3, "DDS4006", "JREF(4) names no file of JFILE"),
        M(4, "DDS1006", "Field D: decimal positions are not allowed for type J"),
        M(5, "DDS1005", "Field E: length 15 is not valid for type J; allowed an even number from 4 to 32766"),
        M(6, "DDS0209", "Keyword FOOBAR is not known"),
        M(7, "DDS1008", "Key field NOSUCH is not a field of the record format"),
        M(0, "DDS4021", "2 join specification(s) needed for the JFILE files; 0 given")},
       "V[X A0,0@0<X 0> D J16,0@0<D 0> F A0,0@16<F 0>] 16 keys[]"},
  }, false);
}

TEST(FileNumberParam, NumbersAndNames) {
  // ORD has a library and CUST the library list; neither matters to the match, which is on the
  // file name. K(LIB) therefore finds nothing.
  const std::vector<FileRef> files{FileRef{std::nullopt, name("LIB"), name("ORD")}, FileRef{std::nullopt, LibraryList{}, name("CUST")}};
  // File numbers start at 1 in the source and the result is an index from 0, so K(+2) gives 1. The
  // numbers 0 and 3 and one beyond 32 bits give no index, nor does a quoted name or a keyword
  // without parameters.
  const std::pair<const char*, std::optional<std::size_t>> cases[] = {
      {"K(1)", 0}, {"K(+2)", 1}, {"K(0)", std::nullopt}, {"K(3)", std::nullopt}, {"K(CUST)", 1}, {"K(ORD)", 0},
      {"K(LIB)", std::nullopt}, {"K('ORD')", std::nullopt}, {"K", std::nullopt}, {"K(99999999999)", std::nullopt},
  };
  for (auto [text, index] : cases) EXPECT_EQ(file_number_param(fixture::keyword(text), 0, files), index) << text;
  // Display is the way back from the lexer: the apostrophe inside 'a''b' is doubled again and the
  // byte of X'C1' is written as digits.
  EXPECT_EQ(keyword_display(fixture::keyword("JOIN(1 'a''b' X'C1')")), "JOIN(1 'a''b' X'C1')");
  EXPECT_EQ(keyword_display(fixture::keyword("DYNSLT")), "DYNSLT");
}

} // namespace
} // namespace dds

namespace dds {
namespace {

// Formats over handmade files: 8000 or 8001 one-byte fields, and fields of 32766 and 1 bytes.
TEST(LogicalFileLimits, FieldCountAndRecordLength) {
  // Just the first field varies in length, so the field count and the record length can be set
  // apart from each other: the record has first_length + count - 1 bytes. The physical file is
  // built directly, without compiling a source, so the limits are first checked by the logical
  // file under test.
  auto file_of = [](std::size_t count, std::uint32_t first_length) {
    RecordFormat format;
    format.name = fixture::name("BIG");
    for (std::size_t i = 0; i < count; ++i) {
      FieldDef f;
      f.name = fixture::name(fmt::format("F{}", i));
      f.length = i == 0 ? first_length : 1;
      f.storage_length = f.length;
      format.fields.push_back(f);
    }
    return DdsFile{PhysicalFile{format}};
  };
  fixture::FixtureResolver resolver;
  resolver.add(fixture::name("LIB"), fixture::name("F8000"), file_of(8000, 1))
      .add(fixture::name("LIB"), fixture::name("F8001"), file_of(8001, 1))
      .add(fixture::name("LIB"), fixture::name("WIDE"), file_of(2, 32766))
      .add(fixture::name("LIB"), fixture::name("FULL"), file_of(1, 32766));
  // Each limit is met exactly and then passed by one: 8000 and 8001 fields of one byte stay far
  // below the length limit, and 32766 + 1 = 32767 bytes come from just two fields.
  const std::pair<const char*, Messages> cases[] = {
      {"F8000", {}},
      {"F8001", {fixture::M(0, "DDS1024", "The record format has more than 8000 fields")}},
      {"FULL", {}},
      {"WIDE", {fixture::M(0, "DDS1018", "Record length 32767 exceeds the maximum of 32766")}},
  };
  for (const auto& [file, expected] : cases) {
    Messages messages;
    // The record line stands alone, so V takes over all the fields of the file.
    auto records = text_to_records(std::string(fixture::Spec(fixture::record_spec("V")).kw(fmt::format("PFILE({})", file))), messages);
    auto lines = read_source_lines(records, messages);
    auto compiled = compile_logical_file(lines, resolver, messages);
    EXPECT_EQ(messages, expected) << file;
    // Passing a limit is reported but does not stop the compiler from returning a file.
    ASSERT_TRUE(compiled) << file;
  }
}

} // namespace
} // namespace dds

namespace dds {
namespace {

TEST_F(LogicalFile, StorageLengthsAndKeyAttributes) {
  Messages messages;
  auto records = text_to_records(fixture::join_lines({Spec(record_spec("V")).kw("PFILE(CUST)"), Spec(key_spec("REGION")).kw("DESCEND"),
                                                      Spec(key_spec("AMT")).kw("ABSVAL")}),
                                 messages);
  auto lines = read_source_lines(records, messages);
  auto file = compile_logical_file(lines, resolver, messages);
  // Has to stop the test before the dereference below; an EXPECT would go on with an empty
  // optional.
  ASSERT_TRUE(file);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  const RecordFormat& f = file->record_formats()[0];
  std::vector<std::uint32_t> storage;
  for (const auto& field : f.fields) storage.push_back(field.storage_length);
  // Packed 5,2 takes 5 / 2 + 1 = 3 bytes in integer division; zoned 5 takes 5.
  EXPECT_EQ(storage, (std::vector<std::uint32_t>{5, 20, 2, 3}));
  EXPECT_EQ(f.keys, (std::vector<KeyField>{KeyField{2, 1, name("REGION"), KeySort::Unsigned, true, false},
                                           KeyField{3, 2, name("AMT"), KeySort::Absval, false, false}}));
  // The file reference stays as written, *LIBL/CUST, although the file was added under LIB. The
  // format name below comes from the file that was found, since PFILE here names no format.
  EXPECT_EQ(f.files, (std::vector<FileRef>{FileRef{std::nullopt, LibraryList{}, name("CUST")}}));
  EXPECT_EQ(f.based_on_formats, (std::vector<DdsName>{name("CUSTREC")}));
}

} // namespace
} // namespace dds
