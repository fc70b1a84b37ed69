/*
 * Holds the built-in message catalogue to fixed facts about its contents, so an entry lost, added
 * or misread shows up. It looks at the same messages from two sides: the parsed entries from
 * system_messages(), and the raw lines of the document, split by raw_tables(), for what parsing
 * drops or cannot tell apart. The totals are literal numbers, so a change to the document means
 * changing the counts here in several tests together.
 */
#include "msgcat/system_messages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <latch>
#include <map>
#include <set>
#include <thread>

#include "msgcat/qcpfmsg_identifiers.hpp"

namespace {

using msgcat::CatalogEntry;
using msgcat::system_messages;

// Repeated blanks give no empty words. For "A  B" the first pass adds "A" and leaves " B", the
// second finds a blank at 0 and adds nothing, and the third finds none and takes the rest.
std::vector<std::string> split_blanks(std::string_view s) {
  std::vector<std::string> out;
  while (!s.empty()) {
    std::size_t b = s.find(' ');
    if (b != 0) out.emplace_back(s.substr(0, b));
    s.remove_prefix(b == std::string_view::npos ? s.size() : b + 1);
  }
  return out;
}

// The [[msg]] tables of the document as raw key/value lines, for facts the catalogue does not keep.
std::vector<std::map<std::string, std::string>> raw_tables(std::string_view doc) {
  std::vector<std::map<std::string, std::string>> tables;
  while (!doc.empty()) {
    std::size_t lf = doc.find('\n');
    std::string_view line = doc.substr(0, lf);
    // The last line may lack a line feed; the whole rest is then removed, which ends the loop.
    doc.remove_prefix(lf == std::string_view::npos ? doc.size() : lf + 1);
    // Only an exact match opens a table. Lines before the first one are skipped, which leaves out
    // the document's header.
    if (line == "[[msg]]") {
      tables.emplace_back();
    } else if (!tables.empty() && line.find(" = ") != std::string_view::npos) {
      std::size_t eq = line.find(" = ");
      // The first " = " divides the line, so a later one stays in the value. Values are not
      // unquoted: an id is stored with its quotation marks, and lookups by id in these tables have
      // to include them.
      tables.back()[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 3));
    }
  }
  return tables;
}

TEST(SystemMessages, HoldsExactlyTheFilesIdentifiers) {
  const auto& cat = system_messages();
  std::set<std::string> expected;
  std::map<std::string, int> by_prefix;
  for (std::string_view list : kQcpfmsgIdentifiers)
    for (auto& id : split_blanks(list)) {
      ++by_prefix[id.substr(0, 3)];
      // insert reports false for an identifier already present, so a duplicate in the lists fails
      // here by name and does not vanish in the set.
      EXPECT_TRUE(expected.insert(id).second) << id;
    }
  // The ten counts add up to the 1402 entries expected below. Counting by the first three
  // characters narrows a wrong total down to one group.
  EXPECT_EQ(by_prefix, (std::map<std::string, int>{{"CPF", 626}, {"CPD", 385}, {"CPI", 140}, {"CPC", 130},
                                                   {"CPX", 84},  {"MCH", 14},  {"OPT", 13},  {"CPA", 7},
                                                   {"QRY", 2},   {"CPZ", 1}}));
  EXPECT_EQ(cat.size(), 1402u);
  std::set<std::string> got;
  for (const auto& [id, e] : cat.entries()) got.insert(id);
  // Comparing the sets catches an identifier swapped for another, which the size alone would not
  // show.
  EXPECT_EQ(got, expected);
  // The header's name and text are not entries.
  EXPECT_EQ(cat.find("QCPFMSG"), nullptr);
}

TEST(SystemMessages, SeverityDistribution) {
  std::map<int, int> by_sev;
  for (const auto& [id, e] : system_messages().entries()) ++by_sev[e.sev];
  // These counts also add up to 1402. The parser gives an unreadable severity the value 0, so a
  // damaged sev line would show as one too many under 0 and one too few elsewhere.
  EXPECT_EQ(by_sev, (std::map<int, int>{{0, 372}, {10, 31}, {20, 19}, {30, 425}, {40, 524}, {50, 10},
                                        {60, 1}, {80, 5}, {90, 7}, {99, 8}}));
}

TEST(SystemMessages, DocumentShape) {
  auto tables = raw_tables(msgcat::qcpfmsg_document());
  ASSERT_EQ(tables.size(), 1402u);
  int vars_lines = 0, empty_vars = 0;
  std::map<std::string, std::string> replies;
  for (auto& t : tables) {
    for (const char* key : {"id", "sev", "text", "help"}) EXPECT_TRUE(t.count(key)) << t["id"] << " " << key;
    if (t.count("vars")) {
      ++vars_lines;
      // Adds 1 when the list is written out but empty. The parsed catalogue cannot tell this from
      // a missing vars line, since both give an empty list.
      empty_vars += t["vars"] == "[]";
    }
    if (t.count("reply")) replies[t["id"]] = t["reply"];
  }
  EXPECT_EQ(vars_lines, 1234);
  EXPECT_EQ(empty_vars, 381);
  // The tables with no vars line at all. With the 381 empty lists, 549 messages declare no
  // variables and 853 declare at least one.
  EXPECT_EQ(1402 - vars_lines, 168);
  // Both sides keep the raw spelling: the ids carry their quotation marks and the replies are
  // compared as whole inline tables.
  EXPECT_EQ(replies, (std::map<std::string, std::string>{
                         {"\"CPA0701\"", R"({ default = "C", valid = ["C", "D", "I", "R"] })"},
                         {"\"CPA3388\"", R"({ default = "R", valid = ["C", "H", "R"] })"},
                         {"\"CPA4036\"", R"({ default = "C", valid = ["C", "I"] })"},
                         {"\"CPA4067\"", R"({ default = "C", valid = ["C", "G"] })"},
                         {"\"CPA4075\"", R"({ default = "C", valid = ["C", "G"] })"},
                         {"\"OPT1260\"", R"({ default = "C", valid = ["C", "G"] })"},
                         {"\"CPA5305\"", R"({ default = "C", valid = ["C", "I", "9999"] })"},
                         {"\"CPA58EE\"", R"({ default = "C", valid = ["C", "G", "R"] })"},
                     }));
  // The one escape of the document is the line feed of CPF6301.
  std::string_view doc = msgcat::qcpfmsg_document();
  // A new escape anywhere in the document changes this count, including one the parser would
  // silently reduce to its letter.
  EXPECT_EQ(std::count(doc.begin(), doc.end(), '\\'), 1);
  EXPECT_EQ(system_messages().find("CPF6301")->text, "Panel group &1 not created.\n&2.");
}

TEST(SystemMessages, VariablesAndTheirDeclarations) {
  std::size_t longest = 0;
  int highest = 0;
  for (const auto& [id, e] : system_messages().entries()) {
    longest = std::max(longest, e.vars.size());
    // The parser cuts a vars list at every comma, even inside quotes, so a declaration containing
    // one would be lost.
    for (const auto& v : e.vars) EXPECT_EQ(v.find(','), std::string::npos) << id;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // text.
    for (std::size_t i = 0; i + 1 < e.text.size(); ++i)
      if (e.text[i] == '&' && std::isdigit(static_cast<unsigned char>(e.text[i + 1]))) {
        int n = e.text[i + 1] - '0';
        // Reads at most two digits, as substitution does: for "&25" n is first 2, then 2 * 10 + 5
        // = 25.
        if (i + 2 < e.text.size() && std::isdigit(static_cast<unsigned char>(e.text[i + 2]))) n = n * 10 + e.text[i + 2] - '0';
        highest = std::max(highest, n);
        // Variable n takes the nth declaration, so a text using &n needs at least n of them.
        EXPECT_LE(static_cast<std::size_t>(n), e.vars.size()) << id << " uses &" << n;
      }
  }
  // The longest list has 40 declarations although no text goes beyond &25, so a message may
  // declare more variables than its text shows.
  EXPECT_EQ(longest, 40u);
  EXPECT_EQ(highest, 25);
}

TEST(SystemMessages, TheRowsTheFrontEndsReport) {
  using V = std::vector<std::string>;
  struct Row {
    const char* id;
    CatalogEntry entry;
  } rows[] = {
      {"CPD0013", {"A comment is not closed.", "A comment opened with /* has no closing */ before the end of the source; the text after it is not read.", {}, 30}},
      {"CPD0014", {"Parentheses are not balanced.", "Every opening parenthesis needs its closing one, outside quoted strings.", {}, 30}},
      {"CPD0017", {"A hexadecimal string must hold pairs of hexadecimal digits.", "X'..' takes an even number of the digits 0 to 9 and A to F.", {}, 30}},
      {"CPD0019", {"Character &1 cannot start a value.", "The character is not one a name, number, string or operator starts with.", V{"*CHAR 1"}, 30}},
      {"CPD0030", {"Command &1 in library &2 was not found.", "No *CMD object of that name is in the library named, or in the library list when none was named.", V{"*CHAR 10", "*CHAR 10"}, 30}},
      {"CPD0727", {"Variable &1 is not declared.", "Every variable a CL program uses must be declared with DCL or DCLF before it is used.", V{"*CHAR 11"}, 30}},
      {"CPD0728", {"Variable &1 is declared more than once.", "A CL variable is declared once, by DCL or by DCLF. Remove the later declaration.", V{"*CHAR 11"}, 30}},
      {"CPD0735", {"Label &1 is not defined, or is defined more than once.", "GOTO, LEAVE and ITERATE name a label that must appear exactly once on a statement of the program.", V{"*CHAR 10"}, 30}},
      {"CPD0744", {"A value on the statement is not valid.", "A parameter of the CL statement holds a value of the wrong form: an expression that does not parse, a name that is too long, or a special value the statement does not take.", {}, 30}},
      {"CPD0756", {"Declarations must come before the first command.", "DCL, DCLF and DCLPRCOPT statements come right after PGM, before any other statement.", {}, 30}},
      {"CPD0760", {"No PGM statement; the program takes no parameters.", "A program that receives parameters starts with PGM PARM(...). Without it the program is created with no parameters.", {}, 10}},
      {"CPD0795", {"A subroutine statement is misplaced or names an unknown subroutine.", "CALLSUBR names a subroutine declared with SUBR; RTNSUBR and ENDSUBR lie inside a subroutine.", {}, 30}},
  };
  std::map<std::string, std::map<std::string, std::string>> raw;
  // Indexed by the id with its quotation marks, which is why the lookup in the loop below adds
  // them.
  for (auto& t : raw_tables(msgcat::qcpfmsg_document())) raw[t["id"]] = t;
  for (const auto& r : rows) {
    const CatalogEntry* e = system_messages().find(r.id);
    // Stops the test here, as the next line dereferences the pointer.
    ASSERT_NE(e, nullptr) << r.id;
    EXPECT_EQ(*e, r.entry) << r.id;
    // Rows without declarations have no vars line at all.
    EXPECT_EQ(raw["\"" + std::string(r.id) + "\""].count("vars"), r.entry.vars.empty() ? 0u : 1u) << r.id;
  }
  // Lookup is exact: neither another case nor an identifier with an extra character finds the
  // entry.
  EXPECT_EQ(system_messages().find("cpd0727"), nullptr);
  EXPECT_EQ(system_messages().find("CPD07271"), nullptr);
  // The joiner's unclosed-comment message and the failure escape are in the file.
  EXPECT_NE(system_messages().find("CPD0013"), nullptr);
  EXPECT_NE(system_messages().find("CPF0006"), nullptr);
}

// Compares addresses only and counts no loads, because another test in the same process may
// already have made the first call.
TEST(SystemMessages, ConcurrentCallersShareOneInstance) {
  constexpr int kThreads = 6;
  std::latch start(kThreads);
  std::vector<const msgcat::MessageCatalog*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      seen[t] = &system_messages();
    });
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(&system_messages(), seen[0]);
}

} // namespace
