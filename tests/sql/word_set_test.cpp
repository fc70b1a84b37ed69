// The compile-time word set answers exactly as a search of its word list would, for every word,
// every cut of one, near misses and texts longer than any word.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/word_set.hpp"
#include "sql/parse/primary_words.hpp"

namespace {

// Words with shared first letters, lengths and last letters, so that hash slots collide.
constexpr std::array<std::string_view, 24> kWords{
    "A",    "AS",    "ASC",   "AT",     "AND",    "ALL",     "IN",     "IS",     "INTO",   "INNER",  "INTERSECT", "ON",
    "OR",   "ORDER", "OUTER", "OFFSET", "SELECT", "SET",     "EXCEPT", "EXCEPTION", "NULL", "NOT",   "NULLS",     "X#$@_9"};
constexpr support::WordSet kSet(kWords);

bool listed(std::string_view w) { return std::ranges::find(kWords, w) != kWords.end(); }

TEST(WordSet, AgreesWithASearchOfItsList) {
  std::vector<std::string> probes{"", "B", "Z", "ASCX", "SELECTS", "EXCEPTIONS", "NUL", "a", "as", "select",
                                  std::string(40, 'A'), std::string("A\0", 2), "\xC3\x84"};
  for (std::string_view w : kWords) {
    for (std::size_t n = 0; n <= w.size(); ++n) {
      probes.emplace_back(w.substr(0, n));
      probes.emplace_back(w.substr(n));
    }
    probes.push_back(std::string(w) + "S");
    probes.push_back("_" + std::string(w));
  }
  for (const std::string& probe : probes) EXPECT_EQ(kSet.contains(probe), listed(probe)) << '"' << probe << '"';
}

TEST(WordSet, IsUsableWhileCompiling) {
  static_assert(kSet.contains("INTERSECT") && kSet.contains("X#$@_9") && !kSet.contains("INTERSEC"));
  constexpr support::WordSet one(std::array<std::string_view, 1>{"ONLY"});
  static_assert(one.contains("ONLY") && !one.contains("ONL") && !one.contains(""));
}

// A plain name is a word in neither list: every reserved and every special word is refused
// (the words in both lists too), and names that merely look like them are not.
TEST(WordSet, PlainNamesAreInNeitherWordList) {
  for (std::string_view w : sql::kReserved) EXPECT_FALSE(sql::is_plain_name_word(w)) << w;
  for (std::string_view w : sql::kSpecialWords) EXPECT_FALSE(sql::is_plain_name_word(w)) << w;
  for (std::string_view w : {"NULL", "CASE", "CURRENT"}) EXPECT_FALSE(sql::is_plain_name_word(w)) << w;
  for (std::string_view w : {"ID", "NAME", "NULLS", "CASES", "USERS", "CURRENT_DATES", "TABLE_NAME", "DATE_"})
    EXPECT_TRUE(sql::is_plain_name_word(w)) << w;
}

} // namespace
