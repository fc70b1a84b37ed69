// The compile entry on whole sources: the messages as the editor sees them (line, column,
// severity), the declarations and references with their places, and how references resolve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dds/entry/dds_compile.hpp"
#include "dds_fixture.hpp"

namespace dds {
namespace {

using fixture::field_spec;
using fixture::join_lines;
using fixture::record_spec;
using fixture::Spec;

// Runs the compile entry without a file resolver, so files named in PFILE, JFILE or REF cannot be
// looked up from here. The member name is fixed, which lets the tests compare it with the place
// found in messages and sources.
Compilation compile(const std::string& text, FileKind kind = FileKind::Physical) {
  return dds_compile(text, lsp::At::member("LIB", "QDDSSRC", "MBR"), CompileOptions{kind});
}

// Keeps the order and any repeats, so comparing the result with a list also proves that no further
// message was given.
std::vector<std::string> ids(const Compilation& c) {
  std::vector<std::string> out;
  for (const auto& m : c.messages) out.push_back(m.id);
  return out;
}

// "NAME@line:column-end_column", the span of a declaration or reference in one word.
template <class T>
std::string place(const T& t) {
  return t.name + "@" + std::to_string(t.span.start_line) + ":" + std::to_string(t.span.start_column) + "-" +
         std::to_string(t.span.end_column);
}

TEST(DdsCompile, EmptyTextIsAPhysicalFileWithoutRecordFormat) {
  Compilation c = compile("");
  EXPECT_EQ(ids(c), std::vector<std::string>{"DDS1001"});
  // Real lines and columns start at 1, so 0 and 0 mark a message that belongs to no line of the
  // text.
  EXPECT_EQ(c.messages[0].line, 0u);
  EXPECT_EQ(c.messages[0].column, 0u);
  EXPECT_FALSE(c.file);
  EXPECT_TRUE(c.declarations.empty());
  // The source is listed even when its text is empty and no file results. ASSERT stops the test
  // here, since the next check indexes the list.
  ASSERT_EQ(c.sources.size(), 1u);
  EXPECT_EQ(c.sources[0].at, lsp::At::member("LIB", "QDDSSRC", "MBR"));
  EXPECT_TRUE(c.includes.empty());
}

TEST(DdsCompile, WarningsKeepTheFileAndShowTheirLineColumnAndSeverity) {
  // A tab in column 3 of a record line: a warning, the file still stands.
  std::string text = join_lines({"  \t  A          R FMT", field_spec("F1", "10", "A")});
  Compilation c = compile(text);
  ASSERT_EQ(ids(c), std::vector<std::string>{"DDS0111"});
  EXPECT_EQ(c.messages[0].severity, 10);
  EXPECT_EQ(c.messages[0].line, 1u);
  // The tab counts as one column: two blanks, the tab and two more blanks put the A in column 6.
  EXPECT_EQ(c.messages[0].column, 6u); // the first character that is not white space
  EXPECT_EQ(c.messages[0].at, lsp::At::member("LIB", "QDDSSRC", "MBR"));
  EXPECT_TRUE(c.file);
  // The text is kept as it was passed in, with the tab still there, so spans can be applied to it.
  EXPECT_EQ(c.sources[0].text, text);
}

TEST(DdsCompile, AnErrorDropsTheFileAndIsPlacedOnItsLine) {
  // Record 4 (line 5) has a field without length: an error there, and no file.
  Compilation c = compile(join_lines({"     A* one", "     A* two", record_spec("FMT"), field_spec("F1", "10", "A"),
                                      field_spec("F2", "", "A")}));
  ASSERT_FALSE(c.messages.empty());
  // Only the last message is examined, so others before it would not fail the test.
  const auto& m = c.messages.back();
  EXPECT_EQ(m.line, 5u);
  EXPECT_EQ(m.column, 6u);
  EXPECT_EQ(m.severity, 20);
  EXPECT_FALSE(c.file);
  // The two A* comment lines are not among the lines, which leaves the record format and its two
  // fields. They are there although the file was dropped, yet the comments still count in the line
  // number 5 above.
  EXPECT_EQ(c.lines.size(), 3u);
}

TEST(DdsCompile, DeclarationsTellRecordFormatsAndFieldDescriptions) {
  Compilation c = compile(join_lines({
      Spec{}.at(6, "A").kw("REF(REFLIB/REFFILE)"),
      record_spec("CUSTREC"),
      field_spec("AMOUNT", "9", "P", "2"),
      field_spec("NAME", "30", "A"),
      Spec{}.at(6, "A").at(19, "CUSTNO").at(29, "R"),
      Spec{}.at(6, "A").at(19, "EMPTY"),
  }));
  struct Row {
    std::string name, detail;
    std::optional<std::string> container;
    lsp::NameKind kind;
  };
  // The detail is put together from what the line itself says: length 9, type P and 2 decimals
  // give "9P 2", a reference gives "R", and a field with none of these gives an empty text. The
  // REF line at file level declares nothing, so CUSTREC comes first.
  std::vector<Row> expected{
      {"CUSTREC", "record format", std::nullopt, lsp::NameKind::RecordFormat},
      {"AMOUNT", "9P 2", "CUSTREC", lsp::NameKind::Field},
      {"NAME", "30A", "CUSTREC", lsp::NameKind::Field},
      {"CUSTNO", "R", "CUSTREC", lsp::NameKind::Field},
      {"EMPTY", "", "CUSTREC", lsp::NameKind::Field},
  };
  ASSERT_EQ(c.declarations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(c.declarations[i].name, expected[i].name);
    EXPECT_EQ(c.declarations[i].detail, expected[i].detail);
    EXPECT_EQ(c.declarations[i].container, expected[i].container);
    EXPECT_EQ(c.declarations[i].kind, expected[i].kind);
    EXPECT_EQ(c.declarations[i].source, 0u);
  }
  EXPECT_EQ(place(c.declarations[0]), "CUSTREC@2:19-26");
}

TEST(DdsCompile, NamesArePlacedWhereTheyStandWhateverTheirCase) {
  // The name written from column 20 and in lower case, the key in lower case too.
  Compilation c = compile(join_lines({
      Spec{}.at(6, "A").at(17, "R").at(20, "fmt"),
      Spec{}.at(6, "A").at(20, "custno").at(34, "5").at(35, "S").at(37, "0"),
      Spec{}.at(6, "A").at(17, "K").at(19, "custno"),
  }));
  ASSERT_EQ(c.declarations.size(), 2u);
  // The name is reported in upper case, while the span follows the text as written, here from
  // column 20 instead of the usual 19.
  EXPECT_EQ(place(c.declarations[0]), "FMT@1:20-23");
  EXPECT_EQ(place(c.declarations[1]), "CUSTNO@2:20-26");
  ASSERT_EQ(c.references.size(), 1u);
  EXPECT_EQ(place(c.references[0]), "CUSTNO@3:19-25");
  // A target is an index into the declarations: 0 is FMT, 1 is CUSTNO. The lower case of both
  // field and key does not hinder the match.
  EXPECT_EQ(c.references[0].target, 1u);
  // Byte offsets of the key: two lines of text before it.
  std::size_t line3 = c.sources[0].text.rfind("custno");
  EXPECT_EQ(c.references[0].span.start, line3);
  EXPECT_EQ(c.references[0].span.end, line3 + 6);
}

TEST(DdsCompile, AKeyResolvesToTheFieldOfItsOwnRecordFormat) {
  Compilation c = compile(join_lines({
                              record_spec("FMT1").kw("PFILE(PF1)"),
                              field_spec("CODE"),
                              record_spec("FMT2").kw("PFILE(PF2)"),
                              field_spec("CODE"),
                              Spec{}.at(6, "A").at(17, "K").at(19, "CODE"),
                          }),
                          FileKind::Logical);
  ASSERT_EQ(c.declarations.size(), 4u);
  std::vector<std::string> refs;
  for (const auto& r : c.references) refs.push_back(place(r) + (r.target ? "->" + std::to_string(*r.target) : ""));
  // The declarations are FMT1, CODE, FMT2, CODE, numbered from 0, so "->3" is the CODE of FMT2 and
  // "->1" would be the one of FMT1. PF1 starts at 51 because the keyword area starts at 45 and
  // "PFILE(" takes six columns. The files have no target, as this source does not declare them.
  EXPECT_EQ(refs, (std::vector<std::string>{"PF1@1:51-54", "PF2@3:51-54", "CODE@5:19-23->3"}));
  EXPECT_EQ(c.references[0].kind, lsp::NameKind::File);
  EXPECT_EQ(c.references[2].kind, lsp::NameKind::Field);
}

TEST(DdsCompile, KeywordParametersNameFilesAndFieldsButNeverQuotedText) {
  // A field named like the referenced file: the file reference stays unresolved, so renaming
  // the field leaves the file name alone.
  Compilation c = compile(join_lines({
      Spec{}.at(6, "A").kw("REF(*LIBL/CUSTFILE)"),
      record_spec("FMT").kw("TEXT('REF')"),
      field_spec("CUSTFILE", "10", "A"),
      Spec{}.at(6, "A").at(19, "OTHER").at(29, "R").kw("REFFLD(CUSTFILE *SRC)"),
  }));
  std::vector<std::string> refs;
  for (const auto& r : c.references)
    refs.push_back(place(r) + (r.kind == lsp::NameKind::File ? " file" : " field") +
                   (r.target ? "->" + std::to_string(*r.target) : ""));
  // The library is left out of the span: "REF(*LIBL/" fills columns 45 to 54, so the file name
  // starts at 55. Neither *SRC nor the quoted 'REF' yields a reference. The field reference points
  // to declaration 1, since FMT is 0.
  EXPECT_EQ(refs, (std::vector<std::string>{"CUSTFILE@1:55-63 file", "CUSTFILE@4:52-60 field->1"}));
}

TEST(DdsCompile, NamesAreSoughtThroughTheContinuationRecordsOfTheirLine) {
  Compilation c = compile(join_lines({
                              record_spec("FMT").kw("JFILE(PF1 +"),
                              Spec{}.at(6, "A").kw("PF2)"),
                              Spec{}.at(6, "A").at(17, "J").kw("JFLD(A +"),
                              Spec{}.at(6, "A").kw("B)"),
                          }),
                          FileKind::Logical);
  std::vector<std::string> refs;
  for (const auto& r : c.references) refs.push_back(place(r));
  // Each name is placed on the record where it is written, not on the first one of the keyword:
  // PF2 and B start at column 45 of their continuation lines.
  EXPECT_EQ(refs, (std::vector<std::string>{"PF1@1:51-54", "PF2@2:45-48", "A@3:50-51", "B@4:45-46"}));
}

TEST(DdsCompile, ALogicalFileWithoutResolverReportsTheMissingFile) {
  // Once, at the R line; the field that follows is a field of the format.
  Compilation c = compile(join_lines({record_spec("FMT").kw("PFILE(CUSTPF)"), field_spec("CUSTNO"), Spec{}.at(6, "A").at(17, "K").at(19, "CUSTNO")}),
                          FileKind::Logical);
  // Comparing the whole list shows that the field and the key after the R line add no messages of
  // their own.
  EXPECT_EQ(ids(c), (std::vector<std::string>{"DDS3002"}));
  EXPECT_EQ(c.messages.front().line, 1u);
  EXPECT_FALSE(c.file);
}

TEST(DdsCompile, APrinterFileKeepsItsFormatsUnlessAnErrorDropsThem) {
  std::string head = join_lines({record_spec("HEADER"), Spec(field_spec("TITLE", "500")).at(41, "1").at(44, "5")});
  Compilation c = compile(head, FileKind::Printer);
  EXPECT_EQ(ids(c), std::vector<std::string>{"DDS5010"});
  // ASSERT is needed because the next line dereferences the file.
  ASSERT_TRUE(c.file);
  const auto& printer = std::get<PrinterFile>(c.file->contents);
  ASSERT_EQ(printer.formats.size(), 1u);
  // The field asks for length 500 but is kept with 378, so DDS5010 changes the item without
  // dropping the file.
  EXPECT_EQ(printer.formats[0].items.at(0).kind, PrinterItemKind(PrintCharacter{378}));
  EXPECT_EQ(c.declarations.size(), 2u);

  Compilation bad = compile(head + join_lines({Spec(field_spec("X", "5", "P", "0")).at(41, "1").at(44, "9")}), FileKind::Printer);
  EXPECT_EQ(ids(bad), (std::vector<std::string>{"DDS5010", "DDS5002"}));
  EXPECT_FALSE(bad.file);
}

} // namespace
} // namespace dds
