// The embedded RPG compile messages: the identifiers and severities the front end's diagnostics
// are listed under, the texts it raises word for word with a help each, and the substitution
// variables each entry declares and uses.
#include "rpg/messages/qrpglemsg.hpp"

#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using msgcat::CatalogEntry;
using rpg::qrpglemsg_catalog;

// Looks up an entry that a test needs to exist. find gives null for an unknown identifier, and
// returning *found would then be undefined behaviour, so the lookup throws instead; GoogleTest
// reports the exception as a failure of the running test, with the identifier in its message.
const CatalogEntry& entry(std::string_view id) {
  const CatalogEntry* found = qrpglemsg_catalog().find(id);
  if (!found) throw std::runtime_error("no entry " + std::string(id));
  return *found;
}

// Every identifier of the file, by its catalogued severity.
const std::map<int, std::string> kIdsBySeverity{
    {0,
      "RNF0607 RNF1524 RNF2318 RNF3530 RNF5152 RNF6011 RNF7031 RNF7057 RNF7066 RNF7086 RNF7089 RNF7099 "
      "RNF7150 RNF7341 RNF7342 RNF7350 RNF7602 RNS9304 RNS9305 "},
    {10,
      "RNF0201 RNF3481 RNF3776 RNF7534 RNF7551 "},
    {20,
      "RNF0202 RNF0231 RNF0263 RNF0267 RNF0280 RNF0289 RNF0301 RNF0305 RNF0306 RNF0307 RNF0308 RNF0312 "
      "RNF0316 RNF0317 RNF0331 RNF0341 RNF0342 RNF0345 RNF0362 RNF0364 RNF0365 RNF0369 RNF0371 RNF0381 "
      "RNF0503 RNF0504 RNF0507 RNF0510 RNF0512 RNF0528 RNF0530 RNF0533 RNF0556 RNF0571 RNF0574 RNF0579 "
      "RNF0580 RNF0581 RNF0587 RNF0592 RNF0599 RNF0603 RNF0604 RNF0609 RNF0612 RNF0614 RNF0618 RNF0623 "
      "RNF0633 RNF0752 RNF1008 RNF1301 RNF1302 RNF1303 RNF1304 RNF1306 RNF1311 RNF1317 RNF1324 RNF1331 "
      "RNF1502 RNF1506 RNF1519 RNF1520 RNF2003 RNF2006 RNF2007 RNF2013 RNF2016 RNF2079 RNF2370 RNF2372 "
      "RNF2403 RNF2407 RNF2416 RNF3302 RNF3304 RNF3308 RNF3312 RNF3313 RNF3315 RNF3322 RNF3323 RNF3327 "
      "RNF3333 RNF3349 RNF3401 RNF3402 RNF3415 RNF3422 RNF3430 RNF3431 RNF3450 RNF3452 RNF3459 RNF3467 "
      "RNF3504 RNF3520 RNF3545 RNF3551 RNF3556 RNF3557 RNF3558 RNF3559 RNF3561 RNF3564 RNF3568 RNF3571 "
      "RNF3575 RNF3576 RNF3588 RNF3596 RNF3599 RNF3601 RNF3703 RNF3704 RNF3713 RNF3716 RNF3740 RNF3744 "
      "RNF3746 RNF3747 RNF3753 RNF3756 RNF3757 RNF3760 RNF3767 RNF3813 RNF3901 RNF5002 RNF5006 RNF5007 "
      "RNF5010 RNF5044 RNF5048 RNF5049 RNF5051 RNF5054 RNF5094 RNF5116 RNF5248 RNF5249 RNF5250 RNF5270 "
      "RNF5294 RNF5296 RNF5377 RNF5412 RNF5501 RNF6003 RNF6005 RNF6028 RNF6029 RNF7404 RNF7419 RNF7567 "
      "RNF7585 "},
    {30,
      "RNF0203 RNF0224 RNF0236 RNF0256 RNF0257 RNF0272 RNF0274 RNF0328 RNF0329 RNF0334 RNF0336 RNF0337 "
      "RNF0380 RNF0386 RNF0565 RNF0637 RNF0655 RNF0701 RNF0702 RNF0705 RNF0706 RNF0724 RNF0725 RNF0955 "
      "RNF1504 RNF1509 RNF2023 RNF2026 RNF2029 RNF3316 RNF3358 RNF3438 RNF3764 RNF3768 RNF3788 RNF3803 "
      "RNF3905 RNF4036 RNF5005 RNF5009 RNF5012 RNF5013 RNF5014 RNF5016 RNF5023 RNF5030 RNF5034 RNF5039 "
      "RNF5053 RNF5056 RNF5123 RNF5141 RNF5159 RNF5177 RNF5178 RNF5179 RNF5184 RNF5191 RNF5202 RNF5215 "
      "RNF5216 RNF5232 RNF5276 RNF5295 RNF5318 RNF5324 RNF5343 RNF5344 RNF5346 RNF5347 RNF5352 RNF5358 "
      "RNF5378 RNF5403 RNF5410 RNF5413 RNF5415 RNF5418 RNF5425 RNF5428 RNF5507 RNF5508 RNF6030 RNF7014 "
      "RNF7017 RNF7018 RNF7021 RNF7027 RNF7030 RNF7043 RNF7044 RNF7056 RNF7062 RNF7078 RNF7260 RNF7261 "
      "RNF7262 RNF7301 RNF7416 RNF7421 RNF7423 RNF7451 RNF7503 RNF7504 RNF7510 RNF7519 RNF7535 RNF7536 "
      "RNF7542 RNF7565 RNF7591 "},
    {40,
      "RNF0024 RNF0273 RNF2109 RNF2120 RNF3511 RNF3523 RNF7023 "},
    {50,
      "RNF0001 RNS9308 RNS9309 RNS9310 RNS9311 "},
};

// The texts the front end raises, exactly as it must show them.
const std::vector<std::pair<std::string, std::string>> kRaisedTexts{
    {"RNF0701", "The condition of the directive is not valid."},
    {"RNF0706", "/ELSE, /ELSEIF or /ENDIF has no matching /IF."},
    {"RNF0705", "A conditional group has no /ENDIF."},
    {"RNF0702", "/DEFINE and /UNDEFINE need a condition name."},
    {"RNF0274", "The directive is not recognized; it is ignored."},
    {"RNF0272", "The /COPY or /INCLUDE directive names no member; it is ignored."},
    {"RNF0273", "Copy member &1 cannot be opened; the directive is ignored."},
    {"RNF0024", "Copy member &1 is already being copied, or copies nest too deep."},
    {"RNF5501", "Free-form specifications do not take a comment area."},
    {"RNF5508", "Something follows the end of the free-form statement."},
    {"RNF5507", "The free-form statement has no ending semicolon."},
    {"RNF0257", "The specification type is out of sequence or not valid."},
    {"RNF1502", "The procedure has no end; one is assumed."},
    {"RNF1509", "END-PROC has no procedure to end."},
    {"RNF0201", "&1 is not valid here."},
    {"RNF0267", "A character literal has no closing apostrophe; one is assumed."},
    {"RNF0301", "A hexadecimal literal has no closing apostrophe; one is assumed."},
    {"RNF5358", "&1 is not expected here."},
    {"RNF3551", "&1 has no group to end."},
    {"RNF3703", "A subfield or parameter appears outside any structure, prototype or interface."},
    {"RNF3556", "The group has no &1; one is assumed."},
    {"RNF3401", "The name is not valid; blanks are used."},
    {"RNF0312", "A right parenthesis is missing."},
    {"RNF0607", "The rest of the entry is skipped after the error."},
    {"RNF3768", "The procedure already has an interface; this one is ignored."},
    {"RNF5346", "Operation &1 is not allowed in free form."},
    {"RNF5049", "The extender is not one this operation takes; it is ignored."},
    {"RNF5048", "The operation extender is not valid; it is ignored."},
    {"RNF5377", "The expression should end here."},
    {"RNF0633", "A right parenthesis closes nothing; it is ignored."},
    {"RNF0955", "This item cannot be the target of an assignment."},
    {"RNF0202", "A parenthesis is missing."},
    {"RNF0263", "A numeric entry is not right-aligned in its columns."},
    {"RNF0609", "The keyword is cut off at the end of the entry; it is ignored."},
    {"RNF2016", "Column 43 of a file specification must be blank."},
    {"RNF3304", "The definition type is not valid; S is used."},
    {"RNF0203", "The operand of &1 is not valid."},
    {"RNF6003", "The output indicator entry is not valid; it is taken as blank."},
    {"RNF5006", "Column 9 holds neither N nor a blank; a blank is assumed."},
    {"RNF5007", "The conditioning indicator entry is not valid; it is taken as blank."},
    {"RNF5013", "The TAG name &1 is defined already or is a reserved word; the specification is ignored."},
    {"RNF5014", "Operation code &1 is not valid; the specification is ignored."},
    {"RNF5009", "The operation needs a factor 1."},
    {"RNF5010", "The operation does not take a factor 1; it is ignored."},
    {"RNF0289", "Part of the entry is not valid and is dropped; the rest is used."},
    {"RNF5044", "The decimal positions entry must be blank or 0 to 63; it is taken as 0."},
    {"RNF5270", "This indicator cannot be set as a resulting indicator; it is ignored."},
    {"RNF5051", "The resulting indicator is not valid; it is taken as blank."},
    {"RNF5053", "The operation needs a resulting indicator."},
    {"RNF5002", "A calculation without a control level follows total calculations; the previous level is used."},
    {"RNF0256", "A main-procedure statement after a procedure is ignored."},
    {"RNF6005", "The output record type must be H, D, T or E; D is used."},
    {"RNF6028", "The output data format is not valid; it is taken as blank."},
    {"RNF6030", "The output constant is not valid; the field is ignored."},
    {"RNF5347", "An assignment operator is expected."},
    {"RNF0637", "An operand is missing; the statement is ignored."},
    {"RNF7421", "The types of the operands do not match."},
    {"RNF0308", "The float literal is not valid."},
};

// The messages that carry a substitution value when raised.
const std::set<std::string> kRaisedWithValue{"RNF0024", "RNF0201", "RNF0203", "RNF0257", "RNF0273",
                                             "RNF3304", "RNF3551", "RNF3556", "RNF3703", "RNF5013",
                                             "RNF5014", "RNF5346", "RNF5358"};

// Splits the identifier lists of kIdsBySeverity at white space. The blank that ends each line of
// those lists is needed: adjacent literals are joined with nothing between them, so without it
// RNF7099 and RNF7150 would become one word. The blank after the last identifier adds no empty
// word, because >> skips white space and then fails at the end of the text.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Works on the raw document text, taking as header what stands before the first [[msg]] line, and
// then asks the catalogue that the header's name did not become a message.
TEST(Qrpglemsg, HeaderNamesTheFileAndIsNoEntry) {
  std::string_view document = rpg::qrpglemsg_document();
  std::size_t first = document.find("\n[[msg]]\n");
  // Without a match first would be npos, and substr would return the whole document as the header,
  // so the test has to stop here.
  ASSERT_NE(first, std::string_view::npos);
  std::string_view header = document.substr(0, first);
  // The newlines in the pattern tie it to a whole line. The header ends just before the newline in
  // front of [[msg]], so a line directly above [[msg]] has lost its closing newline and cannot
  // match; at least one more line, which may be blank, has to stand between them.
  EXPECT_NE(header.find("\nname = \"QRPGLEMSG\"\n"), std::string_view::npos) << header;
  EXPECT_NE(header.find("\ntext = \"RPG IV compiler messages\"\n"), std::string_view::npos) << header;
  EXPECT_EQ(qrpglemsg_catalog().find("QRPGLEMSG"), nullptr);
}

// Turns the lists into one map from identifier to severity and compares it whole with the
// catalogue, so a missing identifier, an extra one and a changed severity each fail. A new message
// needs its place in kIdsBySeverity, and the totals here and in
// FirstUseFromManyThreadsSharesOneCatalogue have to grow with it.
TEST(Qrpglemsg, HoldsExactlyTheListedIdentifiersAtTheirSeverities) {
  std::map<std::string, int> expected;
  // emplace leaves an existing key alone and returns false in second, so an identifier listed
  // twice, under one severity or under two, is reported here instead of being dropped silently.
  for (const auto& [severity, ids] : kIdsBySeverity)
    for (const std::string& id : words(ids)) EXPECT_TRUE(expected.emplace(id, severity).second) << id;
  ASSERT_EQ(expected.size(), 304u);
  std::map<std::string, int> got;
  for (const auto& [id, e] : qrpglemsg_catalog().entries()) got.emplace(id, e.sev);
  EXPECT_EQ(got, expected);
  std::map<std::string, int> by_prefix;
  // A prefix seen for the first time starts at 0 before the increment. The two counts, 298 and 6,
  // add up to the 304 above, so a third prefix would show as an extra key.
  for (const auto& [id, severity] : got) ++by_prefix[id.substr(0, 3)];
  EXPECT_EQ(by_prefix, (std::map<std::string, int>{{"RNF", 298}, {"RNS", 6}}));
}

// Holds the wording of the raised messages to kRaisedTexts character for character. A change of
// wording in the catalogue therefore has to be made in that table too.
TEST(Qrpglemsg, RaisedTextsAreExactAndEachHasHelp) {
  ASSERT_EQ(kRaisedTexts.size(), 58u);
  for (const auto& [id, text] : kRaisedTexts) {
    // The declaration count is compared with kRaisedWithValue and not with the text, because the
    // two can differ: RNF0257, RNF3304 and RNF3703 declare one value although their texts show no
    // &1.
    const CatalogEntry& e = entry(id);
    EXPECT_EQ(e.text, text) << id;
    EXPECT_FALSE(e.help.empty()) << id;
    // A raised value has its declaration; the others declare nothing.
    EXPECT_EQ(e.vars.size(), kRaisedWithValue.count(id) ? 1u : 0u) << id;
  }
}

// Keeps a raised text from appearing again under an identifier outside kRaisedTexts, where a
// reader could not tell the two messages apart by their wording.
TEST(Qrpglemsg, EveryOtherEntryHasAText) {
  std::set<std::string> raised;
  for (const auto& [id, text] : kRaisedTexts) raised.insert(id);
  for (const auto& [id, e] : qrpglemsg_catalog().entries()) {
    // Stands before the skip below, so raised entries must have a text as well.
    EXPECT_FALSE(e.text.empty()) << id;
    // Raised entries would match their own row of kRaisedTexts. RNF0386 is left to
    // NestingLimitMessage, which checks its text word for word.
    if (raised.count(id) || id == "RNF0386") continue;
    for (const auto& [other, text] : kRaisedTexts) EXPECT_NE(e.text, text) << id << " repeats " << other;
  }
}

TEST(Qrpglemsg, VariableDeclarationsFollowTheirDistribution) {
  using Vars = std::vector<std::string>;
  // Maps each list of declarations to the number of entries that have exactly that list. The whole
  // vector is the key, so order and length count: one *CHAR 10 and two of them are different
  // forms.
  std::map<Vars, int> forms;
  for (const auto& [id, e] : qrpglemsg_catalog().entries())
    if (!e.vars.empty()) ++forms[e.vars];
  // The counts add up to 133, which leaves 171 of the 304 entries without variables. Giving an
  // entry with one *CHAR 50 a second variable changes two counts: 123 drops to 122 and the other
  // form gains one.
  EXPECT_EQ(forms, (std::map<Vars, int>{
                       {{"*CHAR 50"}, 123},
                       {{"*CHAR 10"}, 3},
                       {{"*CHAR 2"}, 1},
                       {{"*CHAR 256"}, 1},
                       {{"*CHAR 10", "*CHAR 10"}, 2},
                       {{"*CHAR 10", "*CHAR 10", "*CHAR 2"}, 1},
                       {{"*CHAR 10", "*CHAR 10", "*CHAR 2", "*CHAR 8", "*CHAR 8"}, 2},
                   }));
}

// The highest &n a text uses; &10 counts as 10, not as &1 followed by 0.
std::size_t highest_variable(std::string_view text) {
  // Stays 0 for a text without variables, which is within the limit even of an entry that declares
  // none.
  std::size_t highest = 0;
  // The search goes on one character after the last &, not after its digits, so in "&&2" the first
  // & gives 0 and the second gives 2.
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    // n is built digit by digit: for "&10" it is 1 and then 1 * 10 + 0 = 10. An & with no digit
    // after it leaves n at 0 and so counts as no variable.
    std::size_t n = 0, end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') n = n * 10 + (text[end++] - '0');
    highest = std::max(highest, n);
  }
  return highest;
}

// Checks the numbers used in texts and helps against the declarations; the reverse, a declared
// variable that is not used, is allowed.
TEST(Qrpglemsg, NoTextOrHelpUsesAVariableItDoesNotDeclare) {
  for (const auto& [id, e] : qrpglemsg_catalog().entries()) {
    // The limit is the number of declarations but at most 3. An entry with one variable may use &1
    // only, and the two entries that declare five may still use no more than &1 to &3.
    std::size_t limit = std::min<std::size_t>(e.vars.size(), 3);
    EXPECT_LE(highest_variable(e.text), limit) << id << ": " << e.text;
    EXPECT_LE(highest_variable(e.help), limit) << id << ": " << e.help;
  }
}

// RNF0386 is not in kRaisedTexts, so its exact text, its help and its lack of variables are
// checked here on their own.
TEST(Qrpglemsg, NestingLimitMessage) {
  const CatalogEntry& e = entry("RNF0386");
  EXPECT_EQ(e.sev, 30);
  EXPECT_EQ(e.text, "The nesting is too deep; the nested part is ignored.");
  EXPECT_FALSE(e.help.empty());
  EXPECT_TRUE(e.vars.empty());
}

// Raised at 30 by the front end; the catalogue keeps its own severities.
TEST(Qrpglemsg, KeepsTheCataloguedSeveritiesOfMessagesRaisedHigher) {
  // The severities repeat those of kIdsBySeverity on purpose of contrast: setting one of these
  // entries to 30 fails here even when that table is changed along with it.
  for (const auto& [id, severity] : std::vector<std::pair<std::string, int>>{
           {"RNF0201", 10}, {"RNF0202", 20}, {"RNF5377", 20}})
    EXPECT_EQ(entry(id).sev, severity) << id;
}

// Lets eight threads ask for the catalogue at nearly the same moment and requires that they all
// get the same object, fully loaded.
TEST(Qrpglemsg, FirstUseFromManyThreadsSharesOneCatalogue) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  // Sized before the threads start, so each thread writes its own element and the vector never
  // reallocates under them; no lock is needed.
  std::vector<const msgcat::MessageCatalog*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread counts the latch down and blocks until the eighth has arrived, so starting the
      // threads one after another does not spread out their calls. t is captured by value because
      // the loop goes on changing it.
      start.arrive_and_wait();
      seen[t] = &qrpglemsg_catalog();
    });
  // The joins must come before seen is read: they make the threads' writes visible here, and they
  // keep the locals captured by reference alive until no thread uses them.
  for (auto& t : threads) t.join();
  // Compares addresses, not contents, so a second catalogue with equal entries would fail.
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(seen[0]->size(), 304u);
}

} // namespace
