// The one record reader: its rules and its exact texts, on a small record of each shape.
#include <gtest/gtest.h>

#include "support/json_decode.hpp"

namespace {

using json::Presence;

// The members cover the kinds of field read below: a plain string that must be there, and three
// optionals that stay empty when their member is absent, so a test can tell "not given" from a
// value such as false.
struct Sample {
  std::string name;
  std::optional<std::uint16_t> port;
  std::optional<bool> flag;
  std::optional<std::string> note;
};

// name (required), port (u16 or null), flag (optional, null refused), note (optional string).
std::optional<json::DecodeError> read_sample(json::Value& v, Sample& out, json::ArrayForm form = json::ArrayForm::Prefix) {
  // The order of the field calls is the order of the array form: ["a",1,true,"n"] fills name,
  // port, flag and note. Moving a call changes which element lands where, and which fault an array
  // reports first.
  json::RecordReader reader("Sample", form);
  reader.field("name", Presence::Required, json::into(out.name))
      .field("port", Presence::OrNull, json::into(out.port))
      .field("flag", Presence::Optional, json::into(out.flag))
      .field("note", Presence::Optional, json::into(out.note));
  return reader.read(v);
}

// Gives the reader's fault text, or the empty text when the record is accepted, so the tables can
// hold both outcomes in one column. The text passed in must itself be JSON, since only the record
// reader is under test here.
std::string fault_of(const std::string& text, json::ArrayForm form = json::ArrayForm::Prefix) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  Sample s;
  auto fault = read_sample(*v, s, form);
  return fault ? fault->message : "";
}

// The cases pin the order of checks as well as the texts. In {"port":"x","flag":"y"} the fault is
// flag's, because flag sorts before port. {"port":"x"} also lacks name, yet the type fault wins,
// as missing members are looked for last. An unknown member is passed over even when it appears
// twice. In the five-element array starting with 7, the wrong type of the first element is
// reported before the excess length.
TEST(RecordReader, FaultTexts) {
  struct Case {
    std::string params;
    std::string fault; // empty: accepted
  } cases[] = {
      {R"({"name":"a"})", ""},
      {R"({"name":"a","other":1,"other":2})", ""},
      {R"({})", "missing field `name`"},
      {R"({"port":1})", "missing field `name`"},
      {R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {R"({"name":7})", "invalid type: integer `7`, expected a string"},
      {R"({"name":null})", "invalid type: null, expected a string"},
      {R"({"name":true})", "invalid type: boolean `true`, expected a string"},
      {R"({"name":1.5})", "invalid type: floating point `1.5`, expected a string"},
      {R"({"name":[]})", "invalid type: sequence, expected a string"},
      {R"({"name":{}})", "invalid type: map, expected a string"},
      {R"({"name":"a","port":null})", ""},
      {R"({"name":"a","port":65535})", ""},
      {R"({"name":"a","port":65536})", "invalid value: integer `65536`, expected u16"},
      {R"({"name":"a","port":-1})", "invalid value: integer `-1`, expected u16"},
      {R"({"name":"a","port":2.0})", "invalid type: floating point `2.0`, expected u16"},
      {R"({"name":"a","port":"1"})", "invalid type: string \"1\", expected u16"},
      {R"({"name":"a","flag":null})", "invalid type: null, expected a boolean"},
      // Present members first, in ascending key order; then the first missing one.
      {R"({"port":"x","flag":"y"})", "invalid type: string \"y\", expected a boolean"},
      {R"({"note":1,"flag":2,"name":3})", "invalid type: integer `2`, expected a boolean"},
      {R"({"port":"x"})", "invalid type: string \"x\", expected u16"},
      // Array form.
      {R"(["a"])", ""},
      {R"(["a",null,true,"n"])", ""},
      {R"([])", "invalid length 0, expected struct Sample with 4 elements"},
      {R"(["a",1,true,"n",5])", "invalid length 5, expected fewer elements in array"},
      {R"(["a",null,null])", "invalid type: null, expected a boolean"},
      {R"([7,"x","y","z","w"])", "invalid type: integer `7`, expected a string"},
      // Neither form.
      {R"("a")", "invalid type: string \"a\", expected struct Sample"},
      {R"(null)", "invalid type: null, expected struct Sample"},
      {R"(3)", "invalid type: integer `3`, expected struct Sample"},
  };
  // The params are printed on a mismatch because the rows have no names of their own.
  for (const auto& c : cases) EXPECT_EQ(fault_of(c.params), c.fault) << c.params;
}

// The same one-element array is accepted under Prefix, where trailing members that are not
// required may be left off. Exact wants all four elements even so, and Refused treats an array as
// a wrong type, with no length in the text, while objects are still read.
TEST(RecordReader, ExactAndObjectOnlyForms) {
  EXPECT_EQ(fault_of(R"(["a"])", json::ArrayForm::Exact), "invalid length 1, expected struct Sample with 4 elements");
  EXPECT_EQ(fault_of(R"(["a",1,true,"n"])", json::ArrayForm::Exact), "");
  EXPECT_EQ(fault_of(R"(["a"])", json::ArrayForm::Refused), "invalid type: sequence, expected struct Sample");
  EXPECT_EQ(fault_of(R"({"name":"a"})", json::ArrayForm::Refused), "");
}

// The count in the length fault decides the noun: one declared field gives "1 element", where
// Sample's four give "4 elements".
TEST(RecordReader, OneMemberRecordSaysElement) {
  std::string s;
  json::RecordReader reader("Ping");
  reader.field("nonce", Presence::Required, json::into(s));
  json::Value empty = json::Value::array();
  EXPECT_EQ(reader.read(empty)->message, "invalid length 0, expected struct Ping with 1 element");
}

// The object lists port before name, unlike the declaration, so the values can only land correctly
// by key and not by position.
TEST(RecordReader, ValuesLandInTheirMembers) {
  auto v = json::parse(R"({"port":2320,"name":"dev","flag":false,"note":"x"})");
  Sample s;
  ASSERT_FALSE(read_sample(*v, s));
  EXPECT_EQ(s.name, "dev");
  EXPECT_EQ(s.port, 2320);
  // An empty optional does not compare equal to false, so this also proves that the member was
  // read and not merely left at its default.
  EXPECT_EQ(s.flag, false);
  EXPECT_EQ(s.note, "x");
}

// The refused values lie just outside a range or beyond it: 4294967296 is 2^32, one more than a
// u32 holds, and 18446744073709551615 is 2^64-1, above the i64 maximum of 9223372036854775807. The
// number in the text must be the one given, not one wrapped to the target type.
TEST(Readers, IntegerRanges) {
  EXPECT_EQ(json::read_u32(json::Value(4294967296ll)).error().message, "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(json::read_u64(json::Value(-1)).error().message, "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(json::read_i64(json::Value(18446744073709551615ull)).error().message,
            "invalid value: integer `18446744073709551615`, expected i64");
  EXPECT_EQ(*json::read_i64(json::Value(-5)), -5);
  // The largest u64 must come back exactly. It fits neither a signed 64-bit integer nor a double
  // without loss, so the value has to keep unsigned integers as such.
  EXPECT_EQ(*json::read_u64(json::Value(18446744073709551615ull)), 18446744073709551615ull);
}

// A word may come as a string or as an object with that word as its single key and null as the
// value: {"resume":null} gives index 2. Three lists are needed because the wording depends on
// their length: one name stands alone, two are joined by "or", and three follow "one of" with
// commas.
TEST(Readers, Words) {
  constexpr std::string_view one[] = {"create"};
  constexpr std::string_view two[] = {"create", "replace"};
  constexpr std::string_view three[] = {"create", "replace", "resume"};
  struct Case {
    std::string value;
    // The span only points at the arrays above, which live until the end of the test.
    std::span<const std::string_view> variants;
    std::string outcome; // the index, or the fault
  } cases[] = {
      {R"("replace")", three, "1"},
      {R"({"resume":null})", three, "2"},
      {R"("x")", one, "unknown variant `x`, expected `create`"},
      {R"("x")", two, "unknown variant `x`, expected `create` or `replace`"},
      {R"("x")", three, "unknown variant `x`, expected one of `create`, `replace`, `resume`"},
      {R"({"x":null})", two, "unknown variant `x`, expected `create` or `replace`"},
      {R"({"create":1})", two, "invalid type: integer `1`, expected unit"},
      {R"({})", two, "invalid value: map, expected map with a single key"},
      {R"({"create":null,"replace":null})", two, "invalid value: map, expected map with a single key"},
      {R"(3)", two, "invalid type: integer `3`, expected string or map"},
      {R"(null)", two, "invalid type: null, expected string or map"},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.value);
    auto got = json::read_word(*v, c.variants);
    // A successful index is turned into text so that it shares a column with the faults: "replace"
    // in the list of three is expected as "1".
    EXPECT_EQ(got ? std::to_string(*got) : got.error().message, c.outcome) << c.value;
  }
}

TEST(Readers, FoundStringsAreQuotedLiterals) {
  EXPECT_EQ(json::found_phrase(json::Value("a\"b\\c\td\n\x01")), "string \"a\\\"b\\\\c\\td\\n\\u{1}\"");
  EXPECT_EQ(json::no_untagged_variant("NumberOrString").message,
            "data did not match any variant of untagged enum NumberOrString");
}

// Reading a secret changes the parsed value: the text ends up in the SecretBytes and the string it
// came from is emptied. The value must therefore be modifiable, and nothing may expect to read the
// password from it afterwards.
TEST(Readers, SecretsAreWipedInTheValue) {
  auto v = json::parse(R"({"password":"s3cret-s3cret-s3cret"})");
  std::optional<support::SecretBytes> secret;
  json::RecordReader reader("P");
  reader.field("password", Presence::OrNull, json::into_secret(secret));
  ASSERT_FALSE(reader.read(*v));
  ASSERT_TRUE(secret);
  EXPECT_EQ(secret->view(), "s3cret-s3cret-s3cret");
  // The member itself stays in the object as an empty string; only its text is gone.
  EXPECT_EQ(*v->find("password")->if_string(), "");
}

// Keys are wiped along with the values, at every depth of this sample. Both "a" and "c" become "",
// so the result has two equal keys and can no longer be looked up by name. The nesting and the
// number 1 are left as they were.
TEST(Readers, WipeStringsReachesEveryText) {
  auto v = json::parse(R"({"a":["x",{"b":"yyyyyyyyyyyyyyyyyyyyyyyy"}],"c":1})");
  json::wipe_strings(*v);
  EXPECT_EQ(json::write(*v), R"({"":["",{"":""}],"":1})");
}

// The member reference keys stand beside a record's own members: present members are read in
// key order, missing ones reported after the record's own, as library, file, member.
TEST(RecordReader, MemberKeysComeAfterTheRecordsOwnMembers) {
  struct Case {
    std::string params;
    std::string fault; // empty: accepted
  } cases[] = {
      {R"({"member":"M","file":"F","library":"L","name":"n","extra":null})", ""},
      {R"({"member":"M"})", "missing field `name`"},
      {R"({"name":"n","member":"M"})", "missing field `library`"},
      {R"({"name":"n","library":"L","member":"M"})", "missing field `file`"},
      {R"({"name":"n","library":"L","file":"F"})", "missing field `member`"},
      {R"({"name":"n","library":"L","file":"F","member":"M","file":"G"})", "duplicate field `file`"},
      {R"({"name":"n","library":null,"file":"F","member":"M"})", "invalid type: null, expected a string"},
      {R"({"library":["L"]})", "invalid type: sequence, expected a string"},
      {R"(["n","L","F","M"])", "invalid type: sequence, expected struct Ref"},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.params);
    ASSERT_TRUE(v) << c.params;
    std::string name;
    json::MemberKeys keys;
    json::RecordReader reader("Ref", json::ArrayForm::Refused);
    // The record's own field is declared before the member keys are added, which is what puts it
    // first among the missing ones: {"member":"M"} lacks name, library and file, and name is
    // reported.
    reader.field("name", Presence::Required, json::into(name));
    json::member_keys(reader, keys);
    auto fault = reader.read(*v);
    EXPECT_EQ(fault ? fault->message : "", c.fault) << c.params;
    if (!fault) {
      // The three letters differ, so a key stored in the wrong member would show, for example as
      // "FLM".
      EXPECT_EQ(keys.library + keys.file + keys.member, "LFM");
    }
  }
}

// The elements are taken as they are: blanks are not trimmed and an empty text is allowed, but
// null is refused, and a lone string is not treated as a list of one.
TEST(Readers, ListOfTexts) {
  struct Case {
    std::string value;
    std::string fault;
  } cases[] = {
      {R"([])", ""},
      {R"(["a"," b ",""])", ""},
      {R"(["a",null])", "invalid type: null, expected a string"},
      {R"("a")", R"(invalid type: string "a", expected a sequence)"},
      {R"({"a":1})", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.value);
    ASSERT_TRUE(v) << c.value;
    std::vector<std::string> out;
    // The function made by into can be called on a value directly, without a record around it.
    auto fault = json::into(out)(*v);
    EXPECT_EQ(fault ? fault->message : "", c.fault) << c.value;
  }
  // The table above compares only faults, so the contents and their order are checked here.
  auto v = json::parse(R"(["a"," b ",""])");
  std::vector<std::string> out;
  ASSERT_FALSE(json::into(out)(*v));
  EXPECT_EQ(out, (std::vector<std::string>{"a", " b ", ""}));
}

} // namespace
