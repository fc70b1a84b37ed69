// The shared routines of the database compilers: position and keyword checks, names in
// positions 19-28 and in parameters, parameter readers, the field keyword slots and referenced
// files.
#include <gtest/gtest.h>

#include "dds/compile/field_keywords.hpp"
#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/compile/reference_file.hpp"
#include "dds/compile/spec_names.hpp"
#include "dds_fixture.hpp"
#include "fixture_resolver.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::keyword;
using fixture::keywords;
using fixture::M;
using fixture::name;
using fixture::Spec;

// The one line of a one-line source.
SourceLine line_of(const std::string& text) {
  // Messages from reading the line are dropped here; the callers compare only those of the routine
  // they test.
  Messages messages;
  auto lines = fixture::read_text({text}, messages);
  // The checked access throws when the text gives no line, so an unsuitable test record fails at
  // once instead of being read out of bounds.
  return lines.at(0);
}

TEST(CheckDatabasePositions, ConditioningWarnsAndLocationIsAnError) {
  // The two checks are independent: a line that breaks both rules gets both messages, conditioning
  // first. Text at 39 and at 42 gives the same location message, since both columns lie in the
  // 39-44 range.
  const std::pair<std::string, Messages> cases[] = {
      {field_spec("F", "5"), {}},
      {Spec(field_spec("F", "5")).at(8, "N01"), {M(0, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1)}},
      {Spec(field_spec("F", "5")).at(42, "3"), {M(0, "DDS0113", "Positions 39-44 must be blank in a database file")}},
      {Spec(field_spec("F", "5")).at(8, "01").at(39, "1"),
       {M(0, "DDS0114", "Conditioning in positions 8-16 is ignored in a database file", 1),
        M(0, "DDS0113", "Positions 39-44 must be blank in a database file")}},
  };
  for (const auto& [text, expected] : cases) {
    Messages messages;
    check_database_positions(line_of(text), messages);
    EXPECT_EQ(messages, expected) << text;
  }
}

TEST(CheckParamCount, AllowedCountAsOneNumberOrARange) {
  struct Case {
    const char* text;
    std::size_t min, max;
    // The return value: true exactly when the count lies within both bounds, and then nothing is
    // reported.
    bool ok;
    Messages expected;
  };
  // Equal bounds are worded as one number and different ones as a range, such as 1 to 3. Both
  // bounds are inclusive, so VARLEN without parameters passes with 0 to 1. The 7 is the record
  // given to the keyword, which the message has to carry.
  const Case cases[] = {
      {"TEXT('a')", 1, 1, true, {}},
      {"TEXT", 1, 1, false, {M(7, "DDS0205", "Keyword TEXT takes 1 parameter(s); 0 given")}},
      {"COLHDG('a' 'b' 'c' 'd')", 1, 3, false, {M(7, "DDS0205", "Keyword COLHDG takes 1 to 3 parameter(s); 4 given")}},
      {"VARLEN", 0, 1, true, {}},
      {"ALWNULL(1)", 0, 0, false, {M(7, "DDS0205", "Keyword ALWNULL takes 0 parameter(s); 1 given")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    EXPECT_EQ(check_param_count(keyword(c.text, 7), c.min, c.max, messages), c.ok) << c.text;
    EXPECT_EQ(messages, c.expected) << c.text;
  }
}

TEST(RefuseKeyword, KnownKeywordsAreNotAllowedOthersUnknown) {
  Messages messages;
  // The flag chooses between physical and logical in the text, and the level is inserted as given.
  // A keyword that is not known gets DDS0209 instead, which mentions neither.
  refuse_keyword(keyword("DYNSLT", 2), "file", false, messages);
  refuse_keyword(keyword("REFFLD(X)", 3), "field", true, messages);
  refuse_keyword(keyword("BLINK", 4), "field", false, messages);
  EXPECT_EQ(messages, (Messages{M(2, "DDS0207", "Keyword DYNSLT is not allowed at the file level of a physical file"),
                                M(3, "DDS0207", "Keyword REFFLD is not allowed at the field level of a logical file"),
                                M(4, "DDS0209", "Keyword BLINK is not known")}));
}

TEST(ParameterDisplay, EachKind) {
  // Words and hexadecimal digits come out in capitals, while quoted text keeps its case and has
  // its inner apostrophe doubled again. Only the first parameter is displayed, so the empty list
  // after (A 'b' (X'01')) and the Z after () do not appear.
  const std::pair<const char*, const char*> cases[] = {
      {"K(*none)", "*NONE"},
      {"K('It''s')", "'It''s'"},
      {"K(X'c1f0')", "X'C1F0'"},
      {"K((A 'b' (X'01')) ())", "(A 'b' (X'01'))"},
      {"K(() Z)", "()"},
  };
  for (auto [text, shown] : cases) EXPECT_EQ(parameter_display(keyword(text).params.at(0)), shown) << text;
  // Deep lists are written without recursion.
  const std::size_t depth = 100000;
  KeywordParam deep = KeywordParam::word("X");
  for (std::size_t i = 0; i < depth; ++i) {
    std::vector<KeywordParam> items;
    // Moved in, because the items of a braced initializer list would be copied, and copying a nest
    // that grows with each pass would make the loop quadratic.
    items.push_back(std::move(deep));
    deep = KeywordParam::list(std::move(items));
  }
  // Each pass added one list around the word, so the text must have exactly as many opening as
  // closing parentheses, with X in the middle.
  EXPECT_EQ(parameter_display(deep), std::string(depth, '(') + "X" + std::string(depth, ')'));
}

TEST(ReportParamInvalid, ShowsTheParameter) {
  Messages messages;
  // The 0 is the index of the parameter to show. The record comes from the keyword itself, hence 5
  // here and 6 for the type message below.
  report_param_invalid(keyword("ALIAS('X')", 5), 0, "1 to 30 letters, digits or underscores", messages);
  report_keyword_type(name("AMOUNT"), DataType::P, messages, keyword("CCSID(37)", 6));
  EXPECT_EQ(messages, (Messages{M(5, "DDS0206", "Keyword ALIAS: parameter 'X' is not valid: 1 to 30 letters, digits or underscores"),
                                M(6, "DDS1014", "Keyword CCSID on field AMOUNT is not valid for type P")}));
}

TEST(SpecNames, RequiredNamesAndFieldNames) {
  struct Case {
    std::string line;
    std::optional<std::string> name;
    Messages required;
    Messages field;
  };
  // Both routines see the same line and differ only when the name is missing: one names the kind
  // of specification it was given, the other has a fixed text for fields. An invalid name gets the
  // same message from both, and it shows the name in capitals because the reader has already
  // converted it.
  const Case cases[] = {
      {fixture::record_spec("custrec"), "CUSTREC", {}, {}},
      {fixture::record_spec(""), std::nullopt, {M(0, "DDS0115", "A record format specification needs a name in positions 19-28")},
       {M(0, "DDS0116", "Field specification without a name in positions 19-28")}},
      {fixture::record_spec("\"cust\""), std::nullopt,
       {M(0, "DDS0108", "Name \"CUST\" in positions 19-28 is not valid: quoted names are not allowed")},
       {M(0, "DDS0108", "Name \"CUST\" in positions 19-28 is not valid: quoted names are not allowed")}},
      {fixture::record_spec("1ABC"), std::nullopt,
       {M(0, "DDS0108", "Name 1ABC in positions 19-28 is not valid: name 1ABC has an invalid character '1'")},
       {M(0, "DDS0108", "Name 1ABC in positions 19-28 is not valid: name 1ABC has an invalid character '1'")}},
  };
  for (const auto& c : cases) {
    SourceLine line = line_of(c.line);
    // Kept apart so that the reports of each routine can be compared on their own.
    Messages required, field;
    auto a = require_spec_name(line, "record format", required);
    auto b = field_spec_name(line, field);
    EXPECT_EQ(required, c.required) << c.line;
    EXPECT_EQ(field, c.field) << c.line;
    if (c.name) {
      EXPECT_EQ(a, name(*c.name));
      EXPECT_EQ(b, name(*c.name));
    } else {
      // A missing name and an invalid one both come back empty; no partial name is passed on.
      EXPECT_FALSE(a);
      EXPECT_FALSE(b);
    }
  }
}

TEST(ParamReaders, QuotedText) {
  struct Case {
    const char* text;
    std::optional<std::string> value;
    Messages expected;
  };
  // The limit is inclusive: five characters pass and six are refused as a whole, not cut. The
  // accented text has five characters but ten bytes in UTF-8, so a byte count would refuse it. An
  // unquoted word is refused even though its text could have served.
  const Case cases[] = {
      {"TEXT('Cust')", "Cust", {}},
      {"TEXT('12345')", "12345", {}},
      {"TEXT('123456')", std::nullopt, {M(1, "DDS0206", "Keyword TEXT: parameter '123456' is not valid: longer than 5 characters")}},
      {"TEXT('\u00e9\u00e9\u00e9\u00e9\u00e9')", "\u00e9\u00e9\u00e9\u00e9\u00e9", {}}, // characters, not bytes
      {"TEXT(Customer)", std::nullopt, {M(1, "DDS0206", "Keyword TEXT: parameter CUSTOMER is not valid: must be quoted")}},
      {"TEXT", std::nullopt, {M(1, "DDS0205", "Keyword TEXT takes 1 parameter(s); 0 given")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    // The keyword is placed on record 1, which the messages must show, and the limit passed is 5.
    EXPECT_EQ(quoted_text_param(keyword(c.text, 1), 5, messages), c.value) << c.text;
    EXPECT_EQ(messages, c.expected) << c.text;
  }
}

TEST(ParamReaders, Numbers) {
  struct Case {
    const char* text;
    // Position of the parameter, counted from zero.
    std::size_t index;
    std::optional<std::uint32_t> value;
    Messages expected;
  };
  // The largest 32-bit value is accepted and the next one is refused rather than wrapped to 0. A
  // leading plus is allowed, a minus is not, and digits in quotes are not a number. Asking for
  // index 1 when only one parameter is given reports that 2 are needed, that is the index plus
  // one.
  const Case cases[] = {
      {"CCSID(37)", 0, 37u, {}},
      {"CCSID(+37)", 0, 37u, {}},
      {"CCSID(4294967295)", 0, 4294967295u, {}},
      {"CCSID(4294967296)", 0, std::nullopt, {M(0, "DDS0206", "Keyword CCSID: parameter 4294967296 is not valid: must be a number")}},
      {"CCSID(+)", 0, std::nullopt, {M(0, "DDS0206", "Keyword CCSID: parameter + is not valid: must be a number")}},
      {"CCSID(-1)", 0, std::nullopt, {M(0, "DDS0206", "Keyword CCSID: parameter -1 is not valid: must be a number")}},
      {"CCSID('37')", 0, std::nullopt, {M(0, "DDS0206", "Keyword CCSID: parameter '37' is not valid: must be a number")}},
      {"CCSID(37)", 1, std::nullopt, {M(0, "DDS0205", "Keyword CCSID takes 2 parameter(s); 1 given")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    EXPECT_EQ(number_param(keyword(c.text), c.index, messages), c.value) << c.text;
    EXPECT_EQ(messages, c.expected) << c.text;
  }
}

TEST(ParamReaders, DecimalLiterals) {
  // One sign, one decimal point and at least one digit on either side of it are enough, so .5 and
  // 5. both count.
  for (const char* yes : {"12", "-12.50", ".5", "5.", "+0", "007", "-.0"}) EXPECT_TRUE(is_decimal_literal(yes)) << yes;
  // A sign or a point without digits is not a number, and neither is text with an exponent, a
  // comma, a surrounding blank, a second sign or a trailing one.
  for (const char* no : {"", "+", "-", ".", "1.2.3", "1,5", "1E3", " 1", "1 ", "+-1", "--1", "1-"})
    EXPECT_FALSE(is_decimal_literal(no)) << no;
}

TEST(ParamReaders, ConditionValues) {
  struct Case {
    const char* text;
    bool numeric;
    // Empty as soon as one parameter is refused; the values read before it are not returned.
    std::optional<std::vector<ConditionValue>> values;
    Messages expected;
  };
  const ConditionValue qa{ParamKind::Quoted, "A", {}};
  // A hexadecimal literal travels as bytes with an empty text, while quoted values and numbers
  // travel as text with no bytes.
  const ConditionValue hx{ParamKind::Hex, "", {0xC1}};
  const ConditionValue n5{ParamKind::Word, "5", {}};
  // Numbers keep their written form, sign and point included, so no precision is lost in a
  // conversion.
  const ConditionValue nm{ParamKind::Word, "-1.5", {}};
  // The flag decides which kinds are accepted: quoted or hexadecimal literals for character
  // values, decimal words for numeric ones. Reading stops at the first bad parameter, so 'A' (B) C
  // reports (B) and says nothing of C.
  const Case cases[] = {
      {"VALUES('A' X'C1')", false, std::vector{qa, hx}, {}},
      {"VALUES(5 -1.5)", true, std::vector{n5, nm}, {}},
      {"VALUES(A 'B')", false, std::nullopt, {M(0, "DDS0206", "Keyword VALUES: parameter A is not valid: must be quoted")}},
      {"VALUES('A' (B) C)", false, std::nullopt, {M(0, "DDS0206", "Keyword VALUES: parameter (B) is not valid: must be quoted")}},
      {"VALUES(5 '6' X)", true, std::nullopt, {M(0, "DDS0206", "Keyword VALUES: parameter '6' is not valid: must be a number")}},
      {"VALUES(X'01')", true, std::nullopt, {M(0, "DDS0206", "Keyword VALUES: parameter X'01' is not valid: must be a number")}},
      {"VALUES(1E3)", true, std::nullopt, {M(0, "DDS0206", "Keyword VALUES: parameter 1E3 is not valid: must be a number")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    EXPECT_EQ(parse_condition_values(keyword(c.text), c.numeric, messages), c.values) << c.text;
    EXPECT_EQ(messages, c.expected) << c.text;
  }
}

TEST(ParamReaders, FieldAndFileNames) {
  Messages messages;
  EXPECT_EQ(field_name_param(keyword("RENAME(custno)"), 0, messages), name("CUSTNO"));
  EXPECT_EQ(field_name_param(keyword("RENAME('X')"), 0, messages), std::nullopt);
  EXPECT_EQ(field_name_param(keyword("RENAME(\"x\")"), 0, messages), std::nullopt);
  // Two parameters are refused for their number alone, although A would be a valid name by itself.
  EXPECT_EQ(single_name_param(keyword("SST(A B)"), messages), std::nullopt);
  // The word is split at the slash into library and file, after the lexer has turned it into
  // capitals.
  EXPECT_EQ(file_name_param(keyword("PFILE(lib/file)"), 0, messages), (FileRef{std::nullopt, name("LIB"), name("FILE")}));
  // Words are upper-cased by the lexer, quoted names in them too.
  EXPECT_EQ(file_name_param(keyword("PFILE(\"lib\"/\"f\")"), 0, messages),
            (FileRef{std::nullopt, name("\"LIB\""), name("\"F\"")}));
  EXPECT_EQ(file_name_param(keyword("PFILE('F')"), 0, messages), std::nullopt);
  EXPECT_EQ(file_name_param(keyword("PFILE(*ALL/F)"), 0, messages), std::nullopt);
  // Index 1 asks for a second parameter that is not there, so the message is about the count and
  // not about a file name.
  EXPECT_EQ(file_name_param(keyword("PFILE(F)"), 1, messages), std::nullopt);
  // One message for each refused call, in the order of the calls; the accepted ones add nothing.
  EXPECT_EQ(messages, (Messages{M(0, "DDS0206", "Keyword RENAME: parameter 'X' is not valid: must be a field name"),
                                M(0, "DDS0206", "Keyword RENAME: parameter \"X\" is not valid: must be a field name"),
                                M(0, "DDS0205", "Keyword SST takes 1 parameter(s); 2 given"),
                                M(0, "DDS0206", "Keyword PFILE: parameter 'F' is not valid: must be a file name"),
                                M(0, "DDS0206", "Keyword PFILE: parameter *ALL/F is not valid: *ALL is not allowed here"),
                                M(0, "DDS0205", "Keyword PFILE takes 2 parameter(s); 1 given")}));
}

TEST(ClassifyFieldKeywords, SlotsRepeatsAndRefusals) {
  struct Case {
    const char* text;
    bool logical;
    // Listed in the order of the slots, not of the source: in the first case COLHDG comes before
    // TEXT although it was written after it.
    std::vector<FieldSlot> filled;
    Messages expected;
  };
  // CMP and COMP share one slot, so giving both counts as a repeat, reported under the spelling
  // that came second. The same keyword can be accepted or refused depending on the kind of file,
  // as REFFLD, RENAME and TRNTBL show. A refused keyword fills no slot and does not stop the ones
  // after it.
  const Case cases[] = {
      {"TEXT('a') COLHDG('b') DFT(1) EDTCDE(J)", false, {FieldSlot::COLHDG, FieldSlot::TEXT, FieldSlot::DFT, FieldSlot::EDTCDE}, {}},
      {"CMP(EQ 1)", false, {FieldSlot::COMP}, {}},
      {"COMP(EQ 1) CMP(NE 2)", false, {FieldSlot::COMP}, {M(0, "DDS0208", "Keyword CMP is specified more than once")}},
      {"TEXT('a') TEXT('b')", false, {FieldSlot::TEXT}, {M(0, "DDS0208", "Keyword TEXT is specified more than once")}},
      {"REFFLD(X)", false, {FieldSlot::REFFLD}, {}},
      {"REFFLD(X)", true, {}, {M(0, "DDS0207", "Keyword REFFLD is not allowed at the field level of a logical file")}},
      {"RENAME(X) CONCAT(A B) SST(A 1 2) JREF(1)", true,
       {FieldSlot::RENAME, FieldSlot::CONCAT, FieldSlot::SST, FieldSlot::JREF}, {}},
      {"RENAME(X)", false, {}, {M(0, "DDS0207", "Keyword RENAME is not allowed at the field level of a physical file")}},
      {"UNIQUE", false, {}, {M(0, "DDS0207", "Keyword UNIQUE is not allowed at the field level of a physical file")}},
      // Kept for the display files that refer to the field, or a logical file's translation:
      // accepted, modelled by no slot.
      {"CHKMSGID(MSG0001 QUSRMSG) REFSHIFT(X) TEXT('a')", false, {FieldSlot::TEXT}, {}},
      {"TRNTBL(QSYS/QSYSTRNTBL) CHKMSGID(M1)", true, {}, {}},
      {"TRNTBL(X)", false, {}, {M(0, "DDS0207", "Keyword TRNTBL is not allowed at the field level of a physical file")}},
      {"TX ALWNULLX", false, {},
       {M(0, "DDS0209", "Keyword TX is not known"), M(0, "DDS0209", "Keyword ALWNULLX is not known")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    auto kws = keywords(c.text);
    FieldKeywordSet set = classify_field_keywords(kws, c.logical, messages);
    std::vector<FieldSlot> filled;
    // Walks the slots by number, which is what fixes the order of the expected lists.
    for (std::size_t i = 0; i < kFieldSlotCount; ++i)
      if (set.slots[i]) filled.push_back(static_cast<FieldSlot>(i));
    EXPECT_EQ(filled, c.filled) << c.text;
    EXPECT_EQ(messages, c.expected) << c.text;
  }
  // The first of a repeated keyword is the one kept.
  Messages messages;
  auto kws = keywords("TEXT('a') TEXT('b')");
  EXPECT_EQ(classify_field_keywords(kws, false, messages)[FieldSlot::TEXT]->params.at(0).text, "a");
}

TEST(ClassifyFieldKeywords, CollectPresentKeepsSlotOrder) {
  Messages messages;
  auto kws = keywords("RANGE(1 5) VALUES(1 2)");
  auto set = classify_field_keywords(kws, false, messages);
  // The source gives RANGE before VALUES, yet the result has VALUES first, as in the list asked
  // for. CHECK and COMP are asked for but not present, and they leave no empty entry behind.
  auto present = collect_present_keywords(set, {FieldSlot::CHECK, FieldSlot::VALUES, FieldSlot::RANGE, FieldSlot::COMP});
  // Must hold before the entries are read, since indexing a shorter vector would be undefined.
  ASSERT_EQ(present.size(), 2u);
  EXPECT_EQ(present[0]->name, "VALUES");
  EXPECT_EQ(present[1]->name, "RANGE");
}

TEST(FieldColumns, ApplyOverAPreparedField) {
  struct Case {
    std::string line;
    DataType type;
    std::uint32_t length;
    std::uint8_t decimals;
    Messages expected;
  };
  // The prepared field: packed 9,2 (as a reference would supply it).
  const Case cases[] = {
      {field_spec("F"), DataType::P, 9, 2, {}},
      {field_spec("F", "", "S"), DataType::S, 9, 2, {}},
      {field_spec("F", "12"), DataType::P, 12, 2, {}},
      {field_spec("F", "", "", "0"), DataType::P, 9, 0, {}},
      {field_spec("F", "", "A", "1"), DataType::A, 9, 0,
       {M(0, "DDS1006", "Field F: decimal positions are not allowed for type A")}},
      {field_spec("F", "", "Y"), DataType::P, 9, 2, {M(0, "DDS0112", "Data type Y in position 35 is not valid for a database file")}},
      {field_spec("F", "", "X"), DataType::P, 9, 2, {M(0, "DDS0112", "Data type X in position 35 is not valid for a database file")}},
      // The DBCS types: DBCS-only and DBCS-either.
      {field_spec("F", "16", "J"), DataType::J, 16, 2, {}},
      {field_spec("F", "", "E"), DataType::E, 9, 2, {}},
  };
  for (const auto& c : cases) {
    // Prepared anew for every case, because the call changes the field in place.
    FieldDef field;
    field.type = DataType::P;
    field.length = 9;
    field.decimals = 2;
    Messages messages;
    apply_field_columns(line_of(c.line), name("F"), field, messages);
    EXPECT_EQ(field.type, c.type) << c.line;
    EXPECT_EQ(field.length, c.length) << c.line;
    EXPECT_EQ(field.decimals, c.decimals) << c.line;
    EXPECT_EQ(messages, c.expected) << c.line;
  }
}

TEST(FieldColumns, DecimalPositionsForType) {
  Messages messages;
  // The type comes from the argument and not from the line, whose type column is blank in these
  // calls. Blank decimals give 0 without a message, type B takes the written 2, and type L reports
  // it and falls back to 0.
  EXPECT_EQ(decimal_positions_for_type(line_of(field_spec("F", "5")), name("F"), DataType::A, messages), 0);
  EXPECT_EQ(decimal_positions_for_type(line_of(field_spec("F", "5", "", "2")), name("F"), DataType::B, messages), 2);
  EXPECT_EQ(decimal_positions_for_type(line_of(field_spec("F", "5", "", "2")), name("F"), DataType::L, messages), 0);
  EXPECT_EQ(messages, (Messages{M(0, "DDS1006", "Field F: decimal positions are not allowed for type L")}));
}

TEST(ResolveReferenceFile, TheThreeAnswers) {
  RecordFormat format;
  format.name = name("CUSTREC");
  fixture::FixtureResolver resolver;
  // The file is registered under one library only, while the failure is registered by file name
  // alone and so also answers for LIB/BROKEN.
  resolver.add(name("MYLIB"), name("CUSTFILE"), DdsFile{PhysicalFile{format}}).fail(name("BROKEN"), "host is down");
  const FileRef found{std::nullopt, LibraryList{}, name("CUSTFILE")};
  // The file name exists, but not in this library, so the answer must be not found rather than the
  // copy in MYLIB.
  const FileRef wrong_library{std::nullopt, name("OTHER"), name("CUSTFILE")};
  const FileRef broken{std::nullopt, name("LIB"), name("BROKEN")};
  Messages messages;
  // The first argument is the record a message would be placed on. A distinct number in each call
  // shows which call produced which report.
  auto described = resolve_reference_file(3, found, resolver, messages);
  // Stops the test here if nothing was found, since the next check dereferences the result.
  ASSERT_TRUE(described);
  EXPECT_EQ(described->record_formats()[0].name, name("CUSTREC"));
  EXPECT_FALSE(resolve_reference_file(4, wrong_library, resolver, messages));
  EXPECT_FALSE(resolve_reference_file(5, broken, resolver, messages));
  // The same reference that succeeded above now fails, because the resolver supplied in place of a
  // null pointer does not find this file.
  EXPECT_FALSE(resolve_reference_file(6, found, resolver_or_builtin(nullptr), messages));
  // A missing file and a failed lookup stay distinct: the second has its own message and passes on
  // the reason given by the resolver. A reference through the library list is shown as *LIBL.
  EXPECT_EQ(messages, (Messages{M(4, "DDS3002", "Reference file OTHER/CUSTFILE not found"),
                                M(5, "DDS3007", "Reference to LIB/BROKEN failed: host is down"),
                                M(6, "DDS3002", "Reference file *LIBL/CUSTFILE not found")}));
}

TEST(ResolveReferenceFile, AnEmptyDescriptionCountsAsNoSuchFile) {
  // Answers every request with a null pointer, which is neither a description nor a reported
  // failure. The caller has to test the pointer itself and treat null as not found, or it would
  // hand on an empty description.
  struct Empty final : FileResolver {
    Resolved resolve(const LibraryQualifier&, const DdsName&) const override { return std::shared_ptr<const DdsFile>(); }
  } resolver;
  Messages messages;
  EXPECT_FALSE(resolve_reference_file(0, FileRef{std::nullopt, LibraryList{}, name("X")}, resolver, messages));
  EXPECT_EQ(messages, (Messages{M(0, "DDS3002", "Reference file *LIBL/X not found")}));
}

} // namespace
} // namespace dds
