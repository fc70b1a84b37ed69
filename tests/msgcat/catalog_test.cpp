/*
 * Checks the parser that turns a message document into a catalogue, and the wrapper that runs such
 * a parse once on first use. The parser is lenient: a value it cannot read falls back to its
 * default and the rest of the entry stands, whereas an entry without a readable id is dropped.
 * Most parser tests put one line under test into entry() and look the result up under X0001. The
 * wrapper's test counts its loads in g_loads, which nothing resets, so it expects to run once per
 * process.
 */
#include "msgcat/catalog.hpp"
#include "msgcat/lazy_catalog.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

using msgcat::CatalogEntry;
using msgcat::parse_catalog;

// One entry with the given lines after its id.
std::string entry(std::string_view body) { return std::string("[[msg]]\nid = \"X0001\"\n") + std::string(body) + "\n"; }

// Severity has to fit 0 to 255: 255 is kept, while 256 and -1 become 0 and are not wrapped or
// clamped. A sign with no digits, a quoted number or anything after the digits also gives 0. The
// entry itself is stored in each case.
TEST(ParseCatalog, SeverityForms) {
  struct Case {
    std::string_view line;
    std::uint8_t sev;
  } cases[] = {
      {"sev = 50", 50},   {"sev = +7", 7},     {"sev = 255", 255}, {"sev = 007", 7},  {"sev = -1", 0},
      {"sev = 256", 0},   {"sev = 5x", 0},     {"sev = \"30\"", 0}, {"sev =", 0},      {"sev = +", 0},
      {"sev = -", 0},     {"sev = 99999999999999999999", 0}, {"sev = 3 0", 0},
  };
  for (const auto& c : cases) {
    auto cat = parse_catalog(entry(c.line));
    ASSERT_NE(cat.find("X0001"), nullptr) << c.line;
    EXPECT_EQ(cat.find("X0001")->sev, c.sev) << c.line;
  }
}

// The raw strings hand the parser a backslash and a letter, while the expected texts hold the real
// character: \n becomes a line feed, and an unknown escape such as \q keeps just its letter. A
// value without both quotes gives an empty text. Three quotes in a row read as an empty string
// followed by ignored text.
TEST(ParseCatalog, QuotedValuesAndEscapes) {
  struct Case {
    std::string_view line;
    std::string text;
  } cases[] = {
      {R"(text = "Plain.")", "Plain."},
      {R"(text = "Panel group &1 not created.\n&2.")", "Panel group &1 not created.\n&2."},
      {R"(text = "a\tb")", "a\tb"},
      {R"(text = "say \"hi\"")", "say \"hi\""},
      {R"(text = "back\\slash")", "back\\slash"},
      {R"(text = "\q")", "q"},
      {R"(text = "Done." # a comment after the closing quote)", "Done."},
      {R"(text = "")", ""},
      {R"(text = """long""")", ""},
      {R"(text = no quotes)", ""},
      {R"(text = "never closed)", ""},
      {R"(text = "ends in a backslash\)", ""},
      {R"(text = ")", ""},
      {R"(  text   =   "spaced"   )", "spaced"},
      {R"(text = "a = b")", "a = b"},
      {"text = \"\u00e9t\u00e9\"\r", "\u00e9t\u00e9"},
  };
  for (const auto& c : cases) {
    auto cat = parse_catalog(entry(c.line));
    ASSERT_NE(cat.find("X0001"), nullptr) << c.line;
    EXPECT_EQ(cat.find("X0001")->text, c.text) << c.line;
  }
}

// Each piece between commas stands on its own, so bad is dropped and "*CHAR 10" beside it stays.
// Brackets are not matched up: a doubled pair and a missing pair both still give their one value.
TEST(ParseCatalog, VarsLists) {
  using V = std::vector<std::string>;
  struct Case {
    std::string_view line;
    V vars;
  } cases[] = {
      {R"(vars = ["*DEC 5 0", "*CHAR 10"])", {"*DEC 5 0", "*CHAR 10"}},
      {R"(vars = [])", {}},
      {R"(vars = ["*CHAR 10", bad])", {"*CHAR 10"}},
      {R"(vars = [["*BIN 4"]])", {"*BIN 4"}},
      {R"(vars = ["a,b"])", {}}, // a comma inside quotes cuts too: neither half reads
      {R"(vars = "*HEX 4")", {"*HEX 4"}},
  };
  for (const auto& c : cases) {
    auto cat = parse_catalog(entry(c.line));
    ASSERT_NE(cat.find("X0001"), nullptr) << c.line;
    EXPECT_EQ(cat.find("X0001")->vars, c.vars) << c.line;
  }
}

TEST(ParseCatalog, EntriesIdentifiersAndDuplicates) {
  const char* doc = R"(# header comment
name = "TEST"
text = "A test file"
id = "HEADER1"

[[msg]]
text = "before the id"
id = "B0001"
sev = 10
help = "Help."
vars = ["*CHAR 10"]
reply = { default = "C", valid = ["C", "G"] }
[other]
sev = 20
this line has no equals sign

[[msg]]
id = RNF0001
text = "unquoted id: dropped"

[[msg]]
text = "no id line: dropped"

[[msg]]
id = "B0002"
text = "first"
text = "second"

[[msg]]
id = "B0001"
text = "the later B0001"
)";
  auto cat = parse_catalog(doc);
  // Five [[msg]] tables leave two entries: the unquoted id and the missing id drop one each, and
  // the two B0001 tables share a key. HEADER1 stands before the first table and belongs to none.
  EXPECT_EQ(cat.size(), 2u);
  EXPECT_EQ(cat.find("HEADER1"), nullptr);
  EXPECT_EQ(cat.find(""), nullptr);
  EXPECT_EQ(cat.find("RNF0001"), nullptr);
  ASSERT_NE(cat.find("B0001"), nullptr);
  // The later entry replaces the earlier one as a whole.
  EXPECT_EQ(*cat.find("B0001"), (CatalogEntry{"the later B0001", "", {}, 0}));
  // Within one entry a repeated key overwrites the earlier value, whereas a repeated id replaces
  // the whole entry.
  EXPECT_EQ(cat.find("B0002")->text, "second");
  EXPECT_EQ(cat.find("b0002"), nullptr);
  EXPECT_EQ(cat.find("B00021"), nullptr);

  // Keys in another order, the unknown reply key and the table header line do not end the entry.
  auto first = parse_catalog(std::string(doc).substr(0, std::string(doc).find("[[msg]]\nid = RNF")));
  // The document is cut before the third table, so the later B0001 cannot replace this one.
  // Severity is 20, not 10, because the line under [other] still counts towards the open entry.
  EXPECT_EQ(*first.find("B0001"), (CatalogEntry{"before the id", "Help.", {"*CHAR 10"}, 20}));
}

TEST(ParseCatalog, DocumentsWithoutEntries) {
  for (std::string_view doc : {"", "\n\n", "# only comments\nname = \"X\"\n", "[msg]\nid = \"A\"\n", "[[msg]] x"})
    EXPECT_TRUE(parse_catalog(doc).empty()) << doc;
  // A final entry without a trailing line feed is stored.
  EXPECT_NE(parse_catalog("[[msg]]\nid = \"Z1\"").find("Z1"), nullptr);
}

// Atomic because a wrapper that let several threads load at once would have them all increment it;
// the test must then report a wrong count, not run into a data race.
std::atomic<int> g_loads{0};

msgcat::MessageCatalog counting_loader() {
  ++g_loads;
  // Stay in the loader long enough that the other threads arrive while it runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return parse_catalog("[[msg]]\nid = \"L0001\"\ntext = \"loaded\"\n");
}

TEST(LazyCatalog, ConcurrentFirstUseParsesOnce) {
  static const msgcat::LazyCatalog lazy(counting_loader);
  constexpr int kThreads = 8;
  // Holds each thread until all eight have arrived, so that the first calls to get() overlap.
  std::latch start(kThreads);
  std::vector<const msgcat::MessageCatalog*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread writes only its own element of a vector sized beforehand, so no lock is
      // needed; the main thread reads them after the joins.
      seen[t] = &lazy.get();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_loads.load(), 1);
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(seen[0]->find("L0001")->text, "loaded");
  EXPECT_EQ(&lazy.get(), seen[0]);
  EXPECT_EQ(g_loads.load(), 1);
}

} // namespace
