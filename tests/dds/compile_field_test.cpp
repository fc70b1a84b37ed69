// The field compiler on prepared fields: what each field keyword stores, what it refuses, and
// which fields are dropped.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "dds/compile/compile_field.hpp"
#include "dds/compile/copy_access_path.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"

namespace dds {

// Compiles single field lines through the keyword classifier and compile_field, and compares the
// whole resulting field and the whole message list with what a table row states. A row edits a
// baseline, the field as it stood before the keywords, so an attribute the row leaves alone must
// come through unchanged. A second group runs copy_access_path against a small fixture file and
// checks the keys it puts into a target format. PrintTo sits in the namespace of FieldDef because
// GoogleTest finds it by argument lookup; it makes a failed comparison readable.
void PrintTo(const FieldDef& f, std::ostream* os) {
  *os << fmt::format("{{{} {}{},{} storage {} usage {} datfmt {} datsep {} timfmt {} timsep {} dbl {} colhdg {} text {} alias {} "
                     "edtwrd {} ccsid {} varlen {} alwnull {} dft {} edtcde {} validity {}}}",
                     name_text(f.name), data_type_letter(f.type), f.length, int(f.decimals), f.storage_length,
                     int(f.usage), f.date_format ? date_format_name(*f.date_format) : "-", f.date_separator.value_or('~'),
                     f.time_format ? time_format_name(*f.time_format) : "-", f.time_separator.value_or('~'),
                     f.double_precision, fmt::join(f.column_headings, "|"), f.text.value_or("-"), f.alias.value_or("-"),
                     f.edit_word.value_or("-"), f.ccsid.value_or(0), f.var_length.index(), f.allows_null,
                     f.default_value ? int(f.default_value->index()) : -1,
                     f.edit_code ? std::string(1, f.edit_code->code) + f.edit_code->option.value_or("") : "-",
                     f.validity.size());
}

namespace {

using fixture::field_spec;
using fixture::M;
using fixture::name;
using fixture::Spec;

// The prepared field as a field line's own columns give it: the type of position 35 (blank: P
// with decimal positions, else A), the length (0 when blank) and the decimal positions.
FieldDef own_columns(const SourceLine& line) {
  FieldDef field;
  // The choice between P and A depends on whether decimal positions were written, not on their
  // value, so a written 0 gives P as well. A letter in position 35 must be a known type, since the
  // lookup's result is dereferenced directly.
  field.type = line.data_type ? *data_type_for_letter(*line.data_type) : line.decimals ? DataType::P : DataType::A;
  field.length = line.length.value_or(0);
  field.decimals = line.decimals.value_or(0);
  return field;
}

// The outcome of one compiled line. An empty field means that the compiler dropped the line;
// messages holds what the classifier reported, followed by what compile_field reported.
struct Compiled {
  FieldDef baseline; // the prepared field with the line's name and record, before the keywords
  std::optional<FieldDef> field;
  Messages messages;
};

// Compiles a field line whose further keywords stand on keyword-only records 1, 2, ...
Compiled compile(const std::string& spec, std::initializer_list<std::string> more = {},
                 std::optional<FieldDef> prepared = std::nullopt) {
  std::vector<std::string> text{spec};
  // Each extra string becomes a record of its own with only an A in position 6, so the first one
  // is record 1 and the second record 2. The record numbers in the expected messages count on
  // this; the field line itself is record 0.
  for (const auto& k : more) text.push_back(Spec{}.at(6, "A").kw(k));
  std::string joined;
  for (const auto& t : text) joined += t + "\n";
  Messages read_messages;
  auto lines = fixture::read_text(joined, read_messages);
  // Throws instead of using an assertion, so a badly written spec cannot pass for a compiler
  // result. Exactly one line must come back, because the keyword-only records are folded into the
  // field line they follow.
  if (!read_messages.empty() || lines.size() != 1) throw std::invalid_argument("fixture does not read: " + spec);
  const SourceLine& line = lines[0];
  Compiled out;
  // A prepared field replaces the line's columns outright; nothing is merged here. A case about a
  // length written on the line over a reference must therefore put that length into the prepared
  // field itself.
  FieldDef field = prepared.value_or(own_columns(line));
  DdsName field_name = name(*line.name);
  // Runs before compile_field and writes to the same list, so whatever the classifier reports
  // stands first in the comparison.
  auto set = classify_field_keywords(line.keywords, false, out.messages);
  // Taken before compile_field runs, so the expectation starts from the input and not from the
  // result. The name is added because neither own_columns nor prepared sets one, while the
  // compiled field carries the line's name.
  out.baseline = field;
  out.baseline.name = field_name;
  out.field = compile_field(line, field, field_name, set, out.messages);
  return out;
}

// One table row. The label is printed with each failure and is the only way to tell which row of a
// table failed.
struct FieldCase {
  const char* label;
  std::string spec;
  std::vector<std::string> more; // keyword-only records that follow
  std::function<void(FieldDef&)> expect; // applied to the baseline; none: the field is dropped
  // Compared as a whole list, so the order and the number of the messages matter as well as their
  // text.
  Messages messages;
  // Acts as a field that already took its attributes from a reference. The default lets rows leave
  // it out, and the line's own columns are used then.
  std::optional<FieldDef> prepared = std::nullopt;
};

// Runs the rows in order. A wrong message list or a wrong field is recorded and the next row still
// runs, but a field that is missing where one was expected ends the whole run, because ASSERT_TRUE
// returns from this function; later rows are then not tried.
void run(const std::vector<FieldCase>& cases) {
  for (const auto& c : cases) {
    std::vector<std::string> more(c.more.begin(), c.more.end());
    Compiled got = [&] {
      // compile takes an initializer_list, which cannot be built from a vector whose size is known
      // only at run time, so the size selects the call. Rows may have up to two extra records; a
      // row with more needs a further case here.
      switch (more.size()) {
      case 0: return compile(c.spec, {}, c.prepared);
      case 1: return compile(c.spec, {more[0]}, c.prepared);
      default: return compile(c.spec, {more[0], more[1]}, c.prepared);
      }
    }();
    EXPECT_EQ(got.messages, c.messages) << c.label;
    // A nullptr in a row becomes an empty std::function. Such a row checks only its messages and
    // that no field came back.
    if (!c.expect) {
      EXPECT_FALSE(got.field) << c.label;
      continue;
    }
    ASSERT_TRUE(got.field) << c.label;
    // Starting from the baseline keeps rows short yet strict. For packed 7 the row sets only
    // storage_length to 4, and type, length, decimals and every other compared attribute must
    // still equal the input.
    FieldDef expected = got.baseline;
    c.expect(expected);
    EXPECT_EQ(*got.field, expected) << c.label;
  }
}

// Builds the input that a reference would have supplied. The name stays unset on purpose, because
// compile adds the one from the line.
FieldDef prepared(DataType type, std::uint32_t length, std::uint8_t decimals = 0) {
  FieldDef f;
  f.type = type;
  f.length = length;
  f.decimals = decimals;
  return f;
}

// The format decides a date's length, its default separator and its storage: *ISO is 10 with '-',
// *USA is 10 with '/', *MDY, *DMY and *YMD are 8 with '/', and *JUL is 6. Without a usable DATFMT
// the field becomes *ISO. A length on the line is only checked against the format: 8 with *ISO is
// reported, and the field is still stored with 10.
TEST(CompileField, DateFields) {
  // A refused separator does not drop the field; the format's default stays, so DATFMT(*YMD)
  // DATSEP('x') ends with '/' and length 8. A separator must be quoted and a single accepted
  // character, which refuses both a bare / and '//'. DATSEP and TIMSEP are ignored without a
  // message on a date or time type they do not concern, while on a character field each is refused
  // with DDS1014. DATFMT on a character field is refused in the same way.
  run({
      {"no length and no DATFMT: *ISO", field_spec("D", "", "L"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; }, {}},
      {"DATFMT(*MDY)", Spec(field_spec("D", "", "L")).kw("DATFMT(*MDY)"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::MDY; f.date_separator = '/'; f.storage_length = 8; }, {}},
      {"DATFMT(*MDY) DATSEP('.')", Spec(field_spec("D", "", "L")).kw("DATFMT(*MDY) DATSEP('.')"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::MDY; f.date_separator = '.'; f.storage_length = 8; }, {}},
      {"DATFMT(*JUL) DATSEP(' ')", Spec(field_spec("D", "", "L")).kw("DATFMT(*JUL) DATSEP(' ')"), {},
       [](FieldDef& f) { f.length = 6; f.date_format = DateFormat::JUL; f.date_separator = ' '; f.storage_length = 6; }, {}},
      {"DATFMT(*USA) DATSEP('-'): the separator is fixed", Spec(field_spec("D", "", "L")).kw("DATFMT(*USA) DATSEP('-')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::USA; f.date_separator = '/'; f.storage_length = 10; },
       {M(0, "DDS1020", "Keyword DATSEP is not valid with *USA, whose separator is fixed")}},
      {"length 8 with DATFMT(*ISO)", Spec(field_spec("D", "8", "L")).kw("DATFMT(*ISO)"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS1030", "Field D: length 8 does not match *ISO, which is 10")}},
      {"DATSEP(*JOB)", Spec(field_spec("D", "", "L")).kw("DATFMT(*DMY) DATSEP(*JOB)"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::DMY; f.date_separator = '/'; f.storage_length = 8; },
       {M(0, "DDS0206", "Keyword DATSEP: parameter *JOB is not valid: *JOB is not valid for a database file")}},
      {"DATSEP(/) unquoted", Spec(field_spec("D", "", "L")).kw("DATFMT(*YMD) DATSEP(/)"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::YMD; f.date_separator = '/'; f.storage_length = 8; },
       {M(0, "DDS0206", "Keyword DATSEP: parameter / is not valid: must be a quoted separator")}},
      {"DATSEP('//')", Spec(field_spec("D", "", "L")).kw("DATFMT(*YMD) DATSEP('//')"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::YMD; f.date_separator = '/'; f.storage_length = 8; },
       {M(0, "DDS0206", "Keyword DATSEP: parameter '//' is not valid: must be a quoted separator")}},
      {"DATSEP('x')", Spec(field_spec("D", "", "L")).kw("DATFMT(*YMD) DATSEP('x')"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::YMD; f.date_separator = '/'; f.storage_length = 8; },
       {M(0, "DDS0206", "Keyword DATSEP: parameter 'x' is not valid: must be a quoted separator")}},
      {"DATSEP without parameter", Spec(field_spec("D", "", "L")).kw("DATFMT(*YMD) DATSEP"), {},
       [](FieldDef& f) { f.length = 8; f.date_format = DateFormat::YMD; f.date_separator = '/'; f.storage_length = 8; },
       {M(0, "DDS0205", "Keyword DATSEP takes 1 parameter(s); 0 given")}},
      {"unknown DATFMT gives *ISO", Spec(field_spec("D", "", "L")).kw("DATFMT(*XYZ)"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS0206", "Keyword DATFMT: parameter *XYZ is not valid: unknown format")}},
      {"quoted DATFMT", Spec(field_spec("D", "", "L")).kw("DATFMT('*MDY')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS0206", "Keyword DATFMT: parameter '*MDY' is not valid: unknown format")}},
      {"TIMSEP on a date field has no effect", Spec(field_spec("D", "", "L")).kw("TIMSEP('.')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; }, {}},
      {"DATFMT on a character field", Spec(field_spec("C", "8", "A")).kw("DATFMT(*MDY)"), {},
       [](FieldDef& f) { f.storage_length = 8; },
       {M(0, "DDS1014", "Keyword DATFMT on field C is not valid for type A")}},
      {"DATSEP and TIMSEP on a character field", Spec(field_spec("C", "8", "A")).kw("DATSEP('.') TIMSEP(':')"), {},
       [](FieldDef& f) { f.storage_length = 8; },
       {M(0, "DDS1014", "Keyword DATSEP on field C is not valid for type A"),
        M(0, "DDS1014", "Keyword TIMSEP on field C is not valid for type A")}},
  });
}

// Times follow the pattern of dates: the format gives the length, 8 in each of these rows, and the
// default separator, '.' for *ISO and ':' for *HMS and *USA. A written length of 6 is reported and
// then replaced by 8. A timestamp has no format, only the length 26, which also replaces a wrong
// length from the line, such as 20, after DDS1030.
TEST(CompileField, TimeAndTimestampFields) {
  // A timestamp length that comes from a reference is treated differently from one on the line. 19
  // and 21 are kept as they are, then fail the range check of 26 to 26, so the field is dropped.
  FieldDef from_reference = prepared(DataType::Z, 19);
  FieldDef ts21 = prepared(DataType::Z, 21);
  // The row with 33 from a reference is the counterpart of 19 and 21: it is set to 26 without a
  // message and the field is kept. The separator keywords on a timestamp change nothing and report
  // nothing.
  run({
      {"time without TIMFMT: *ISO", field_spec("T", "", "T"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::ISO; f.time_separator = '.'; f.storage_length = 8; }, {}},
      {"time of length 6", field_spec("T", "6", "T"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::ISO; f.time_separator = '.'; f.storage_length = 8; },
       {M(0, "DDS1030", "Field T: length 6 does not match *ISO, which is 8")}},
      {"TIMFMT(*HMS) TIMSEP(':')", Spec(field_spec("T", "", "T")).kw("TIMFMT(*HMS) TIMSEP(':')"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::HMS; f.time_separator = ':'; f.storage_length = 8; }, {}},
      {"TIMFMT(*HMS) alone takes the default", Spec(field_spec("T", "", "T")).kw("TIMFMT(*HMS)"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::HMS; f.time_separator = ':'; f.storage_length = 8; }, {}},
      {"TIMFMT(*USA) TIMSEP('.')", Spec(field_spec("T", "", "T")).kw("TIMFMT(*USA) TIMSEP('.')"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::USA; f.time_separator = ':'; f.storage_length = 8; },
       {M(0, "DDS1020", "Keyword TIMSEP is not valid with *USA, whose separator is fixed")}},
      {"DATSEP on a time field has no effect", Spec(field_spec("T", "", "T")).kw("DATSEP('/')"), {},
       [](FieldDef& f) { f.length = 8; f.time_format = TimeFormat::ISO; f.time_separator = '.'; f.storage_length = 8; }, {}},
      {"TIMFMT on a date field", Spec(field_spec("D", "", "L")).kw("TIMFMT(*HMS)"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS1014", "Keyword TIMFMT on field D is not valid for type L")}},
      {"timestamp without length", field_spec("Z", "", "Z"), {}, [](FieldDef& f) { f.length = 26; f.storage_length = 26; }, {}},
      {"timestamp of length 20", field_spec("Z", "20", "Z"), {}, [](FieldDef& f) { f.length = 26; f.storage_length = 26; },
       {M(0, "DDS1030", "Field Z: length 20 does not match a timestamp, which is 26")}},
      {"timestamp of length 26", field_spec("Z", "26", "Z"), {}, [](FieldDef& f) { f.length = 26; f.storage_length = 26; }, {}},
      {"timestamp of 19 from a reference keeps 19 and is dropped", field_spec("Z"), {}, nullptr,
       {M(0, "DDS1005", "Field Z: length 19 is not valid for type Z; allowed 26 to 26")}, from_reference},
      {"timestamp of 21 from a reference keeps 21 and is dropped", field_spec("Z"), {}, nullptr,
       {M(0, "DDS1005", "Field Z: length 21 is not valid for type Z; allowed 26 to 26")}, ts21},
      {"timestamp of 33 from a reference becomes 26", field_spec("Z"), {},
       [](FieldDef& f) { f.length = 26; f.storage_length = 26; }, {}, prepared(DataType::Z, 33)},
      {"DATSEP and TIMSEP on a timestamp have no effect", Spec(field_spec("Z", "", "Z")).kw("DATSEP('.') TIMSEP(':')"), {},
       [](FieldDef& f) { f.length = 26; f.storage_length = 26; }, {}},
  });
}

// A line without format keywords must not fall back to *ISO when the reference already has a
// format. The prepared fields therefore carry formats and separators that differ from the
// defaults, so a reset would show in the comparison.
TEST(CompileField, ReferencedDateAndTimeFieldsKeepTheirFormats) {
  FieldDef date = prepared(DataType::L, 8);
  date.date_format = DateFormat::DMY;
  // Not the default for *DMY, which is '/', so finding it again proves that it came from the
  // reference.
  date.date_separator = '.';
  FieldDef time = prepared(DataType::T, 8);
  time.time_format = TimeFormat::HMS;
  // Differs from the ':' that *HMS would take by default, for the same reason as the date's
  // separator.
  time.time_separator = ',';
  // Format and separator are replaced together: with DATFMT(*YMD) on the line the reference's '.'
  // is not carried over, and the field takes the '/' of the new format. The length stays 8 because
  // both formats have it.
  run({
      {"a *DMY date with its separator", field_spec("D"), {},
       [](FieldDef& f) { f.length = 8; f.storage_length = 8; }, {}, date},
      {"DATFMT on the line replaces the reference's format and separator", Spec(field_spec("D")).kw("DATFMT(*YMD)"), {},
       [](FieldDef& f) { f.date_format = DateFormat::YMD; f.date_separator = '/'; f.storage_length = 8; }, {}, date},
      {"an *HMS time with its separator", field_spec("T"), {}, [](FieldDef& f) { f.storage_length = 8; }, {}, time},
  });
}

// Storage is derived from type and length. Packed takes half the digits rounded down plus one, so
// 7 digits take 4 bytes and 9 take 5. Binary takes 2, 4 or 8 bytes for 4, 9 or 18 digits, float
// takes 4, or 8 with *DOUBLE, and graphic takes two bytes a character. A variable field adds two
// bytes to its full length, so 100 characters take 102.
TEST(CompileField, LengthsAndStorage) {
  // Despite its name this field is not marked as variable. The last row copies it and sets the
  // length to 20, as if the line's own length had already replaced the 100 of the reference.
  FieldDef varchar = prepared(DataType::A, 100);
  // A bad length or bad decimal positions drop the field, and the checks do not stop at the first
  // failure: a float of 18 with 19 decimals gets three messages. A bad keyword only loses its own
  // effect, so FLTPCN(*HALF) leaves single precision. The allocated length of VARLEN does not
  // alter the storage, and 200 on 100 characters is even recorded along with its message.
  // VARLEN(X) still makes the field variable, but VARLEN(1 2) has the wrong number of parameters
  // and stores nothing.
  run({
      {"zoned 5 with 6 decimal positions", field_spec("N", "5", "S", "6"), {}, nullptr,
       {M(0, "DDS1006", "Field N: decimal positions exceed the length")}},
      {"packed 64", field_spec("N", "64", "P"), {}, nullptr,
       {M(0, "DDS1005", "Field N: length 64 is not valid for type P; allowed 1 to 63")}},
      {"character without length", field_spec("C", "", "A"), {}, nullptr,
       {M(0, "DDS1005", "Field C: length 0 is not valid for type A; allowed 1 to 32766")}},
      {"float 12 single", field_spec("F", "12", "F"), {}, nullptr,
       {M(0, "DDS1032", "Field F: length 12 exceeds 9 digits; specify FLTPCN(*DOUBLE)")}},
      {"float 18 with 19 decimals: three checks, three messages", field_spec("F", "18", "F", "19"), {}, nullptr,
       {M(0, "DDS1005", "Field F: length 18 is not valid for type F; allowed 1 to 17"),
        M(0, "DDS1032", "Field F: length 18 exceeds 9 digits; specify FLTPCN(*DOUBLE)"),
        M(0, "DDS1006", "Field F: decimal positions exceed the length")}},
      {"float 12 double", Spec(field_spec("F", "12", "F")).kw("FLTPCN(*DOUBLE)"), {},
       [](FieldDef& f) { f.double_precision = true; f.storage_length = 8; }, {}},
      {"float 9 single", Spec(field_spec("F", "9", "F")).kw("FLTPCN(*SINGLE)"), {}, [](FieldDef& f) { f.storage_length = 4; }, {}},
      {"FLTPCN(*HALF)", Spec(field_spec("F", "9", "F")).kw("FLTPCN(*HALF)"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword FLTPCN: parameter *HALF is not valid: use *SINGLE or *DOUBLE")}},
      {"FLTPCN on packed", Spec(field_spec("P", "9", "P")).kw("FLTPCN(*DOUBLE)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1014", "Keyword FLTPCN on field P is not valid for type P")}},
      {"binary 4", field_spec("B", "4", "B"), {}, [](FieldDef& f) { f.storage_length = 2; }, {}},
      {"binary 9", field_spec("B", "9", "B"), {}, [](FieldDef& f) { f.storage_length = 4; }, {}},
      {"binary 18", field_spec("B", "18", "B"), {}, [](FieldDef& f) { f.storage_length = 8; }, {}},
      {"packed 7", field_spec("P", "7", "P"), {}, [](FieldDef& f) { f.storage_length = 4; }, {}},
      {"blank type with decimals is packed", field_spec("P", "7", "", "2"), {}, [](FieldDef& f) { f.storage_length = 4; }, {}},
      {"graphic 10", field_spec("G", "10", "G"), {}, [](FieldDef& f) { f.storage_length = 20; }, {}},
      {"VARLEN on 100 characters", Spec(field_spec("V", "100", "A")).kw("VARLEN"), {},
       [](FieldDef& f) { f.var_length = Variable{}; f.storage_length = 102; }, {}},
      {"VARLEN(50) on 100 characters", Spec(field_spec("V", "100", "A")).kw("VARLEN(50)"), {},
       [](FieldDef& f) { f.var_length = Variable{50}; f.storage_length = 102; }, {}},
      {"VARLEN(200) is stored with DDS1017", Spec(field_spec("V", "100", "A")).kw("VARLEN(200)"), {},
       [](FieldDef& f) { f.var_length = Variable{200}; f.storage_length = 102; },
       {M(0, "DDS1017", "Field V: VARLEN allocated length 200 exceeds the field length 100")}},
      {"VARLEN(X) is variable without an allocated length", Spec(field_spec("V", "100", "A")).kw("VARLEN(X)"), {},
       [](FieldDef& f) { f.var_length = Variable{}; f.storage_length = 102; },
       {M(0, "DDS0206", "Keyword VARLEN: parameter X is not valid: must be a number")}},
      {"VARLEN(1 2) stores nothing", Spec(field_spec("V", "100", "A")).kw("VARLEN(1 2)"), {},
       [](FieldDef& f) { f.storage_length = 100; }, {M(0, "DDS0205", "Keyword VARLEN takes 0 to 1 parameter(s); 2 given")}},
      {"VARLEN on packed", Spec(field_spec("P", "5", "P")).kw("VARLEN"), {}, [](FieldDef& f) { f.storage_length = 3; },
       {M(0, "DDS1014", "Keyword VARLEN on field P is not valid for type P")}},
      {"VARLEN on a prepared field that is already variable", field_spec("V"), {},
       [](FieldDef& f) { f.storage_length = 102; }, {}, [] { FieldDef f = prepared(DataType::A, 100); f.var_length = Variable{}; return f; }()},
      {"a length from a reference with the line's own over it", field_spec("V", "20"), {},
       [](FieldDef& f) { f.storage_length = 20; f.length = 20; }, {}, [&] { FieldDef f = varchar; f.length = 20; return f; }()},
  });
}

// Messages about a keyword name the record on which the keyword begins, even when the bad
// parameter stands on the next one: the overlong heading is on record 2 and is reported on record
// 1. Messages about the line's positions come before those about its usage. A usage other than
// blank or B is reported, and the field is kept with its usage unchanged.
TEST(CompileField, UsageTextHeadingsAliasCcsidAndNull) {
  // Keywords differ in how much survives a mistake. COLHDG drops a bad heading and keeps the
  // others, but four headings refuse the keyword as a whole and leave the reference's "Old".
  // ALWNULL(X) is reported and still applied. The continued TEXT has 27 + 24 = 51 characters, one
  // over the limit. Alias lengths are split so that they meet the edge: 29 + 1 = 30 is accepted
  // and 29 + 2 = 31 is not. CCSID is accepted on types A and G and refused on P and H.
  run({
      {"usage B", Spec(field_spec("C", "5", "A")).at(38, "B"), {},
       [](FieldDef& f) { f.usage = Usage::Both; f.storage_length = 5; }, {}},
      {"usage I", Spec(field_spec("C", "5", "A")).at(38, "I"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1007", "Field C: usage I is not valid in a database file; use blank or B")}},
      {"position checks come first", Spec(field_spec("C", "5", "A")).at(8, "01").at(38, "X"), {},
       [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1),
        M(0, "DDS1007", "Field C: usage X is not valid in a database file; use blank or B")}},
      {"COLHDG keeps the good headings", field_spec("C", "5", "A"), {"COLHDG('A' +", "'This heading is far too long')"},
       [](FieldDef& f) { f.column_headings = {"A"}; f.storage_length = 5; },
       {M(1, "DDS0206", "Keyword COLHDG: parameter 'This heading is far too long' is not valid: longer than 20 characters")}},
      {"COLHDG with three headings", Spec(field_spec("C", "5", "A")).kw("COLHDG('A' 'b c' 'D')"), {},
       [](FieldDef& f) { f.column_headings = {"A", "b c", "D"}; f.storage_length = 5; }, {}},
      {"COLHDG with an unquoted heading", Spec(field_spec("C", "5", "A")).kw("COLHDG(A 'B')"), {},
       [](FieldDef& f) { f.column_headings = {"B"}; f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword COLHDG: parameter A is not valid: must be quoted")}},
      {"COLHDG with four headings keeps the reference's", Spec(field_spec("C", "5", "A")).kw("COLHDG('1' '2' '3' '4')"), {},
       [](FieldDef& f) { f.column_headings = {"Old"}; f.storage_length = 5; },
       {M(0, "DDS0205", "Keyword COLHDG takes 1 to 3 parameter(s); 4 given")},
       [] { FieldDef f = prepared(DataType::A, 5); f.column_headings = {"Old"}; return f; }()},
      {"TEXT", Spec(field_spec("C", "5", "A")).kw("TEXT('Customer name')"), {},
       [](FieldDef& f) { f.text = "Customer name"; f.storage_length = 5; }, {}},
      {"TEXT of 51 characters", field_spec("C", "5", "A"), {"TEXT('" + std::string(27, 'x') + "+", std::string(24, 'y') + "')"},
       [](FieldDef& f) { f.storage_length = 5; },
       {M(1, "DDS0206", "Keyword TEXT: parameter '" + std::string(27, 'x') + std::string(24, 'y') +
                            "' is not valid: longer than 50 characters")}},
      {"ALIAS(CUSTOMER_NAME)", Spec(field_spec("C", "5", "A")).kw("ALIAS(customer_name)"), {},
       [](FieldDef& f) { f.alias = "CUSTOMER_NAME"; f.storage_length = 5; }, {}},
      {"ALIAS(1ABC)", Spec(field_spec("C", "5", "A")).kw("ALIAS(1ABC)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword ALIAS: parameter 1ABC is not valid: 1 to 30 letters, digits or underscores")}},
      {"ALIAS('X')", Spec(field_spec("C", "5", "A")).kw("ALIAS('X')"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword ALIAS: parameter 'X' is not valid: 1 to 30 letters, digits or underscores")}},
      {"ALIAS of 30 characters", Spec(field_spec("C", "5", "A")).kw("ALIAS(" + std::string(29, 'A') + "+"), {"A)"},
       [](FieldDef& f) { f.alias = std::string(30, 'A'); f.storage_length = 5; }, {}},
      {"ALIAS of 31 characters", Spec(field_spec("C", "5", "A")).kw("ALIAS(" + std::string(29, 'A') + "+"),
       {"AA)"}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword ALIAS: parameter " + std::string(31, 'A') + " is not valid: 1 to 30 letters, digits or underscores")}},
      // Characters, not bytes: N WITH TILDE takes two bytes and is a name character, as # is.
      {"ALIAS of 30 characters, one a national character", Spec(field_spec("C", "5", "A")).kw("ALIAS(\u00d1" + std::string(28, 'A') + "+"),
       {"A)"}, [](FieldDef& f) { f.alias = "\u00d1" + std::string(29, 'A'); f.storage_length = 5; }, {}},
      {"ALIAS with E WITH ACUTE", Spec(field_spec("C", "5", "A")).kw("ALIAS(CAF\u00c9)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword ALIAS: parameter CAF\u00c9 is not valid: 1 to 30 letters, digits or underscores")}},
      {"CCSID(37)", Spec(field_spec("C", "5", "A")).kw("CCSID(37)"), {}, [](FieldDef& f) { f.ccsid = 37; f.storage_length = 5; }, {}},
      {"CCSID(65535) on graphic", Spec(field_spec("G", "5", "G")).kw("CCSID(65535)"), {},
       [](FieldDef& f) { f.ccsid = 65535; f.storage_length = 10; }, {}},
      {"CCSID(0)", Spec(field_spec("C", "5", "A")).kw("CCSID(0)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword CCSID: parameter 0 is not valid: must be 1 to 65535")}},
      {"CCSID(65536)", Spec(field_spec("C", "5", "A")).kw("CCSID(65536)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword CCSID: parameter 65536 is not valid: must be 1 to 65535")}},
      {"CCSID on packed", Spec(field_spec("P", "5", "P")).kw("CCSID(37)"), {}, [](FieldDef& f) { f.storage_length = 3; },
       {M(0, "DDS1014", "Keyword CCSID on field P is not valid for type P")}},
      {"CCSID on H", Spec(field_spec("H", "5", "H")).kw("CCSID(37)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1014", "Keyword CCSID on field H is not valid for type H")}},
      {"ALWNULL", Spec(field_spec("C", "5", "A")).kw("ALWNULL"), {}, [](FieldDef& f) { f.allows_null = true; f.storage_length = 5; }, {}},
      {"ALWNULL(X) still allows null", Spec(field_spec("C", "5", "A")).kw("ALWNULL(X)"), {},
       [](FieldDef& f) { f.allows_null = true; f.storage_length = 5; }, {M(0, "DDS0205", "Keyword ALWNULL takes 0 parameter(s); 1 given")}},
  });
}

// A number fits when its integer digits and its decimals each fit. For 5,2 that means three
// integer digits and two decimals: -123.4 fits, as the sign takes no digit, while 1234.5 has four
// integer digits and 1.234 has three decimals. Leading zeros do not count, so 0.5 fits 2,2, which
// has no integer position. The accepted text is stored as written, as in 007.
TEST(CompileField, DefaultValues) {
  // The kind of the literal is checked against the field: an unquoted ABC counts as numeric and is
  // refused on characters. Hexadecimal is measured in bytes, so X'C1C2' fills one graphic
  // character but is too long for one of type A. A date's default only has to match the format's
  // length in these rows, 10 for *ISO. A refused value leaves the reference's default in place,
  // whereas DFT(*NULL) without ALWNULL is reported and stored all the same. Once the length has
  // dropped the field, its other keywords give no messages.
  run({
      {"DFT('ABC') on 2 characters", Spec(field_spec("C", "2", "A")).kw("DFT('ABC')"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS1015", "Field C: DFT value is longer than the field")}},
      {"DFT('AB') on 2 characters", Spec(field_spec("C", "2", "A")).kw("DFT('AB')"), {},
       [](FieldDef& f) { f.default_value = DefaultQuoted{"AB"}; f.storage_length = 2; }, {}},
      {"DFT(12.34) on 5,2", Spec(field_spec("N", "5", "S", "2")).kw("DFT(12.34)"), {},
       [](FieldDef& f) { f.default_value = DefaultNumber{"12.34"}; f.storage_length = 5; }, {}},
      {"DFT(-123.4) on 5,2", Spec(field_spec("N", "5", "S", "2")).kw("DFT(-123.4)"), {},
       [](FieldDef& f) { f.default_value = DefaultNumber{"-123.4"}; f.storage_length = 5; }, {}},
      {"DFT(1234.5) on 5,2", Spec(field_spec("N", "5", "S", "2")).kw("DFT(1234.5)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1015", "Field N: DFT value does not fit the field")}},
      {"DFT(1.234) on 5,2", Spec(field_spec("N", "5", "S", "2")).kw("DFT(1.234)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1015", "Field N: DFT value does not fit the field")}},
      {"DFT(007) on 3,0", Spec(field_spec("N", "3", "P", "0")).kw("DFT(007)"), {},
       [](FieldDef& f) { f.default_value = DefaultNumber{"007"}; f.storage_length = 2; }, {}},
      {"DFT(0.5) on 2,2", Spec(field_spec("N", "2", "P", "2")).kw("DFT(0.5)"), {},
       [](FieldDef& f) { f.default_value = DefaultNumber{"0.5"}; f.storage_length = 2; }, {}},
      {"DFT(1E3) on a number", Spec(field_spec("N", "5", "P")).kw("DFT(1E3)"), {}, [](FieldDef& f) { f.storage_length = 3; },
       {M(0, "DDS1015", "Field N: DFT value does not fit the field")}},
      {"DFT(X'C1C2') on 1 graphic", Spec(field_spec("G", "1", "G")).kw("DFT(X'C1C2')"), {},
       [](FieldDef& f) { f.default_value = DefaultHex{{0xC1, 0xC2}}; f.storage_length = 2; }, {}},
      {"DFT(X'C1C2') on 1 character", Spec(field_spec("C", "1", "A")).kw("DFT(X'C1C2')"), {}, [](FieldDef& f) { f.storage_length = 1; },
       {M(0, "DDS1015", "Field C: DFT value is longer than the field")}},
      {"DFT(X'01') on packed", Spec(field_spec("N", "1", "P")).kw("DFT(X'01')"), {}, [](FieldDef& f) { f.storage_length = 1; },
       {M(0, "DDS1015", "Field N: DFT value is hexadecimal but the field is not character")}},
      {"DFT('1') on packed", Spec(field_spec("N", "1", "P")).kw("DFT('1')"), {}, [](FieldDef& f) { f.storage_length = 1; },
       {M(0, "DDS1015", "Field N: DFT value is a quoted string but the field is numeric")}},
      {"DFT(ABC) on characters", Spec(field_spec("C", "5", "A")).kw("DFT(ABC)"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1015", "Field C: DFT value is numeric but the field is not")}},
      {"DFT((1)) is not a literal", Spec(field_spec("C", "5", "A")).kw("DFT((1))"), {}, [](FieldDef& f) { f.storage_length = 5; },
       {M(0, "DDS1015", "Field C: DFT value is not a literal")}},
      {"DFT on a date of the format's length", Spec(field_spec("D", "", "L")).kw("DFT('2026-12-31')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.default_value = DefaultQuoted{"2026-12-31"}; f.storage_length = 10; }, {}},
      {"DFT on a date of another length", Spec(field_spec("D", "", "L")).kw("DFT('26-12-31')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS1015", "Field D: DFT value does not match the format length")}},
      {"DFT(*NULL) with ALWNULL", Spec(field_spec("C", "5", "A")).kw("ALWNULL DFT(*NULL)"), {},
       [](FieldDef& f) { f.allows_null = true; f.default_value = DefaultNull{}; f.storage_length = 5; }, {}},
      {"DFT(*NULL) without ALWNULL is still recorded", Spec(field_spec("C", "5", "A")).kw("DFT(*null)"), {},
       [](FieldDef& f) { f.default_value = DefaultNull{}; f.storage_length = 5; },
       {M(0, "DDS1019", "Field C: DFT(*NULL) requires ALWNULL")}},
      {"a refused DFT keeps the reference's default", Spec(field_spec("C", "5", "A")).kw("DFT('TOOLONG')"), {},
       [](FieldDef& f) { f.default_value = DefaultQuoted{"X"}; f.storage_length = 5; },
       {M(0, "DDS1015", "Field C: DFT value is longer than the field")},
       [] { FieldDef f = prepared(DataType::A, 5); f.default_value = DefaultQuoted{"X"}; return f; }()},
      {"DFT of a dropped field is not looked at", Spec(field_spec("N", "64", "P")).kw("DFT('x') EDTCDE(j)"), {}, nullptr,
       {M(0, "DDS1005", "Field N: length 64 is not valid for type P; allowed 1 to 63")}},
  });
}

// An edit code is a single character from a fixed set, optionally followed by *CR, a minus, an
// asterisk or one currency symbol. The symbol is counted in characters, not bytes, so a pound sign
// passes though it takes two bytes in UTF-8, while two dollar signs fail, quoted or not. A bad
// option refuses the code with it: EDTCDE(1 X) stores nothing at all.
TEST(CompileField, EditCodesAndWords) {
  // A field has an edit code or an edit word, not both. Giving the two on one line stores neither,
  // and it also clears the code the reference supplied; EDTWRD alone clears that code and stores
  // the word. A refusal by type leaves the rest of the field as it was, so a date keeps its format
  // and separator. The TEXT after EDTCDE(Y -) shows that the lone minus does not disturb the
  // keyword that follows.
  run({
      {"EDTCDE(J) on packed", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(J)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'J', std::nullopt}; f.storage_length = 4; }, {}},
      // The lexer upper-cases unquoted parameters, so only a quoted j reaches the check.
      {"EDTCDE(j) unquoted is J", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(j)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'J', std::nullopt}; f.storage_length = 4; }, {}},
      {"EDTCDE('j')", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE('j')"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter 'j' is not valid: not an edit code")}},
      {"EDTCDE(E)", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(E)"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter E is not valid: not an edit code")}},
      {"EDTCDE(12)", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(12)"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter 12 is not valid: not an edit code")}},
      {"EDTCDE(1 '$')", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 '$')"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'1', "$"}; f.storage_length = 4; }, {}},
      {"EDTCDE(1 *CR)", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 *CR)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'1', "*CR"}; f.storage_length = 4; }, {}},
      {"EDTCDE(Y -)", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(Y -) TEXT('t')"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'Y', "-"}; f.text = "t"; f.storage_length = 4; }, {}},
      {"EDTCDE(J $): a currency symbol unquoted", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(J $)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'J', "$"}; f.storage_length = 4; }, {}},
      {"EDTCDE(3 *): asterisk fill", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(3 *)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'3', "*"}; f.storage_length = 4; }, {}},
      {"EDTCDE(1 \u00a3): a currency symbol outside ASCII", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 \u00a3)"), {},
       [](FieldDef& f) { f.edit_code = EditCode{'1', "\u00a3"}; f.storage_length = 4; }, {}},
      {"EDTCDE(1 X)", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 X)"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter X is not valid: use *CR, - or a currency symbol")}},
      {"EDTCDE(1 5): a digit is no currency symbol", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 5)"), {},
       [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter 5 is not valid: use *CR, - or a currency symbol")}},
      {"EDTCDE(1 $$) unquoted", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 $$)"), {},
       [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter $$ is not valid: use *CR, - or a currency symbol")}},
      {"EDTCDE(1 '$$')", Spec(field_spec("N", "7", "P", "2")).kw("EDTCDE(1 '$$')"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTCDE: parameter '$$' is not valid: use *CR, - or a currency symbol")}},
      {"EDTCDE on characters", Spec(field_spec("C", "7", "A")).kw("EDTCDE(J)"), {}, [](FieldDef& f) { f.storage_length = 7; },
       {M(0, "DDS1014", "Keyword EDTCDE on field C is not valid for type A")}},
      {"EDTWRD", Spec(field_spec("N", "7", "P", "2")).kw("EDTWRD('  ,  0.  ')"), {},
       [](FieldDef& f) { f.edit_word = "  ,  0.  "; f.storage_length = 4; }, {}},
      {"EDTWRD unquoted", Spec(field_spec("N", "7", "P", "2")).kw("EDTWRD(X)"), {}, [](FieldDef& f) { f.storage_length = 4; },
       {M(0, "DDS0206", "Keyword EDTWRD: parameter X is not valid: must be quoted")}},
      {"EDTWRD on a date", Spec(field_spec("D", "", "L")).kw("EDTWRD('x')"), {},
       [](FieldDef& f) { f.length = 10; f.date_format = DateFormat::ISO; f.date_separator = '-'; f.storage_length = 10; },
       {M(0, "DDS1014", "Keyword EDTWRD on field D is not valid for type L")}},
      {"EDTCDE with EDTWRD stores neither and clears the reference's", Spec(field_spec("N", "7", "P", "2")).kw("EDTWRD('x') EDTCDE(J)"),
       {}, [](FieldDef& f) { f.edit_code.reset(); f.storage_length = 4; }, {M(0, "DDS0210", "Keyword EDTWRD cannot be used with EDTCDE")},
       [] { FieldDef f = prepared(DataType::P, 7, 2); f.edit_code = EditCode{'Z', std::nullopt}; return f; }()},
      {"EDTWRD replaces the reference's edit code", Spec(field_spec("N", "7", "P", "2")).kw("EDTWRD('x')"), {},
       [](FieldDef& f) { f.edit_code.reset(); f.edit_word = "x"; f.storage_length = 4; }, {},
       [] { FieldDef f = prepared(DataType::P, 7, 2); f.edit_code = EditCode{'Z', std::nullopt}; return f; }()},
  });
}

// A field may carry check codes and one value test, which is VALUES, RANGE or a comparison. The
// codes are stored first whatever the order on the line: COMP(EQ 1) CHECK(MF) gives CHECK, then
// the comparison. CMP and COMP count as one keyword, so the second of them is reported as a
// repetition and the first stands. Two different value tests clash, and nothing is kept then, not
// even a CHECK given beside them.
TEST(CompileField, ValidityKeywords) {
  // Expected operands for the rows below. The kind is part of the comparison: numbers are unquoted
  // words, and character values are quoted. The lambdas hold these by reference, which is sound
  // because run calls them before this test returns.
  const ConditionValue n1{ParamKind::Word, "1", {}}, n2{ParamKind::Word, "2", {}}, n5{ParamKind::Word, "5", {}};
  const ConditionValue qa{ParamKind::Quoted, "A", {}}, qb{ParamKind::Quoted, "B", {}};
  // Values must be of the field's kind: '2' is refused on a number and an unquoted A on
  // characters. One bad entry refuses the whole VALUES list, unlike CHECK, which skips a quoted
  // code and keeps MF and ME around it. A validity keyword on the line replaces the reference's
  // tests entirely, and it does so even when it is refused: RANGE(1) leaves the field with no
  // test. That differs from DFT, where a refused value leaves the reference's in place.
  run({
      {"VALUES with RANGE", Spec(field_spec("N", "3", "P")).kw("VALUES(1 2) RANGE(1 5)"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS0210", "Keyword RANGE cannot be used with VALUES")}},
      {"COMP with CHECK: both kept, the check codes first; CMP after COMP is the same keyword twice",
       Spec(field_spec("N", "3", "P")).kw("COMP(EQ 1) CHECK(MF) CMP(GT 1)"), {},
       [&](FieldDef& f) { f.validity = {CheckCodes{{"MF"}}, Comparison{RelationalOperator::EQ, n1}}; f.storage_length = 2; },
       {M(0, "DDS0208", "Keyword CMP is specified more than once")}},
      {"VALUES and RANGE with CHECK: the two value tests still clash and nothing is kept",
       Spec(field_spec("N", "3", "P")).kw("RANGE(1 5) CHECK(ME) VALUES(1 2)"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS0210", "Keyword RANGE cannot be used with VALUES")}},
      {"CHECK with VALUES on characters", Spec(field_spec("C", "1", "A")).kw("CHECK(MF) VALUES('A' 'B')"), {},
       [&](FieldDef& f) { f.validity = {CheckCodes{{"MF"}}, ValuesList{{qa, qb}}}; f.storage_length = 1; }, {}},
      {"VALUES on a number", Spec(field_spec("N", "3", "P")).kw("VALUES(1 2 5)"), {},
       [&](FieldDef& f) { f.validity = {ValuesList{{n1, n2, n5}}}; f.storage_length = 2; }, {}},
      {"VALUES on characters", Spec(field_spec("C", "1", "A")).kw("VALUES('A' 'B')"), {},
       [&](FieldDef& f) { f.validity = {ValuesList{{qa, qb}}}; f.storage_length = 1; }, {}},
      {"VALUES unquoted on characters", Spec(field_spec("C", "1", "A")).kw("VALUES(A 'B')"), {},
       [](FieldDef& f) { f.storage_length = 1; }, {M(0, "DDS0206", "Keyword VALUES: parameter A is not valid: must be quoted")}},
      {"RANGE", Spec(field_spec("N", "3", "P")).kw("RANGE(1 5)"), {},
       [&](FieldDef& f) { f.validity = {ValueRange{n1, n5}}; f.storage_length = 2; }, {}},
      {"RANGE with one value", Spec(field_spec("N", "3", "P")).kw("RANGE(1)"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS0205", "Keyword RANGE takes 2 parameter(s); 1 given")}},
      {"CMP", Spec(field_spec("N", "3", "P")).kw("CMP(GE 2)"), {},
       [&](FieldDef& f) { f.validity = {Comparison{RelationalOperator::GE, n2}}; f.storage_length = 2; }, {}},
      {"COMP with a bad operator", Spec(field_spec("N", "3", "P")).kw("COMP(EX 2)"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS0206", "Keyword COMP: parameter EX is not valid: not a relational operator")}},
      {"COMP with a quoted operator", Spec(field_spec("N", "3", "P")).kw("COMP('EQ' 2)"), {}, [](FieldDef& f) { f.storage_length = 2; },
       {M(0, "DDS0206", "Keyword COMP: parameter 'EQ' is not valid: not a relational operator")}},
      {"COMP with a quoted value on a number", Spec(field_spec("N", "3", "P")).kw("COMP(EQ '2')"), {},
       [](FieldDef& f) { f.storage_length = 2; }, {M(0, "DDS0206", "Keyword COMP: parameter '2' is not valid: must be a number")}},
      {"CHECK skips quoted codes", Spec(field_spec("C", "5", "A")).kw("CHECK(MF 'X' ME)"), {},
       [](FieldDef& f) { f.validity = {CheckCodes{{"MF", "ME"}}}; f.storage_length = 5; },
       {M(0, "DDS0206", "Keyword CHECK: parameter 'X' is not valid: must be a check code")}},
      {"a validity keyword replaces the reference's", Spec(field_spec("N", "3", "P")).kw("RANGE(1 5)"), {},
       [&](FieldDef& f) { f.validity = {ValueRange{n1, n5}}; f.storage_length = 2; }, {},
       [&] { FieldDef f = prepared(DataType::P, 3); f.validity = {CheckCodes{{"MF"}}}; return f; }()},
      {"a refused validity keyword still empties the reference's", Spec(field_spec("N", "3", "P")).kw("RANGE(1)"), {},
       [](FieldDef& f) { f.validity.clear(); f.storage_length = 2; }, {M(0, "DDS0205", "Keyword RANGE takes 2 parameter(s); 1 given")},
       [&] { FieldDef f = prepared(DataType::P, 3); f.validity = {CheckCodes{{"MF"}}}; return f; }()},
  });
}

// Two bad keywords on two records show that each message gets the number of its own record and not
// that of the field line, which is 0.
TEST(CompileField, KeywordMessagesLandOnTheirRecords) {
  auto got = compile(field_spec("C", "5", "A"), {"TEXT(X)", "CCSID(0)"});
  EXPECT_EQ(got.messages, (Messages{M(1, "DDS0206", "Keyword TEXT: parameter X is not valid: must be quoted"),
                                    M(2, "DDS0206", "Keyword CCSID: parameter 0 is not valid: must be 1 to 65535")}));
}

// copy_access_path over a fixture file whose format is keyed on CUSTNO, descending, then REGION.
class CopyAccessPath : public ::testing::Test {
protected:
  // Builds anew for each test a library with one file of two formats, one file with none, and a
  // target format that has no keys yet.
  void SetUp() override {
    RecordFormat keyed;
    keyed.name = name("CUSTREC");
    for (const char* n : {"CUSTNO", "REGION", "NAME"}) {
      FieldDef f;
      f.name = name(n);
      f.length = 5;
      keyed.fields.push_back(f);
    }
    // The first two values of a key are the index of its field within the format and the number of
    // its record. Neither holds for another format, so a copy has to set both again; the sort
    // order and the flags are to be carried over.
    keyed.keys = {KeyField{0, 8, name("CUSTNO"), KeySort::Signed, true, false},
                  KeyField{1, 9, name("REGION"), KeySort::Unsigned, false, true}};
    RecordFormat plain;
    plain.name = name("PLAIN");
    // The format without keys is put first on purpose: it is the one found when no format name is
    // given.
    resolver.add(name("LIB"), name("KEYED"), DdsFile{LogicalFile{{plain, keyed}}});
    resolver.add(name("LIB"), name("NOFORMATS"), DdsFile{LogicalFile{}});
    target.name = name("NEWREC");
    // CUSTNO is at index 1 here but at 0 in the source, and REGION is left out. Keys copied by
    // index instead of by name would therefore give a wrong result.
    for (const char* n : {"NAME", "CUSTNO"}) {
      FieldDef f;
      f.name = name(n);
      target.fields.push_back(f);
    }
  }
  FileRef file(const char* n) { return FileRef{std::nullopt, name("LIB"), name(n)}; }

  fixture::FixtureResolver resolver;
  RecordFormat target;
  Messages messages;
};

TEST_F(CopyAccessPath, CopiesTheKeysOfTheNamedFormat) {
  copy_access_path(target, name("CUSTREC"), 3, file("KEYED"), resolver, messages);
  // CUSTNO keeps its sort order and flags, but gets index 1 in the target and record 3, the number
  // passed in. REGION has no counterpart in the target, so it is reported and left out without
  // stopping the copy of the other key.
  EXPECT_EQ(target.keys, (std::vector<KeyField>{KeyField{1, 3, name("CUSTNO"), KeySort::Signed, true, false}}));
  EXPECT_EQ(messages, (Messages{M(3, "DDS1008", "Key field REGION is not a field of the record format")}));
}

// Without a name the search takes the file's first format and does not look on for one that has
// keys. That is PLAIN here, so nothing is copied although CUSTREC in the same file has two keys.
TEST_F(CopyAccessPath, TheFirstFormatWithoutANameHasNoKeys) {
  copy_access_path(target, std::nullopt, 3, file("KEYED"), resolver, messages);
  EXPECT_TRUE(target.keys.empty());
  EXPECT_EQ(messages, (Messages{M(3, "DDS3008", "REFACCPTH: LIB/KEYED has no access path to copy")}));
}

// The three calls share one message list, and the record numbers 3, 4 and 5 tell their messages
// apart. A missing format and a missing file have different message ids, and in each case the
// target is left without keys.
TEST_F(CopyAccessPath, MissingFormatsAndFiles) {
  copy_access_path(target, name("NONE"), 3, file("KEYED"), resolver, messages);
  // No name was asked for, so the message has an empty one, which is why the expected text has two
  // spaces in a row.
  copy_access_path(target, std::nullopt, 4, file("NOFORMATS"), resolver, messages);
  copy_access_path(target, std::nullopt, 5, file("GONE"), resolver, messages);
  EXPECT_TRUE(target.keys.empty());
  EXPECT_EQ(messages, (Messages{M(3, "DDS3005", "Record format NONE not found in LIB/KEYED"),
                                M(4, "DDS3005", "Record format  not found in LIB/NOFORMATS"),
                                M(5, "DDS3002", "Reference file LIB/GONE not found")}));
}

} // namespace
} // namespace dds
