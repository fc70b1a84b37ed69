// The printer-file compiler on source fixtures: the messages in order and the printed model
// (formats, items with their places, indicators, editing and spacing).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dds/compile/printer_file.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"
#include "support/utf8.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::M;
using fixture::name;
using fixture::record_spec;
using fixture::Spec;

// A line placed at line (positions 39-41) and position (42-44), both right-aligned.
Spec placed(Spec s, std::string_view line, std::string_view position) {
  // Right-aligning means the text ends in column 41, so its start is 42 minus its length: "1" goes
  // to column 41 and "001" to column 39. The text must have at most three characters; a fourth
  // would start in column 38, which holds the usage. An empty text leaves the columns as they are,
  // which is how the cases describe a line with no line number.
  if (!line.empty()) s.at(42 - line.size(), line);
  // The same sum for the position, ending in column 44: "5" goes to column 44 and "+10" fills
  // columns 42 to 44. A sign counts as one of the three characters, so a relative position written
  // here goes no higher than +99.
  if (!position.empty()) s.at(45 - position.size(), position);
  return s;
}
// Gives a field a valid place, so that a case about types, lengths or keywords gets no message
// about columns 39-44. This is why so many expected texts end in "@1,5". Several items of one
// format may share the place without a message. The cases about the place itself call placed()
// instead.
Spec item(std::string_view n, std::string_view length = "", std::string_view type = "", std::string_view decimals = "") {
  return placed(field_spec(n, length, type, decimals), "1", "5");
}
// The name columns stay blank and the value comes from the keyword area, either as a bare quoted
// text or through DFT or MSGCON. In the summary such an item has "-" where a name would stand.
Spec constant(std::string_view keywords) { return placed(Spec{}.at(6, "A"), "1", "5").kw(keywords); }
// The line itself is no different from the one kw_line builds. It applies to the file because it
// stands before the first record format, so a case must list it there.
Spec file_kw(std::string_view k) { return Spec{}.at(6, "A").kw(k); }
// A line of keywords only, continuing the specification before it.
Spec kw_line(std::string_view k) { return Spec{}.at(6, "A").kw(k); }

// The four numbers follow the order down the page: skip before, space before, space after, skip
// after. SPACEB(7) SPACEA(255) therefore reads sp[0,7,255,0].
std::string spacing(const PrinterSpacing& s) {
  // Spacing equal to the default adds nothing, which keeps the expected texts short. Once one
  // value differs, all four are printed, and a keyword that was not given shows as 0, just like
  // SPACEB(0).
  if (s == PrinterSpacing{}) return "";
  return fmt::format(" sp[{},{},{},{}]", s.skip_before, s.space_before, s.space_after, s.skip_after);
}

// Turns the variant into a short text that differs for each kind of item, so that a wrong kind
// shows up as a plain text difference in a failed test.
std::string kind(const PrinterItemKind& k) {
  // One overload for each alternative of PrinterItemKind. std::visit needs a call that compiles
  // for every alternative, so a new kind that no overload accepts stops the build here until its
  // text is added.
  struct Visit {
    std::string operator()(const PrintCharacter& c) const {
      // Type A is written as C, as in C30, and the other character types keep their own letter, as
      // in O20 or G10. This lets a case tell a double-byte field from a plain one of the same
      // length.
      return c.type == DataType::A ? fmt::format("C{}", c.length) : fmt::format("{}{}", data_type_letter(c.type), c.length);
    }
    // The source type is not part of the text: a zoned field of 4 digits and a referenced binary
    // field of 4 digits both read N4,0.
    std::string operator()(const PrintNumeric& n) const { return fmt::format("N{},{}", n.digits, n.decimals); }
    std::string operator()(const PrintFloat& f) const {
      // The trailing d marks double precision: 17 digits with 4 decimals read F17,4d, and a single
      // precision field of 9 digits with 2 decimals reads F9,2.
      return fmt::format("F{},{}{}", f.digits, f.decimals, f.double_precision ? "d" : "");
    }
    std::string operator()(const PrintDateTimeField& d) const {
      // Letter, format and length follow each other without separators: L*MDY8 is type L in format
      // *MDY, 8 characters long. A timestamp has no format text, so it reads Z26.
      return fmt::format("{}{}{}", data_type_letter(d.type), d.format, d.length);
    }
    std::string operator()(const PrintConstant& c) const { return "'" + c.text + "'"; }
    std::string operator()(const PrintMessageConstant& m) const {
      // The message file is printed as one text with its library if the source names one, as in
      // MYLIB/MYMSGF. Without a library it is the file name alone.
      return fmt::format("MSGCON({} {} {})", m.length, m.message, m.file);
    }
    std::string operator()(const PrintDate&) const { return "DATE"; }
    std::string operator()(const PrintTime&) const { return "TIME"; }
    std::string operator()(const PrintPageNumber&) const { return "PAGNBR"; }
  };
  return std::visit(Visit{}, k);
}

// One item in a line: NAME KIND @LINE,[+]POSITION [ind[..]] [edit] [spacing] [u] [h].
std::string summary(const PrinterItem& i) {
  // An unnamed item shows "-". A line number of 0 stands for blank line columns, since a written 0
  // is refused, and the plus sign separates a relative position from an absolute one: "@0,+2" is
  // two on from the item before, "@0,60" is position 60.
  std::string out = fmt::format("{} {} @{},{}{}", i.name.empty() ? "-" : i.name, kind(i.kind), i.line, i.relative ? "+" : "",
                                i.position);
  if (!i.indicators.empty()) {
    out += " ind[";
    // Indicators are printed in the order of their groups and always with two digits, so a source
    // that writes "N 1" still reads N01. Blank groups leave no entry: " 01N02" gives [01 N02].
    for (std::size_t n = 0; n < i.indicators.size(); ++n)
      out += fmt::format("{}{}{:02}", n ? " " : "", i.indicators[n].on ? "" : "N", i.indicators[n].number);
    out += "]";
  }
  // An item has an edit code, an edit word or neither, because they share one variant. With
  // neither, both get_if calls return null and nothing is added.
  if (const auto* code = std::get_if<PrinterEditCode>(&i.edit)) {
    std::string second;
    // The optional second character of an edit code is held as a code point, so it is encoded as
    // UTF-8 before it joins the text. It follows the code directly: EDTCDE(1 $) reads edtcde(1$).
    if (code->second) support::append_utf8(second, *code->second);
    out += fmt::format(" edtcde({}{})", code->code, second);
  } else if (const auto* word = std::get_if<PrinterEditWord>(&i.edit)) {
    out += " edtwrd('" + word->text + "')";
  }
  out += spacing(i.spacing);
  if (i.underline) out += " u";
  if (i.highlight) out += " h";
  return out;
}

// Flattens the whole compiled file into one line that a case can compare: the file attributes
// first, then each format with its items in braces. Formats are separated by "; " and items by " |
// ", in the order of the model, so a change of order fails a case too.
std::string summary(const std::optional<PrinterFile>& file) {
  // A compile that returned no model gets words of its own, so it cannot be mistaken for a file
  // whose format has no items, which reads like "R1{}".
  if (!file) return "no file";
  std::string out;
  if (file->text) out += "text '" + *file->text + "' ";
  if (file->indicator_area) out += "INDARA ";
  for (std::size_t f = 0; f < file->formats.size(); ++f) {
    const PrinterFormat& format = file->formats[f];
    out += fmt::format("{}{}", f ? "; " : "", format.name.empty() ? "-" : format.name);
    if (format.text) out += " '" + *format.text + "'";
    // This is the spacing given on the record format. It stands before the brace, while the
    // spacing of an item stands inside, so a keyword attached to the wrong level changes the text.
    out += spacing(format.spacing) + "{";
    for (std::size_t n = 0; n < format.items.size(); ++n) out += (n ? " | " : "") + summary(format.items[n]);
    out += "}";
  }
  return out;
}

// One source with all it must produce. The label appears in the output of a failed check, since
// the cases of a test share one loop and one pair of checks.
struct SourceCase {
  const char* label;
  std::vector<std::string> lines;
  // The complete list in order, not a selection: one extra or missing message fails the case. The
  // first argument of M is the line counted from 0, or nullopt for a message about the source as a
  // whole, and a last argument of 1 marks a warning.
  Messages messages;
  std::string file; // summary(), or "no file"
};

// Takes each source through all the steps from text to model. With no resolver given,
// resolver_or_builtin chooses the one to use; the cases that reference other files pass their own.
void run(const std::vector<SourceCase>& cases, const FileResolver* resolver = nullptr) {
  for (const auto& c : cases) {
    // A new list for each case, so that messages do not carry over. All three steps below write to
    // this one list, which means an expected list also covers what reading the records and lines
    // reports before the compile starts.
    Messages messages;
    std::string text;
    for (const auto& l : c.lines) text += l + "\n";
    auto records = text_to_records(text, messages);
    auto lines = read_source_lines(records, messages);
    auto file = compile_printer_file(records, lines, resolver_or_builtin(resolver), messages);
    // EXPECT rather than ASSERT, so a wrong message list does not hide the model and the remaining
    // cases still run.
    EXPECT_EQ(messages, c.messages) << c.label;
    EXPECT_EQ(summary(file), c.file) << c.label;
  }
}

// Covers what a line may be and what becomes of it. Field lines before any record format are each
// reported, and the missing format is reported last, without a line, and leaves no file. A key,
// join, select, omit or help line costs only its own message: the format around it survives as
// "R1{}".
TEST(PrinterFile, FormatsAndLines) {
  // MSGCON differs from a field when it is too wide: a message length of 379 is refused and the
  // constant is dropped, while a character field over 378 is cut to 378 with a warning. A named
  // line with MSGCON keeps its name and becomes a message constant, as TITLE shows.
  run({
      {"fields and constants under their format",
       {file_kw("TEXT('Invoices') INDARA"), Spec(record_spec("HEADER")).kw("SKIPB(3) SPACEA(1) TEXT('Page head')"),
        constant("'Invoice'"), placed(field_spec("NUMBER", "7", "S", "0"), "", "+2"), placed(Spec{}.at(6, "A"), "", "60").kw("DATE"),
        placed(Spec{}.at(6, "A"), "", "+1").kw("TIME"), placed(Spec{}.at(6, "A"), "", "+1").kw("PAGNBR")},
       {},
       "text 'Invoices' INDARA HEADER 'Page head' sp[3,0,1,0]{- 'Invoice' @1,5 | NUMBER N7,0 @0,+2 | - DATE @0,60 | - TIME @0,+1 | "
       "- PAGNBR @0,+1}"},
      {"only field lines", {item("A", "1"), item("B", "2")},
       {M(0, "DDS1022", "A field specification must follow a record format specification"),
        M(1, "DDS1022", "A field specification must follow a record format specification"),
        M(std::nullopt, "DDS5006", "A printer file needs at least one record format")},
       "no file"},
      {"an empty source", {}, {M(std::nullopt, "DDS5006", "A printer file needs at least one record format")}, "no file"},
      {"key, join, select, omit and help lines",
       {record_spec("R1"), Spec{}.at(6, "A").at(17, "K").at(19, "A"), Spec{}.at(17, "J"), Spec{}.at(17, "S").at(19, "X"),
        Spec{}.at(17, "O").at(19, "X"), Spec{}.at(17, "H")},
       {M(1, "DDS1013", "A key specification is not allowed in a printer file"),
        M(2, "DDS1013", "A join specification is not allowed in a printer file"),
        M(3, "DDS1013", "A select specification is not allowed in a printer file"),
        M(4, "DDS1013", "A omit specification is not allowed in a printer file"),
        M(5, "DDS1013", "A help specification is not allowed in a printer file")},
       "R1{}"},
      {"a line without a name or a constant", {record_spec("R1"), placed(Spec{}.at(6, "A"), "1", "5").kw("UNDERLINE")},
       {M(1, "DDS5007", "A field or constant needs a position in positions 42-44")}, "R1{}"},
      {"constants written with DFT and message constants",
       {record_spec("R1"), constant("DFT('Total')"), constant("MSGCON(20 MSG0001 QUSRMSG)"),
        constant("MSGCON(10 MSG0002 MYLIB/MYMSGF)"), Spec(item("TITLE")).kw("MSGCON(30 MSG0003 MYMSGF)")},
       {}, "R1{- 'Total' @1,5 | - MSGCON(20 MSG0001 QUSRMSG) @1,5 | - MSGCON(10 MSG0002 MYLIB/MYMSGF) @1,5 | "
           "TITLE MSGCON(30 MSG0003 MYMSGF) @1,5}"},
      {"DFT that is not quoted, MSGCON without its length or file, or wider than the printer",
       {record_spec("R1"), constant("DFT(12)"), constant("MSGCON(MSG0001 QUSRMSG)"), constant("MSGCON(0 MSG0001 QUSRMSG)"),
        constant("MSGCON(379 MSG0001 QUSRMSG)"), constant("MSGCON(10 MSG0001 A/B/C)")},
       {M(1, "DDS5004", "The parameters of DFT are not valid"), M(2, "DDS5004", "The parameters of MSGCON are not valid"),
        M(3, "DDS5004", "The parameters of MSGCON are not valid"), M(4, "DDS5004", "The parameters of MSGCON are not valid"),
        M(5, "DDS5004", "The parameters of MSGCON are not valid")},
       "R1{}"},
      {"a blank format name and two formats", {record_spec(""), item("A", "1"), record_spec("R2"), item("B", "2")}, {},
       "-{A C1 @1,5}; R2{B C2 @1,5}"},
  });
}

// A wrong place gives two messages for one line. DDS5001 quotes the six columns as they stand,
// blanks included, and DDS5007 follows because the item is then left without a position; the item
// is dropped. Six blank columns give DDS5007 alone, as there is nothing to quote.
TEST(PrinterFile, LineAndPosition) {
  run({
      {"line 1, position 5", {record_spec("R1"), placed(field_spec("F", "1"), "1", "5")}, {}, "R1{F C1 @1,5}"},
      {"no line and +10", {record_spec("R1"), placed(field_spec("F", "1"), "", "+10")}, {}, "R1{F C1 @0,+10}"},
      {"a relative position may be 0 or up to 65535",
       {record_spec("R1"), placed(field_spec("F", "1"), "", "+0"), placed(field_spec("G", "1"), "255", "+99")}, {},
       "R1{F C1 @0,+0 | G C1 @255,+99}"},
      {"position over 378", {record_spec("R1"), placed(field_spec("F", "1"), "001", "379")},
       {M(1, "DDS5001", "Positions 39-44 (001379) must hold a line (39-41) and a position or +n (42-44)"),
        M(1, "DDS5007", "A field or constant needs a position in positions 42-44")},
       "R1{}"},
      {"a line without a position", {record_spec("R1"), placed(field_spec("F", "1"), "1", "")},
       {M(1, "DDS5001", "Positions 39-44 (  1   ) must hold a line (39-41) and a position or +n (42-44)"),
        M(1, "DDS5007", "A field or constant needs a position in positions 42-44")},
       "R1{}"},
      {"all six blank", {record_spec("R1"), field_spec("F", "1")},
       {M(1, "DDS5007", "A field or constant needs a position in positions 42-44")}, "R1{}"},
      {"line 0, line 256, a lone sign and a letter",
       {record_spec("R1"), placed(field_spec("A", "1"), "0", "5"), placed(field_spec("B", "1"), "256", "5"),
        placed(field_spec("C", "1"), "1", "+"), placed(field_spec("D", "1"), "1", "5X")},
       {M(1, "DDS5001", "Positions 39-44 (  0  5) must hold a line (39-41) and a position or +n (42-44)"),
        M(1, "DDS5007", "A field or constant needs a position in positions 42-44"),
        M(2, "DDS5001", "Positions 39-44 (256  5) must hold a line (39-41) and a position or +n (42-44)"),
        M(2, "DDS5007", "A field or constant needs a position in positions 42-44"),
        M(3, "DDS5001", "Positions 39-44 (  1  +) must hold a line (39-41) and a position or +n (42-44)"),
        M(3, "DDS5007", "A field or constant needs a position in positions 42-44"),
        M(4, "DDS5001", "Positions 39-44 (  1 5X) must hold a line (39-41) and a position or +n (42-44)"),
        M(4, "DDS5007", "A field or constant needs a position in positions 42-44")},
       "R1{}"},
  });
}

// The nine columns 8-16 are three groups of three, each a sign column and two for the number. "N 1
// +2 99" splits into "N 1", " +2" and " 99", which gives N01, 02 and 99.
TEST(PrinterFile, Indicators) {
  // The groups stand or fall together: " 01N00" loses the valid 01 as well, because 00 is not an
  // indicator. The item itself is kept and printed without any condition, and the message quotes
  // all nine columns, padded with blanks.
  run({
      {"on, off and a blank group", {record_spec("R1"), Spec(item("F", "1")).at(8, " 01N02")}, {}, "R1{F C1 @1,5 ind[01 N02]}"},
      {"three groups, one digit and a sign", {record_spec("R1"), Spec(item("F", "1")).at(8, "N 1 +2 99")}, {},
       "R1{F C1 @1,5 ind[N01 02 99]}"},
      {"X01: the item without indicators", {record_spec("R1"), Spec(item("F", "1")).at(8, "X01")},
       {M(1, "DDS5009", "Positions 8-16 (X01      ) must hold up to three indicators, each N or blank and 01-99")},
       "R1{F C1 @1,5}"},
      {"N00", {record_spec("R1"), Spec(item("F", "1")).at(8, " 01N00")},
       {M(1, "DDS5009", "Positions 8-16 ( 01N00   ) must hold up to three indicators, each N or blank and 01-99")},
       "R1{F C1 @1,5}"},
  });
}

// A blank type depends on the decimal positions: 9 with 2 decimals is numeric, N9,2, and a length
// alone gives a character field. For type A the decimal positions are dropped without a message.
// Type S without them gets 0, so a length of 4 reads N4,0.
TEST(PrinterFile, TypesAndLengths) {
  // Values that are too large are cut with a warning and the field stays: 500 characters become
  // 378, 70 digits become 63, and 7 decimals in 5 digits become 5. A type or usage that is not
  // allowed, or a length that is blank or 0, drops the field.
  run({
      {"9,2 with a blank type, type A and type P",
       {record_spec("R1"), item("N", "9", "", "2"), item("C", "9", "A", "2"), item("P", "9", "P", "2"), item("Z", "4", "S")},
       {M(3, "DDS5002", "Data type P is not valid in a printer file; use A, S, F, O, J, E, G, L, T or Z")},
       "R1{N N9,2 @1,5 | C C9 @1,5 | Z N4,0 @1,5}"},
      {"the caps, each with its warning",
       {record_spec("R1"), item("LONG", "500", "A"), item("WIDE", "70", "S", "2"), item("DEC", "5", "", "7")},
       {M(1, "DDS5010", "Field LONG: length 500 exceeds the printer maximum of 378", 1),
        M(2, "DDS5010", "Field WIDE: length 70 exceeds the printer maximum of 63", 1),
        M(3, "DDS5011", "Field DEC: decimal positions 7 exceed the 5 digits", 1)},
       "R1{LONG C378 @1,5 | WIDE N63,2 @1,5 | DEC N5,5 @1,5}"},
      {"usage", {record_spec("R1"), Spec(item("I", "1")).at(38, "I"), Spec(item("O", "1")).at(38, "O"), Spec(item("P", "1")).at(38, "P")},
       {M(1, "DDS5003", "Usage I is not valid in a printer file; use blank, O or P")}, "R1{O C1 @1,5 | P C1 @1,5}"},
      {"no length and length 0", {record_spec("R1"), item("A"), item("B", "0"), item("C", "", "S", "2")},
       {M(1, "DDS1004", "Field A: length is required in positions 30-34"),
        M(2, "DDS1004", "Field B: length is required in positions 30-34"),
        M(3, "DDS1004", "Field C: length is required in positions 30-34")},
       "R1{}"},
  });
}

// Besides A and S a printer file takes floating point, the DBCS types, dates, times and
// timestamps; each valid form stands beside the near form that keeps its error.
TEST(PrinterFile, TheOtherTypesAPrinterFileTakes) {
  // The common end of the message for a refused type. The six cases that use it differ in the
  // letter alone, so a change to the list of allowed types is made here once, and again in
  // TypesAndLengths, which spells it out.
  const std::string bad_type = "is not valid in a printer file; use A, S, F, O, J, E, G, L, T or Z";
  // Two kinds of error differ in their result. A length or decimal positions on a date drop the
  // field, while an unknown DATFMT or TIMFMT is reported and the field stays with *ISO.
  // FLTPCN(*HALF) likewise leaves single precision. Single precision takes 9 digits, so 12 without
  // *DOUBLE is refused, and 18 is over the limit of 17 even with it. Graphic fields are cut at
  // 188, the other double-byte types at 378; J2 with 400 is an even and valid length first and is
  // cut afterwards.
  run({
      {"dates: *ISO without DATFMT, the length of each format, the job's format",
       {record_spec("R1"), item("D1", "", "L"), Spec(item("D2", "", "L")).kw("DATFMT(*MDY) DATSEP('/')"),
        Spec(item("D3", "", "L")).kw("DATFMT(*JUL)"), Spec(item("D4", "", "L")).kw("DATFMT(*JOB) DATSEP(*JOB)"),
        Spec(item("D5", "", "L")).kw("DATFMT(*USA)")},
       {},
       "R1{D1 L*ISO10 @1,5 | D2 L*MDY8 @1,5 | D3 L*JUL6 @1,5 | D4 L*JOB8 @1,5 | D5 L*USA10 @1,5}"},
      {"a date with a length, with decimal positions, with an unknown or quoted format",
       {record_spec("R1"), item("D1", "10", "L"), item("D2", "", "L", "2"), Spec(item("D3", "", "L")).kw("DATFMT(*XYZ)"),
        Spec(item("D4", "", "L")).kw("DATFMT('*MDY')"), Spec(item("D5", "", "L")).kw("DATFMT(*MDY *YMD)")},
       {M(1, "DDS5012", "Field D1: a field of type L takes no length in positions 30-34"),
        M(2, "DDS1006", "Field D2: decimal positions are not allowed for type L"),
        M(3, "DDS0206", "Keyword DATFMT: parameter *XYZ is not valid: unknown format"),
        M(4, "DDS0206", "Keyword DATFMT: parameter '*MDY' is not valid: unknown format"),
        M(5, "DDS0205", "Keyword DATFMT takes 1 parameter(s); 2 given")},
       "R1{D3 L*ISO10 @1,5 | D4 L*ISO10 @1,5 | D5 L*ISO10 @1,5}"},
      {"times and timestamps",
       {record_spec("R1"), item("T1", "", "T"), Spec(item("T2", "", "T")).kw("TIMFMT(*HMS) TIMSEP(':')"), item("Z1", "", "Z")},
       {}, "R1{T1 T*ISO8 @1,5 | T2 T*HMS8 @1,5 | Z1 Z26 @1,5}"},
      {"a time with a length or the job's format, a timestamp with a length",
       {record_spec("R1"), item("T1", "8", "T"), Spec(item("T2", "", "T")).kw("TIMFMT(*JOB)"), item("Z1", "26", "Z")},
       {M(1, "DDS5012", "Field T1: a field of type T takes no length in positions 30-34"),
        M(2, "DDS0206", "Keyword TIMFMT: parameter *JOB is not valid: unknown format"),
        M(3, "DDS5012", "Field Z1: a field of type Z takes no length in positions 30-34")},
       "R1{T2 T*ISO8 @1,5}"},
      {"the DBCS types: open, only, either and graphic",
       {record_spec("R1"), item("O1", "20", "O"), item("J1", "16", "J"), item("E1", "10", "E"),
        Spec(item("G1", "10", "G")).kw("CCSID(13488)"), item("G2", "188", "G"), item("O2", "378", "O")},
       {}, "R1{O1 O20 @1,5 | J1 J16 @1,5 | E1 E10 @1,5 | G1 G10 @1,5 | G2 G188 @1,5 | O2 O378 @1,5}"},
      {"DBCS lengths out of range, odd for J, with decimal positions, wider than the printer",
       {record_spec("R1"), item("O1", "3", "O"), item("J1", "15", "J"), item("E1", "10", "E", "2"), item("G1", "189", "G"),
        item("J2", "400", "J"), item("G2", "", "G")},
       {M(1, "DDS1005", "Field O1: length 3 is not valid for type O; allowed 4 to 32766"),
        M(2, "DDS1005", "Field J1: length 15 is not valid for type J; allowed an even number from 4 to 32766"),
        M(3, "DDS1006", "Field E1: decimal positions are not allowed for type E"),
        M(4, "DDS5010", "Field G1: length 189 exceeds the printer maximum of 188", 1),
        M(5, "DDS5010", "Field J2: length 400 exceeds the printer maximum of 378", 1),
        M(6, "DDS1004", "Field G2: length is required in positions 30-34")},
       "R1{G1 G188 @1,5 | J2 J378 @1,5}"},
      {"floating point, single and double",
       {record_spec("R1"), item("F1", "9", "F", "2"), Spec(item("F2", "17", "F", "4")).kw("FLTPCN(*DOUBLE)"),
        Spec(item("F3", "5", "F")).kw("FLTPCN(*SINGLE) FLTFIXDEC")},
       {}, "R1{F1 F9,2 @1,5 | F2 F17,4d @1,5 | F3 F5,0 @1,5}"},
      {"floating point too long for its precision, longer than 17, with an unknown precision",
       {record_spec("R1"), item("F1", "12", "F"), Spec(item("F2", "18", "F")).kw("FLTPCN(*DOUBLE)"),
        Spec(item("F3", "5", "F")).kw("FLTPCN(*HALF)"), item("F4", "5", "F", "7")},
       {M(1, "DDS1032", "Field F1: length 12 exceeds 9 digits; specify FLTPCN(*DOUBLE)"),
        M(2, "DDS1005", "Field F2: length 18 is not valid for type F; allowed 1 to 17"),
        M(3, "DDS0206", "Keyword FLTPCN: parameter *HALF is not valid: use *SINGLE or *DOUBLE"),
        M(4, "DDS5011", "Field F4: decimal positions 7 exceed the 5 digits", 1)},
       "R1{F3 F5,0 @1,5 | F4 F5,5 @1,5}"},
      {"packed, binary, hexadecimal and the display file's shifts are not printed",
       {record_spec("R1"), item("P1", "7", "P", "2"), item("B1", "4", "B", "0"), item("H1", "4", "H"), item("X1", "4", "X"),
        item("Y1", "4", "Y", "0"), item("N1", "4", "N")},
       {M(1, "DDS5002", "Data type P " + bad_type), M(2, "DDS5002", "Data type B " + bad_type),
        M(3, "DDS5002", "Data type H " + bad_type), M(4, "DDS5002", "Data type X " + bad_type),
        M(5, "DDS5002", "Data type Y " + bad_type), M(6, "DDS5002", "Data type N " + bad_type)},
       "R1{}"},
      {"DATFMT, TIMFMT and FLTPCN on a field of another type are accepted as written",
       {record_spec("R1"), Spec(item("A1", "10")).kw("DATFMT(*XYZ) TIMFMT(*HMS)"), kw_line("FLTPCN(*DOUBLE)")}, {}, "R1{A1 C10 @1,5}"},
  });
}

// A keyword whose parameters are wrong is reported and has no effect, but its item stays, along
// with its other attributes. In "SPACEB(256) SKIPA(0)" both are refused, so A is printed without
// spacing. Each fault gets its own message, in the order of the keywords on the line.
TEST(PrinterFile, Keywords) {
  // A signed +3 counts as 3, while -1 is refused. EDTCDE(1 '') gives an asterisk as the second
  // character, so E reads 1*. A known keyword without effect, such as CPI, gives a warning; an
  // unknown one gives an error. Both are checked on the file, the format and the item, since each
  // level reads its own keywords.
  run({
      // Spacing takes 0 to 255 lines, skipping 1 to 255: a report spaces as far as it skips.
      {"spacing values",
       {record_spec("R1"), Spec(item("A", "1")).kw("SPACEB(256) SKIPA(0)"), Spec(item("B", "1")).kw("SPACEA(+3) SKIPB(255)"),
        Spec(item("C", "1")).kw("SPACEB(7) SPACEA(255)"), Spec(item("D", "1")).kw("SPACEB(0) SPACEA(4)")},
       {M(1, "DDS5004", "The parameters of SPACEB are not valid"), M(1, "DDS5004", "The parameters of SKIPA are not valid")},
       "R1{A C1 @1,5 | B C1 @1,5 sp[255,0,3,0] | C C1 @1,5 sp[0,7,255,0] | D C1 @1,5 sp[0,0,4,0]}"},
      {"spacing without a value, quoted, signed or too large",
       {record_spec("R1"), Spec(item("A", "1")).kw("SPACEB SKIPB('1')"), Spec(item("B", "1")).kw("SKIPA(-1) SKIPB(65536)")},
       {M(1, "DDS5004", "The parameters of SPACEB are not valid"), M(1, "DDS5004", "The parameters of SKIPB are not valid"),
        M(2, "DDS5004", "The parameters of SKIPA are not valid"), M(2, "DDS5004", "The parameters of SKIPB are not valid")},
       "R1{A C1 @1,5 | B C1 @1,5}"},
      {"edit codes and words",
       {record_spec("R1"), Spec(item("A", "5", "S")).kw("EDTCDE(Z)"), Spec(item("B", "5", "S")).kw("EDTCDE(1 $)"),
        Spec(item("C", "5", "S")).kw("EDTCDE(E)"), Spec(item("D", "5")).kw("EDTCDE(J)"),
        Spec(item("E", "5", "S")).kw("EDTCDE(1 '')"), Spec(item("F", "5", "S")).kw("EDTWRD('  0 ')"),
        Spec(item("G", "5", "S")).kw("EDTWRD(X)")},
       {M(3, "DDS5004", "The parameters of EDTCDE are not valid"), M(7, "DDS5004", "The parameters of EDTWRD are not valid")},
       "R1{A N5,0 @1,5 edtcde(Z) | B N5,0 @1,5 edtcde(1$) | C N5,0 @1,5 | D C5 @1,5 edtcde(J) | E N5,0 @1,5 edtcde(1*) | "
       "F N5,0 @1,5 edtwrd('  0 ') | G N5,0 @1,5}"},
      {"ignored and unknown keywords at every level",
       {file_kw("CPI(15) FOOBAR"), Spec(record_spec("R1")).kw("CPI(15) FOOBAR(1)"),
        Spec(item("A", "1")).kw("CPI(15) FOOBAR UNDERLINE"), Spec(item("B", "1")).kw("HIGHLIGHT TEXT('x')")},
       {M(0, "DDS5005", "CPI is accepted and does not change the output", 1), M(0, "DDS0209", "Keyword FOOBAR is not known"),
        M(1, "DDS5005", "CPI is accepted and does not change the output", 1), M(1, "DDS0209", "Keyword FOOBAR is not known"),
        M(2, "DDS5005", "CPI is accepted and does not change the output", 1), M(2, "DDS0209", "Keyword FOOBAR is not known")},
       "R1{A C1 @1,5 u | B C1 @1,5 h}"},
      {"REF that does not parse", {file_kw("REF('X') REF REF(A/B/C)"), record_spec("R1")},
       {M(0, "DDS5004", "The parameters of REF are not valid"), M(0, "DDS5004", "The parameters of REF are not valid"),
        M(0, "DDS5004", "The parameters of REF are not valid")},
       "R1{}"},
  });
}

// The printer keywords that the compile does not model are accepted as written at every level,
// their parameters read as balanced text; usage P and POSITION need no place in 39-44.
TEST(PrinterFile, KeywordsOfAdvancedPrintingAndItemsPlacedOtherwise) {
  run({
      {"file, record and item keywords of advanced function printing",
       {file_kw("INVDTAMAP(DM1) OUTBIN(2)"), file_kw("FNTCHRSET(C0H200A0 T1V10037)"), file_kw("DUPLEX(*YES)"),
        Spec(record_spec("PAGE")).kw("ENDPAGE STAPLE(*TOPLEFT)"), kw_line("ZFOLD(11.0 8.5) DRAWER(2)"),
        kw_line("BOX(1.0 1.0 2.5 7.5 0.02)"), kw_line("LINE(3.0 1.0 6.5 *HRZ 0.01)"),
        kw_line("OVERLAY(MYLIB/FORM1 0.0 0.0)"), kw_line("PAGSEG(MYLIB/LOGO 0.5 0.5)"),
        kw_line("GDF(MYLIB/CHART 1.0 1.0)"), kw_line("AFPRSC('LOGO.JPG' *JPG 0.5 6.0 +"),
        kw_line("(*SIZE 1.0 1.0))"), kw_line("DTASTMCMD(*NONE) INVMMAP(*NEXT)"),
        Spec(item("CODE", "10")).kw("BARCODE(CODE128 3 *HRI)"), kw_line("CDEFNT(X0H200A0) TXTRTT(90)"),
        Spec(item("WHEN", "10")).kw("DATFMT(*ISO) DATSEP('-')"), kw_line("CVTDTA DOCIDXTAG(NAME)"),
        Spec(field_spec("IMGF", "128")).at(38, "P"), Spec(field_spec("DOWN", "5", "S", "3")).at(38, "P"),
        Spec(field_spec("F1", "10")).kw("POSITION(&DOWN 2.0)"), kw_line("FONTNAME('Courier' +"),
        kw_line("(*POINTSIZE 10.0))")},
       {M(4, "DDS5005", "DRAWER is accepted and does not change the output", 1),
        M(14, "DDS5005", "CDEFNT is accepted and does not change the output", 1),
        M(14, "DDS5005", "TXTRTT is accepted and does not change the output", 1)},
       "PAGE{CODE C10 @1,5 | WHEN C10 @1,5 | IMGF C128 @0,0 | DOWN N5,3 @0,0 | F1 C10 @0,0}"},
      {"the near-wrong forms keep their errors",
       {record_spec("R1"), Spec(item("A", "10")).kw("FOOBAR(1)"), field_spec("B", "10"),
        Spec(field_spec("C", "10")).at(38, "I"), Spec(placed(field_spec("D", "10"), "1", "")).at(38, "P")},
       {M(1, "DDS0209", "Keyword FOOBAR is not known"),
        M(2, "DDS5007", "A field or constant needs a position in positions 42-44"),
        M(3, "DDS5007", "A field or constant needs a position in positions 42-44"),
        M(4, "DDS5001", "Positions 39-44 (  1   ) must hold a line (39-41) and a position or +n (42-44)"),
        M(4, "DDS5007", "A field or constant needs a position in positions 42-44")},
       "R1{A C10 @1,5}"},
  });
}

// Supplies a file for the references. GoogleTest builds a new object for each test, so a test that
// adds to the resolver does not affect another.
class PrinterReferences : public testing::Test {
protected:
  PrinterReferences() {
    // Two record formats; CUSTNAME is in the second only, AMOUNT in both.
    RecordFormat first;
    first.name = name("HEAD");
    // AMOUNT differs on purpose between the formats: 3 characters here, 9 packed digits with 2
    // decimals in the second. The expected C3 therefore proves which of the two was found.
    first.fields.push_back(field("AMOUNT", DataType::A, 3, 0));
    RecordFormat second;
    second.name = name("DETAIL");
    second.fields.push_back(field("CUSTNAME", DataType::A, 30, 0));
    second.fields.push_back(field("AMOUNT", DataType::P, 9, 2));
    // Type B is refused when a printer line states it, but a referenced binary field is taken as a
    // number: COUNT reads N4,0.
    second.fields.push_back(field("COUNT", DataType::B, 4, 0));
    FieldDef when = field("WHEN", DataType::L, 8, 0);
    // A referenced date brings its format along, so WHEN reads L*MDY8. When the line has
    // DATFMT(*ISO), the length follows the new format and becomes 10 instead of the 8 stored here.
    when.date_format = DateFormat::MDY;
    second.fields.push_back(when);
    second.fields.push_back(field("KANJI", DataType::G, 10, 0));
    FieldDef rate = field("RATE", DataType::F, 12, 3);
    // Needed because 12 digits are more than the 9 of single precision. The reference must carry
    // the precision as well as the length, which F12,3d confirms.
    rate.double_precision = true;
    second.fields.push_back(rate);
    // The order of the two formats matters: a search goes through them from the first, and the
    // cases expect AMOUNT from HEAD.
    resolver.add(name("MYLIB"), name("CUSTFILE"), DdsFile{LogicalFile{{first, second}, {}}});
    // A failure is not the same as a file that does not exist. The first gives DDS3007 with this
    // text at its end, the second DDS3002.
    resolver.fail(name("BROKEN"), "the library is damaged");
  }
  // Sets the four attributes that all the fields here have and leaves the rest at their defaults.
  // A date format or double precision is therefore set on the returned value before it goes into a
  // format.
  static FieldDef field(std::string_view n, DataType type, std::uint32_t length, std::uint8_t decimals) {
    FieldDef f;
    f.name = name(n);
    f.type = type;
    f.length = length;
    f.decimals = decimals;
    return f;
  }
  fixture::FixtureResolver resolver;
};

// What the line states goes over what the reference brings. SHORT has length 5 and 1 decimal of
// its own and reads N5,1 although COUNT is 4,0; CHARS states type A and takes just the length, C4.
// An R in column 29 without REFFLD looks for the field under the line's own name. A length on a
// referenced date is an error, as it is on a date typed in the line, so WIDE is dropped.
TEST_F(PrinterReferences, FieldsTakeTheirAttributesFromTheReferencedFile) {
  // Which message appears depends on how the reference was made. REFFLD without a file and without
  // REF searches this source and gives DDS3006, while an R in column 29 without REF gives DDS5008.
  // G cannot refer to itself, because a field is not yet defined on its own line. A file that was
  // not found is reported at the first line that needs it; B, C and D are then dropped without a
  // message, and E is unaffected.
  run({
      {"REFFLD with the file of REF, first format that has the field",
       {file_kw("REF(MYLIB/CUSTFILE)"), record_spec("R1"), Spec(item("NAME")).kw("REFFLD(CUSTNAME)"),
        Spec(item("TOTAL")).kw("REFFLD(DETAIL/AMOUNT)"), Spec(item("AMOUNT")).kw("REFFLD(AMOUNT)"),
        Spec(item("COUNT")).at(29, "R"), Spec(item("SHORT", "5", "", "1")).kw("REFFLD(COUNT *LIBL/CUSTFILE)"),
        Spec(item("CHARS", "", "A")).kw("REFFLD(COUNT)")},
       {},
       "R1{NAME C30 @1,5 | TOTAL C3 @1,5 | AMOUNT C3 @1,5 | COUNT N4,0 @1,5 | SHORT N5,1 @1,5 | CHARS C4 @1,5}"},
      {"a referenced date, graphic and double float keep their type; a line's own type takes no decimal positions",
       {file_kw("REF(MYLIB/CUSTFILE)"), record_spec("R1"), Spec(item("WHEN")).kw("REFFLD(WHEN)"),
        Spec(item("ISO")).kw("REFFLD(WHEN) DATFMT(*ISO)"), Spec(item("KANJI")).at(29, "R"), Spec(item("RATE")).at(29, "R"),
        Spec(item("OPEN", "", "O")).kw("REFFLD(COUNT)"), Spec(item("ZONED", "", "S")).kw("REFFLD(COUNT)"),
        Spec(item("WIDE", "8")).kw("REFFLD(WHEN)")},
       {M(8, "DDS5012", "Field WIDE: a field of type L takes no length in positions 30-34")},
       "R1{WHEN L*MDY8 @1,5 | ISO L*ISO10 @1,5 | KANJI G10 @1,5 | RATE F12,3d @1,5 | OPEN O4 @1,5 | ZONED N4,0 @1,5}"},
      {"the packed field of the first format that has it",
       {record_spec("R1"), Spec(item("AMOUNT")).kw("REFFLD(AMOUNT MYLIB/CUSTFILE)")}, {}, "R1{AMOUNT C3 @1,5}"},
      {"no such field earlier in this source, no file, no such file, no such field",
       {record_spec("R1"), Spec(item("A")).kw("REFFLD(CUSTNAME)"), Spec(item("B")).at(29, "R"),
        Spec(item("C")).kw("REFFLD(CUSTNAME OTHER)"), Spec(item("D")).kw("REFFLD(NOSUCH MYLIB/CUSTFILE)"),
        Spec(item("E")).kw("REFFLD(CUSTNAME *SRC)"), Spec(item("F", "3")).kw("REFFLD('CUSTNAME')"),
        Spec(item("G")).kw("REFFLD(G)")},
       {M(1, "DDS3006", "Field A: *SRC reference to CUSTNAME, which is not defined earlier in this source"),
        M(2, "DDS5008", "Referenced field B was not found"), M(3, "DDS3002", "Reference file *LIBL/OTHER not found"),
        M(4, "DDS5008", "Referenced field NOSUCH was not found"),
        M(5, "DDS3006", "Field E: *SRC reference to CUSTNAME, which is not defined earlier in this source"),
        M(7, "DDS3006", "Field G: *SRC reference to G, which is not defined earlier in this source")},
       "R1{F C3 @1,5}"},
      // REFFLD of *SRC, or naming no file in a file without REF, takes the field printed last under
      // that name earlier in the source, in any record format, with the line's columns over it.
      {"REFFLD of fields earlier in this source",
       {record_spec("R1"), item("NAME", "20"), item("QTY", "5", "S", "0"), Spec(item("WHEN", "", "L")).kw("DATFMT(*MDY)"),
        item("RATE", "9", "F", "2"), record_spec("R2"), Spec(item("N2")).kw("REFFLD(NAME)"), Spec(item("Q2")).kw("REFFLD(R1/QTY *SRC)"),
        Spec(item("Q3", "7", "", "2")).kw("REFFLD(QTY)"), Spec(item("W2")).kw("REFFLD(WHEN)"), Spec(item("RT", "", "S")).kw("REFFLD(RATE)"),
        item("QTY", "3"), Spec(item("Q4")).kw("REFFLD(QTY)")},
       {},
       "R1{NAME C20 @1,5 | QTY N5,0 @1,5 | WHEN L*MDY8 @1,5 | RATE F9,2 @1,5}; "
       "R2{N2 C20 @1,5 | Q2 N5,0 @1,5 | Q3 N7,2 @1,5 | W2 L*MDY8 @1,5 | RT N9,2 @1,5 | QTY C3 @1,5 | Q4 C3 @1,5}"},
      {"a file out of reach, referenced by REF and REFFLD on many lines, is reported once",
       {file_kw("REF(FLDREF)"), record_spec("R1"), Spec(item("A")).at(29, "R"), Spec(item("B")).at(29, "R"),
        Spec(item("C")).kw("REFFLD(X FLDREF)"), Spec(item("D")).kw("REFFLD(X)"), item("E", "1")},
       {M(2, "DDS3002", "Reference file *LIBL/FLDREF not found")}, "R1{E C1 @1,5}"},
      {"a resolver error is reported with its text",
       {record_spec("R1"), Spec(item("A")).kw("REFFLD(CUSTNAME BROKEN)"), item("B", "1")},
       {M(1, "DDS3007", "Reference to *LIBL/BROKEN failed: the library is damaged")}, "R1{B C1 @1,5}"},
      {"a later REF that does not parse leaves none",
       {file_kw("REF(MYLIB/CUSTFILE)"), file_kw("REF('X')"), record_spec("R1"), Spec(item("A")).kw("REFFLD(CUSTNAME)")},
       {M(1, "DDS5004", "The parameters of REF are not valid"),
        M(3, "DDS3006", "Field A: *SRC reference to CUSTNAME, which is not defined earlier in this source")},
       "R1{}"},
  },
      &resolver);
}

// The lookup returns a pointer into the given vector, or null if no name matches, so the checks
// compare addresses. That is how they tell the two fields named ABC apart.
TEST(FindFieldByName, ComparesTheDisplayedNameExactly) {
  std::vector<FieldDef> fields(3);
  fields[0].name = name("AB");
  fields[1].name = name("ABC");
  fields[2].name = name("ABC");
  // With a duplicate name the first one wins: index 1, not 2.
  EXPECT_EQ(find_field_by_name("ABC", fields), &fields[1]);
  // The whole name must match; AB is not taken as the start of ABC, and ABC is not found for AB.
  EXPECT_EQ(find_field_by_name("AB", fields), &fields[0]);
  // Letter case counts and a trailing blank is not trimmed, so a caller must pass the name exactly
  // as it is displayed.
  EXPECT_EQ(find_field_by_name("abc", fields), nullptr);
  EXPECT_EQ(find_field_by_name("ABC ", fields), nullptr);
}

} // namespace
} // namespace dds
