// The words that parse_word_primary treats apart from a name, as compile-time sets, so that the
// expression entries can tell a plain name without a call.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "support/word_set.hpp"

namespace sql {

inline constexpr std::array<std::string_view, 49> kReserved{
    "ALL",    "AND",   "AS",    "ASC",   "BETWEEN", "BY",     "CASE",     "CROSS",     "CURRENT", "DESC",
    "DISTINCT", "ELSE", "END",  "EXCEPT", "EXCEPTION", "EXISTS", "FETCH",  "FOR",       "FROM",    "FULL",
    "GROUP",  "HAVING", "IN",   "INNER", "INTERSECT", "INTO",  "IS",       "JOIN",      "LEFT",    "LIKE",
    "LIMIT",  "NOT",   "NULL",  "OFFSET", "ON",     "OPTIMIZE", "OR",      "ORDER",     "OUTER",   "RIGHT",
    "SELECT", "SET",   "THEN",  "UNION", "USING",   "VALUES", "WHEN",     "WHERE",     "WITH"};

inline constexpr support::WordSet kReservedSet(kReserved);

// The special registers that parse_word_primary reads as such when no "(" or "." follows.
inline constexpr std::array<std::string_view, 11> kRegisterWords{
    "USER",         "CURRENT",      "SYSTEM_USER",    "SESSION_USER",   "CURRENT_USER",    "CURRENT_PATH",
    "CURRENT_DATE", "CURRENT_TIME", "CURRENT_SCHEMA", "CURRENT_SERVER", "CURRENT_TIMEZONE"};

// The words besides the reserved ones that parse_word_primary treats apart from a name: the
// registers, and the constants and forms it reads itself. A word in neither set is a name, or a
// function name, at once.
inline constexpr auto kSpecialWords = [] {
  constexpr std::array<std::string_view, 13> forms{"TRUE", "FALSE", "UNKNOWN", "DEFAULT", "CAST", "DATE",
                                                   "TIME", "TIMESTAMP", "CURRENT_TIMESTAMP", "NULL", "CASE",
                                                   "PRIOR", "CONNECT_BY_ROOT"};
  std::array<std::string_view, kRegisterWords.size() + forms.size()> words{};
  for (std::size_t i = 0; i < kRegisterWords.size(); ++i) words[i] = kRegisterWords[i];
  for (std::size_t i = 0; i < forms.size(); ++i) words[kRegisterWords.size() + i] = forms[i];
  return words;
}();
// The reserved and the special words together, each once, so that telling a plain name takes
// one lookup.
inline constexpr auto kNotPlainWords = [] {
  auto reserved = [](std::string_view w) {
    for (std::string_view r : kReserved)
      if (r == w) return true;
    return false;
  };
  constexpr std::size_t kCount = [] {
    std::size_t n = kReserved.size();
    for (std::string_view w : kSpecialWords) {
      bool listed = false;
      for (std::string_view r : kReserved) listed = listed || r == w;
      n += !listed;
    }
    return n;
  }();
  std::array<std::string_view, kCount> words{};
  std::size_t n = 0;
  for (std::string_view r : kReserved) words[n++] = r;
  for (std::string_view w : kSpecialWords)
    if (!reserved(w)) words[n++] = w;
  return words;
}();
inline constexpr support::WordSet kNotPlainSet(kNotPlainWords);

// A word that parse_word_primary reads as a name at once: neither reserved nor one it treats apart.
inline bool is_plain_name_word(std::string_view word) { return !kNotPlainSet.contains(word); }

} // namespace sql
