/*
 * Checks the rules document and the registry that turns a rule and its details into a message. A
 * table of expected rows anchors the tests: the position of a row is both its place in the
 * document and the numeric value of its RuleId, so the three orders have to change together. The
 * tests first compare the raw document with the table, then go through the registry for texts,
 * data bytes and placeholder substitution. The rest feed it damaged or altered documents and let
 * several threads ask for it at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include <toml++/toml.h>

#include "cmd/rules/rule_registry.hpp"
#include "msgcat/system_messages.hpp"
#include "msgcat/lazy_catalog.hpp"

namespace {

using cmd::RuleId;
using cmd::RuleRegistry;
using Bytes = std::vector<std::uint8_t>;

// The views point at string literals, which lets the whole table be constexpr. A new rule needs
// its row at the same position as its enumerator, because tests index the table with the RuleId
// value.
struct Row {
  std::string_view id, msgid, text;
};

// The rules as users see them, in the document's order.
constexpr Row kRows[] = {
      {"statement-unknown", "CPD0243", "Statement {0} is not one of CMD, PARM, ELEM, QUAL, DEP or PMTCTL."},
      {"keyword-unknown", "CPD0242", "Keyword {0} is not valid on a {1} statement."},
      {"value-bad", "CPD0244", "Value {1} is not valid for {0}."},
      {"cmd-missing", "CPD0237", "The source needs exactly one CMD statement."},
      {"too-many-parms", "CPD0212", "More than 99 parameters are defined."},
      {"kwd-bad", "CPD0213", "Keyword {0} must be 1 to 10 characters: a letter, then letters, digits, $, # or @."},
      {"kwd-dup", "CPD0214", "Keyword {0} is defined more than once."},
      {"kwd-required", "CPD0211", "A PARM statement needs KWD."},
      {"maxpos-over", "CPD0215", "MAXPOS({0}) is more than the parameters defined."},
      {"type-unknown", "CPD0216", "TYPE({0}) is not a type or a label."},
      {"label-missing", "CPD0217", "TYPE({0}) names no ELEM or QUAL statement."},
      {"label-dup", "CPD0218", "Label {0} is used more than once."},
      {"elem-depth", "CPD0219", "Lists nest more than three levels deep at {0}."},
      {"qual-count", "CPD0220", "A qualified name has at most five parts; {0} has more."},
      {"elem-count", "CPD0221", "A list has at most 300 elements; {0} has more."},
      {"len-bad", "CPD0222", "LEN({1}) is not valid for TYPE({0})."},
      {"dec-len", "CPD0223", "LEN({0} {1}): decimal positions must not exceed the digits, and the digits must not exceed 24."},
      {"rtnval-type", "CPD0224", "RTNVAL(*YES) needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X; {0} is {1}."},
      {"rtnval-attrs", "CPD0225", "RTNVAL(*YES) on {0} allows no DFT, VALUES, REL, RANGE, SPCVAL or SNGVAL."},
      {"cmdstr-attrs", "CPD0226", "TYPE(*CMDSTR) on {0} allows no list, RSTD, VALUES, REL, RANGE, SPCVAL or SNGVAL."},
      {"cmd-list", "CPD0227", "TYPE(*CMD) on {0} cannot be a list."},
      {"min-max", "CPD0228", "MIN({0}) and MAX({1}) on {2}: MIN must not exceed MAX, and MAX is at most 300."},
      {"dft-with-min", "CPD0229", "{0} is required (MIN above zero) and has a default."},
      {"rstd-values", "CPD0230", "RSTD(*YES) on {0} needs VALUES, SPCVAL or SNGVAL."},
      {"rel-range", "CPD0231", "{0} has both REL and RANGE."},
      {"range-order", "CPD0232", "RANGE on {0}: the lower value is above the upper one."},
      {"sngval-scalar", "CPD0233", "SNGVAL on {0} needs a list or a group type."},
      {"pmtctl-missing", "CPD0234", "PMTCTL({0}) on {1} names no PMTCTL statement."},
      {"pmtctl-ctl", "CPD0235", "PMTCTL CTL({0}) names no parameter."},
      {"dep-kwd", "CPD0236", "DEP names parameter {0}, which is not defined."},
      {"keyparm-order", "CPD0238", "KEYPARM(*YES) parameters must come before the others; {0} does not."},
      {"constant-attrs", "CPD0239", "CONSTANT on {0} allows no DFT, RSTD, VALUES or RTNVAL."},
      {"vary-type", "CPD0240", "VARY on {0} needs TYPE *CHAR, *NAME, *GENERIC, *PNAME, *SNAME or *CNAME."},
      {"prompt-len", "CPD0241", "PROMPT text on {0} is over 30 characters."},
      {"elem-kwd", "CPD0245", "An ELEM or QUAL statement has no KWD."},
      {"dep-nbrtrue", "CPD0246", "NBRTRUE({0}) is more than the PARM entries of the DEP."},
      {"dft-type", "CPD0247", "{0} has a default but its type takes none."},
      {"label-kind", "CPD0248", "TYPE({0}) names a PMTCTL label; a type needs an ELEM or QUAL label."},
      {"qual-first", "CPD0249", "The qualifiers of {0} must be *NAME, *GENERIC, *CHAR, *PNAME, *SNAME or *CNAME."},
      {"cmd-first", "CPD0250", "The CMD statement must come before any other."},
      {"maxpos-value", "CPD0251", "MAXPOS({0}) must be *NONE or 0 to 99."},
      {"lglrel-first", "CPD0252", "LGLREL on the first PMTCTL statement of label {0}."},
      {"group-orphan", "CPD0253", "An unlabelled {0} statement follows no labelled one."},
      {"value-len", "CPD0254", "Value {1} on {0} is longer than LEN({2}); give it a replacement value or a longer LEN."},
};

// Parses the document directly, without the registry, so an error in the registry cannot hide one
// in the document.
TEST(RulesDocument, HoldsTheRowsInOrder) {
  toml::table root = toml::parse(cmd::rules_document());
  const toml::array* rules = root["rule"].as_array();
  ASSERT_NE(rules, nullptr);
  // Fatal on a mismatch, since the loop indexes the array by the length of the table.
  ASSERT_EQ(rules->size(), std::size(kRows));
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const toml::table& t = *(*rules)[i].as_table();
    // A key that is missing or not a string reads as empty text, which shows up as a failed
    // comparison with the row number.
    EXPECT_EQ(t["id"].value_or(""), kRows[i].id) << i;
    EXPECT_EQ(t["msgid"].value_or(""), kRows[i].msgid) << i;
    EXPECT_EQ(t["text"].value_or(""), kRows[i].text) << i;
    // Exactly id, msgid and text: a fourth key in a table fails here.
    EXPECT_EQ(t.size(), 3u) << i;
  }
  // The array of rules is the only thing at the top level of the document.
  EXPECT_EQ(root.size(), 1u);
}

// A message without its own text is shown in the catalogue's words, never as its identifier.
TEST(RulesDocument, EveryMessageIdentifierHasItsTextInTheSystemCatalogue) {
  for (const Row& row : kRows) {
    const msgcat::CatalogEntry* entry = msgcat::system_messages().find(row.msgid);
    // Fatal because the entry is dereferenced on the next line.
    ASSERT_NE(entry, nullptr) << row.msgid;
    EXPECT_FALSE(entry->text.empty()) << row.msgid;
  }
}

// Walks the enumerators by casting 0, 1, 2 and so on, which relies on their having no gaps. The
// name of each has to match the row at that position.
TEST(RulesDocument, EveryEnumeratorIsInTheDocumentInTableOrder) {
  const RuleRegistry& registry = cmd::rule_registry();
  EXPECT_EQ(registry.size(), cmd::kRuleCount);
  for (std::size_t i = 0; i < cmd::kRuleCount; ++i) {
    auto id = static_cast<RuleId>(i);
    EXPECT_EQ(cmd::rule_name(id), kRows[i].id);
    // Looked up before message() is called, because message() throws for a rule that the document
    // does not hold.
    ASSERT_NE(registry.find(cmd::rule_name(id)), nullptr) << kRows[i].id;
    EXPECT_EQ(registry.message(id).msgid, kRows[i].msgid);
  }
}

// Pads to the ten bytes of message data with 0x40, the EBCDIC blank. {0xC1, 0xC2, 0xC3}, which is
// ABC, becomes those three bytes and seven blanks.
Bytes blanks_after(Bytes head) {
  head.resize(10, 0x40);
  return head;
}

// The text takes all the details, but the data takes only the first one, encoded in CCSID 37. For
// ValueBad with MODE and X the data is D4 D6 C4 C5 and six blanks, and X appears in the text
// alone.
TEST(RuleRegistry, MessagesCarryTheFirstDetailAsTenBytesOfData) {
  struct Case {
    RuleId rule;
    std::vector<std::string_view> details;
    std::string text;
    Bytes data;
  };
  Case cases[] = {
      {RuleId::KwdDup, {"ABC"}, "Keyword ABC is defined more than once.", blanks_after({0xC1, 0xC2, 0xC3})},
      {RuleId::CmdMissing, {}, "The source needs exactly one CMD statement.", blanks_after({})},
      // placed by number, not by order of appearance
      {RuleId::ValueBad, {"MODE", "X"}, "Value X is not valid for MODE.", blanks_after({0xD4, 0xD6, 0xC4, 0xC5})},
      // a placeholder without its detail stays; the first detail still goes into the data
      {RuleId::KeywordUnknown, {"K"}, "Keyword K is not valid on a {1} statement.", blanks_after({0xD2})},
      {RuleId::TooManyParms, {"Z"}, "More than 99 parameters are defined.", blanks_after({0xE9})},
      // cut to ten bytes in the data, whole in the text
      {RuleId::KwdBad, {"ABCDEFGHIJKL"}, "Keyword ABCDEFGHIJKL must be 1 to 10 characters: a letter, then letters, digits, $, # or @.",
       Bytes{0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1}},
      // a character CCSID 37 lacks blanks the whole field
      {RuleId::KwdDup, {"A\xE2\x82\xAC"}, "Keyword A\xE2\x82\xAC is defined more than once.", blanks_after({})},
      // a detail is never read again: its own "{1}" stays as written
      {RuleId::KeywordUnknown, {"Z{1}", "PARM"}, "Keyword Z{1} is not valid on a PARM statement.",
       blanks_after({0xE9, 0xC0, 0xF1, 0xD0})},
      {RuleId::MinMax, {"{2}", "{0}", "N"}, "MIN({2}) and MAX({0}) on N: MIN must not exceed MAX, and MAX is at most 300.",
       blanks_after({0xC0, 0xF2, 0xD0})},
  };
  for (const Case& c : cases) {
    cmdlex::CmdMessage m = cmd::rule_registry().message(c.rule, c.details);
    // The row is found by the numeric value of the rule, which is the position in the table.
    EXPECT_EQ(m.msgid, kRows[static_cast<std::size_t>(c.rule)].msgid);
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.data, c.data) << c.text;
    // The registry leaves the keyword unset, even for rules whose first detail is a keyword.
    EXPECT_EQ(m.keyword, std::nullopt);
  }
}

// A placeholder is a brace, a number without leading zeros and a closing brace; anything else is
// copied as it stands. In {{0}} the outer braces are plain text, so it gives {a}. With one detail
// {10} stays whole and is not read as {1} and a 0, and the twenty-digit number, too big for 64
// bits, must not wrap round to a valid index.
TEST(SubstituteDetails, OnePassOverTheTemplate) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> details;
    std::string_view expected;
  };
  Case cases[] = {
      {"{0}{1}{0}", {"a", "b"}, "aba"},
      {"{1}", {"{0}", "{1}"}, "{1}"},
      {"{01} {00} {} {x} {0 } {", {"a", "b"}, "{01} {00} {} {x} {0 } {"},
      {"{{0}}", {"a"}, "{a}"},
      {"{10}", {"a"}, "{10}"},
      {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
      {"end {0", {"a"}, "end {0"},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::substitute_details(c.text, c.details), c.expected) << c.text;
}

// Returns the text of the logic_error that build throws, or "no error". Other exceptions are not
// caught: the parse error of toml++ is a runtime_error, so if build let it through, the test would
// fail instead of seeing a match.
std::string logic_error_of(std::string_view document) {
  try {
    RuleRegistry::build(document);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

// Whatever is wrong, the error text is the same. In the last row the first table is complete, so
// build has to look at every table and not just the first.
TEST(RuleRegistry, ABrokenDocumentIsAnInternalError) {
  const char* broken[] = {
      "[[rule]\nid = \"a\"",                                 // does not parse
      "[[rule]]\nid = \"a\"\nmsgid = \"CPD0001\"\n",        // no text
      "[[rule]]\nid = \"a\"\nmsgid = 7\ntext = \"t\"\n",    // a key that is not a text
      "rule = 3\n",                                          // no table array
      "[[rule]]\nid = \"a\"\nmsgid = \"C\"\ntext = \"t\"\n[[rule]]\n", // a later table without keys
  };
  for (const char* doc : broken) EXPECT_EQ(logic_error_of(doc), "rules.toml parses") << doc;
}

// The id is renamed, not removed, so the document stays well formed. Build accepts both the
// unknown id and the missing rule; the error comes only when a message for that rule is asked for.
TEST(RuleRegistry, ARuleMissingFromTheDocumentIsAnInternalError) {
  std::string doc(cmd::rules_document());
  std::string row = "[[rule]]\nid = \"dep-kwd\"\n";
  auto at = doc.find(row);
  // Without a match, replace would throw out_of_range and hide the real cause, which is that the
  // document no longer writes the id right under its table header.
  ASSERT_NE(at, std::string::npos);
  doc.replace(at, row.size(), "[[rule]]\nid = \"dep-kwd-renamed\"\n");
  RuleRegistry registry = RuleRegistry::build(doc);
  // The other rules go on working in a registry that lacks one.
  EXPECT_EQ(registry.message(RuleId::KwdDup, {"A"}).msgid, "CPD0214");
  try {
    registry.message(RuleId::DepKwd, {"A"});
    // Without this line, a call that does not throw would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "rule dep-kwd is in rules.toml");
  }
}

// Rules are kept by id, so the two tables count as one entry and the second supplies the text:
// "two {0}" with K gives "two K".
TEST(RuleRegistry, ALaterTableWithTheSameIdReplacesTheEarlier) {
  auto registry = RuleRegistry::build("[[rule]]\nid = \"kwd-dup\"\nmsgid = \"X1\"\ntext = \"one\"\n"
                                      "[[rule]]\nid = \"kwd-dup\"\nmsgid = \"X2\"\ntext = \"two {0}\"\n");
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.message(RuleId::KwdDup, {"K"}).text, "two K");
}

// Atomic because the builds would overlap in just the case the test is looking for, a document
// built by more than one thread.
std::atomic<int> g_builds{0};

RuleRegistry counting_build() {
  ++g_builds;
  // Stay in the build long enough that the other threads arrive while it runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return RuleRegistry::build(cmd::rules_document());
}

TEST(RuleRegistry, ThreadsThatUseItFirstTogetherParseTheDocumentOnce) {
  // A fresh lazy document, since earlier tests in the same process may already have built the one
  // behind cmd::rule_registry().
  static const msgcat::LazyDocument<RuleRegistry> lazy(counting_build);
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  // Sized before the threads start, so that each writes to its own slot without a lock and nothing
  // is reallocated under them.
  std::vector<const RuleRegistry*> seen(kThreads);
  std::vector<std::string> texts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Holds each thread until all eight have arrived, so that their first calls to get() fall
      // close together.
      start.arrive_and_wait();
      seen[t] = &lazy.get();
      texts[t] = seen[t]->message(RuleId::KwdDup, {"T"}).text;
    });
  // The joins have to come before the checks: they make what the threads wrote visible here.
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_builds.load(), 1);
  for (int t = 0; t < kThreads; ++t) {
    // The same address in every thread means one shared registry and not equal copies.
    EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(texts[t], "Keyword T is defined more than once.");
  }
}

// Covers the real accessor, where builds cannot be counted; instead, four threads and the main one
// must all get the same address.
TEST(RuleRegistry, TheProcessRegistryIsBuiltOnce) {
  std::vector<const RuleRegistry*> seen(4);
  std::vector<std::thread> threads;
  // Capturing s by reference binds to the element of the vector, not to the loop variable, so it
  // stays valid after the iteration ends.
  for (auto& s : seen) threads.emplace_back([&s] { s = &cmd::rule_registry(); });
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, &cmd::rule_registry());
}

} // namespace
