// Object and library names: the parsers, their errors and the display of names.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dds/names/parse_name.hpp"
#include "dds_fixture.hpp"

namespace dds {
namespace {

// The error's debug form, or the name's display text in square brackets.
std::string outcome(std::string_view text) {
  auto name = parse_name(text);
  // The debug form shows the error's kind and its payload, so one string comparison covers both
  // the kind of error and the reported character.
  if (!name) return name_error_debug(name.error());
  return "[" + name_text(*name) + "]";
}

// The rows pin the order of the checks as well as their results: a missing closing quote wins over
// length, and length wins over a bad character. Quotes count toward the ten characters, so eight
// characters fit between them and nine do not. Unquoted ASCII letters are folded to upper case,
// quoted text keeps its case.
TEST(ParseName, Outcomes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Empty"},
      {"\"\"", "Empty"},
      {"\"", "Unclosed { name: \"\\\"\" }"},
      {"\"abc", "Unclosed { name: \"\\\"abc\" }"},
      {"\"abcdefghijk", "Unclosed { name: \"\\\"abcdefghijk\" }"}, // unclosed before too long
      {"ABCDEFGHIJ", "[ABCDEFGHIJ]"},
      {"ABCDEFGHIJK", "TooLong { name: \"ABCDEFGHIJK\" }"},
      {"AB-DEFGHIJK", "TooLong { name: \"AB-DEFGHIJK\" }"}, // too long before the bad character
      {"\"abcdefgh\"", "[\"abcdefgh\"]"},
      {"\"abcdefghi\"", "TooLong { name: \"\\\"abcdefghi\\\"\" }"},
      {"\"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\"", "[\"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\"]"}, // characters, not bytes
      {"cust", "[CUST]"},
      {"\"cust\"", "[\"cust\"]"},
      {"\"a b\"", "[\"a b\"]"},
      {"_ABC", "BadChar { name: \"_ABC\", ch: '_' }"},
      {"A_BC", "[A_BC]"},
      {"@ABC", "[@ABC]"},
      {"$#@", "[$#@]"},
      {"1ABC", "BadChar { name: \"1ABC\", ch: '1' }"},
      {"AB-C", "BadChar { name: \"AB-C\", ch: '-' }"},
      {"-ABC", "BadChar { name: \"-ABC\", ch: '-' }"},
      // The characters that national code pages put where others have #, @ and $ (N WITH TILDE
      // in Spain, A WITH DIAERESIS in Sweden, POUND SIGN in Italy, ...) stand where those may.
      {"A\u00d1OSYS", "[A\u00d1OSYS]"},
      {"\u00d1", "[\u00d1]"},
      {"\u00a3CUST\u00a7\u00c6\u00d8", "[\u00a3CUST\u00a7\u00c6\u00d8]"},
      {"\u00c5\u00c4\u00d6\u00e0\u00d0X_1", "[\u00c5\u00c4\u00d6\u00e0\u00d0X_1]"},
      {"eng\u00d1o", "[ENG\u00d1O]"}, // ASCII letters upper-cased around it
      {"A\u00d1OSYSTEMA", "[A\u00d1OSYSTEMA]"}, // ten characters in eleven bytes
      {"A\u00d1OSYSTEMAX", "TooLong { name: \"A\u00d1OSYSTEMAX\" }"},
      {"a\u00f1o", "BadChar { name: \"a\u00f1o\", ch: '\u00f1' }"}, // a lower-case n with tilde is no such character
      {"caf\u00e9", "BadChar { name: \"caf\u00e9\", ch: '\u00e9' }"},
      {"\"caf\u00e9\"", "[\"caf\u00e9\"]"},
      {"\"a\"b\"", "BadChar { name: \"\\\"a\\\"b\\\"\", ch: '\"' }"},
      {"\"a\tb\"", "BadChar { name: \"\\\"a\\tb\\\"\", ch: '\\t' }"},
      {"\"a\u0085\"", "BadChar { name: \"\\\"a\\u{85}\\\"\", ch: '\\u{85}' }"},
      {"\"\u20ac\"", "BadChar { name: \"\\\"\u20ac\\\"\", ch: '\u20ac' }"},
      {"A'B", "BadChar { name: \"A'B\", ch: '\\'' }"},
      {"A\\B", "BadChar { name: \"A\\\\B\", ch: '\\\\' }"},
      {"A\nB", "BadChar { name: \"A\\nB\", ch: '\\n' }"},
      {"A\rB", "BadChar { name: \"A\\rB\", ch: '\\r' }"},
      {"A\u200bB", "BadChar { name: \"A\u200bB\", ch: '\\u{200b}' }"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(outcome(text), expected) << text;
}

TEST(ParseName, ErrorTexts) {
  // Unlike the debug form, the message text shows the name raw and escapes just the offending
  // character: the tab stays a real tab in the name and becomes \t between the apostrophes.
  const std::pair<NameError, const char*> cases[] = {
      {NameEmpty{}, "name is empty"},
      {NameTooLong{"ABCDEFGHIJK"}, "name ABCDEFGHIJK is too long"},
      {NameBadChar{"1ABC", U'1'}, "name 1ABC has an invalid character '1'"},
      {NameBadChar{"A\tB", U'\t'}, "name A\tB has an invalid character '\\t'"},
      {NameUnclosed{"\"ab"}, "name \"ab is not closed"},
      {NameBadSpecial{"*ALL"}, "*ALL is not allowed here"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(name_error_text(error), text);
}

TEST(ParseName, StoredFormIsTenPaddedCcsid37Bytes) {
  // Dereferenced without a check, which is valid because this literal parses; a rejected name
  // would have no value to read.
  DdsName name = *parse_name("cust");
  // C3 E4 E2 E3 is CUST in CCSID 37 and 40 is its blank, which fills the other six positions. The
  // lower-case input is therefore already folded when stored.
  const std::array<std::uint8_t, 10> expected{0xC3, 0xE4, 0xE2, 0xE3, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};
  EXPECT_EQ(name.bytes, expected);
  EXPECT_EQ(*parse_name("CUST"), name);
  // Quotes are part of a name's identity, so a quoted CUST is a different name from the plain one
  // even though the letters agree.
  EXPECT_NE(*parse_name("\"CUST\""), name);
  EXPECT_NE(*parse_name("\"cust\""), *parse_name("\"CUST\""));
}

// The outcome of a qualified name: the error text, or the FileRef's display.
std::string qualified(std::string_view text) {
  auto ref = parse_qualified_name(text);
  if (!ref) return "error: " + ref.error();
  // Goes through the FileRef formatter, so these cases also test how the library part is
  // displayed.
  return fmt::format("{}", *ref);
}

// The text is split at the first slash, which is why A/B/C complains about the name B/C. Without a
// slash the whole text is the file name and the library becomes *LIBL; *LIBL alone is therefore a
// bad file name, not a library. The special words *LIBL and *CURLIB are matched in either case.
TEST(ParseQualifiedName, Outcomes) {
  const std::pair<const char*, const char*> cases[] = {
      {"lib/file", "LIB/FILE"},
      {"FILE", "*LIBL/FILE"},
      {"*curlib/x", "*CURLIB/X"},
      {"*LiBl/x", "*LIBL/X"},
      {"*ALL/X", "error: *ALL is not allowed here"},
      {"*/X", "error: * is not allowed here"},
      {"/X", "error: name is empty"},
      {"LIB/", "error: name is empty"},
      {"", "error: name is empty"},
      {"A/B/C", "error: name B/C has an invalid character '/'"},
      {"1LIB/ABCDEFGHIJK", "error: name 1LIB has an invalid character '1'"}, // library first
      {"\"lib\"/\"file\"", "\"lib\"/\"file\""},
      {"LIB/*FILE", "error: name *FILE has an invalid character '*'"},
      {"*LIBL", "error: name *LIBL has an invalid character '*'"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(qualified(text), expected) << text;
}

// Quoted names get their own error text; other input fails or succeeds with the wording and
// upper-casing of parse_name.
TEST(ParseUnquotedName, RefusesQuotedNames) {
  EXPECT_EQ(parse_unquoted_name("\"cust\"").error(), "quoted names are not allowed");
  EXPECT_EQ(parse_unquoted_name("1X").error(), "name 1X has an invalid character '1'");
  EXPECT_EQ(name_text(*parse_unquoted_name("custno")), "CUSTNO");
}

TEST(NameDisplay, HonoursWidthFillAlignmentAndPrecision) {
  DdsName cust = *parse_name("CUST");
  // The trailing bar makes padding at the end visible. Width is a minimum, so {:2} leaves CUST
  // whole, while precision cuts it to CU.
  const std::pair<std::string, const char*> cases[] = {
      {fmt::format("{}", cust), "CUST"},
      {fmt::format("{:<8}|", cust), "CUST    |"},
      {fmt::format("{:>8}|", cust), "    CUST|"},
      {fmt::format("{:*^8}|", cust), "**CUST**|"},
      {fmt::format("{:.2}|", cust), "CU|"},
      {fmt::format("{:2}|", cust), "CUST|"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
  // A default name prints as nothing, not as ten blanks.
  EXPECT_EQ(fmt::format("{}", DdsName{}), "");
}

TEST(NameDisplay, LibrariesAndFileReferences) {
  FileRef ref{std::nullopt, *parse_name("MYLIB"), *parse_name("CUSTFILE")};
  EXPECT_EQ(fmt::format("{}", ref), "MYLIB/CUSTFILE");
  // The record format is optional in a reference and is appended after a space when set.
  ref.format = *parse_name("CUSTREC");
  EXPECT_EQ(fmt::format("{}", ref), "MYLIB/CUSTFILE CUSTREC");
  EXPECT_EQ(fmt::format("{}", FileRef{std::nullopt, CurrentLibrary{}, *parse_name("X")}), "*CURLIB/X");
  // Padding applies to the displayed word as a whole: *LIBL has five characters, so width 7 puts
  // two blanks before it.
  EXPECT_EQ(fmt::format("{:>7}|", LibraryQualifier{LibraryList{}}), "  *LIBL|");
}

} // namespace
} // namespace dds
