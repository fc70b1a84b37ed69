/*
 * Checks the helpers that build message data and failures, qualified names, relation codes and
 * value lengths, mostly with tables of input and expected output. The calls depend on their
 * arguments alone, so rows can be added in any order.
 */
#include "cmd-lex/message.hpp"
#include "cmd-lex/text_helpers.hpp"

#include <gtest/gtest.h>

namespace {

using namespace cmdlex;
using Bytes = std::vector<std::uint8_t>;

Bytes blanks(std::size_t n) { return Bytes(n, 0x40); }

// A short field is padded on the right with 0x40, the CCSID 37 blank, and a long one is cut:
// ABCDEFGHIJKL ends at J, 0xD1. One character that cannot be encoded blanks the whole field, so
// the A before the euro sign is lost too.
TEST(EncodeData, FixedWidthFieldsInCcsid37) {
  struct Case {
    std::vector<DataField> fields;
    Bytes data;
  } cases[] = {
      {{{"KWD1", 10}}, {0xD2, 0xE6, 0xC4, 0xF1, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}},
      {{{"ABCDEFGHIJKL", 10}}, {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1}},
      {{{"A\u20AC", 10}}, blanks(10)},
      {{{"", 10}}, blanks(10)},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(cmd_encode_data(c.fields), c.data);
  // Fields follow each other without a separator, so the second starts at offset 10 with the
  // asterisk, 0x5C.
  DataField two[] = {{"A", 10}, {"*LIBL", 10}};
  Bytes got = cmd_encode_data(two);
  ASSERT_EQ(got.size(), 20u);
  EXPECT_EQ(got[0], 0xC1);
  EXPECT_EQ(got[10], 0x5C);
}

TEST(WrapFailure, OneMessageAndTheEscape) {
  CmdFailure f = cmd_wrap_failure(CmdMessage{"CPD0214", {0xC1}, "Keyword A is defined more than once.", std::nullopt});
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].msgid, "CPD0214");
  EXPECT_EQ(f.escape, (CmdMessage{"CPF0006", {}, "", std::nullopt}));
}

// An empty library becomes *LIBL. The accented letter stays as it is, since it lies outside a-z.
TEST(QualifiedName, UpperCasedWithLibraryList) {
  EXPECT_EQ(cmd_qualified_name("myfile", ""), (QualifiedName{"MYFILE", "*LIBL"}));
  EXPECT_EQ(cmd_qualified_name("f", "lib"), (QualifiedName{"F", "LIB"}));
  EXPECT_EQ(cmd_qualified_name("\u00e9x", "*curlib"), (QualifiedName{"\u00e9X", "*CURLIB"}));
}

// The match is exact in case and length, so callers must pass the word already upper-cased and
// trimmed.
TEST(RelationCode, ExactOperatorWords) {
  struct Case {
    std::string_view text;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {"*EQ", 0}, {"*NE", 1}, {"*GT", 2}, {"*LT", 3}, {"*GE", 4}, {"*LE", 5}, {"*NG", 6}, {"*NL", 7},
      {"*eq", std::nullopt}, {"*EQX", std::nullopt}, {"*NOT", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cmd_relation_code(c.text), c.code) << c.text;
}

// The limit is 3. 'ab''c' is too long because the doubled apostrophe counts as one character,
// which makes 4. In hex, two digits make a byte and an odd count is rounded up: ABCDE gives 3
// bytes and fits. Three accented letters fit although they take 6 bytes in UTF-8.
TEST(ValueTooLong, MeasuresHexQuotedAndPlainValues) {
  std::vector<SpecialValue> spcval = {{"*ALL", "X"}, {"*NONE", std::nullopt}};
  std::vector<SpecialValue> none;
  struct Case {
    std::string_view value;
    bool too_long;
  } cases[] = {
      {"'ab''c'", true}, {"'abc'", false}, {"X'ABCDEF'", false}, {"X'ABCDEF01'", true}, {"x'ABCDE'", false},
      {"X'AB CD'", false}, {"X'AB CD E'", true}, // blanks count as digits: 7 digits make 4 bytes
      {"''", false},      {"ABCD", true},   {"ABC", false},     {"'''''", false}, {"\u00e9\u00e9\u00e9", false},
      {"*NONE", true},    // an entry without a replacement does not exempt the value
  };
  for (const auto& c : cases) {
    auto got = cmd_value_too_long(spcval, none, 3, c.value);
    EXPECT_EQ(got.has_value(), c.too_long) << c.value;
    if (got) {
      // The value comes back as written, with its quotes or hex notation.
      EXPECT_EQ(*got, c.value);
    }
  }
  // A special value with a replacement is exempt from the limit in either list, whatever its case.
  EXPECT_FALSE(cmd_value_too_long(spcval, none, 3, "*all").has_value());
  EXPECT_FALSE(cmd_value_too_long(none, spcval, 3, "*ALL").has_value());
  EXPECT_TRUE(cmd_value_too_long(none, none, 3, "*ALL").has_value());
}

} // namespace
