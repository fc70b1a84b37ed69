// The words that parse_word_primary treats apart from a name, as compile-time sets, so that the
// expression entries can tell a plain name without a call.
#pragma once

#include <array>
#include <string_view>

#include "sql/lex/word_set.hpp"

namespace sql {

inline constexpr std::array<std::string_view, 49> kReserved{
    "ALL",    "AND",   "AS",    "ASC",   "BETWEEN", "BY",     "CASE",     "CROSS",     "CURRENT", "DESC",
    "DISTINCT", "ELSE", "END",  "EXCEPT", "EXCEPTION", "EXISTS", "FETCH",  "FOR",       "FROM",    "FULL",
    "GROUP",  "HAVING", "IN",   "INNER", "INTERSECT", "INTO",  "IS",       "JOIN",      "LEFT",    "LIKE",
    "LIMIT",  "NOT",   "NULL",  "OFFSET", "ON",     "OPTIMIZE", "OR",      "ORDER",     "OUTER",   "RIGHT",
    "SELECT", "SET",   "THEN",  "UNION", "USING",   "VALUES", "WHEN",     "WHERE",     "WITH"};

inline constexpr WordSet kReservedSet(kReserved);

// The words other than the reserved ones that parse_word_primary treats apart from a name: a
// word in neither set is a name, or a function name, at once.
inline constexpr std::array<std::string_view, 21> kSpecialWords{
    "TRUE",         "FALSE",        "UNKNOWN",      "DEFAULT",        "CAST",           "DATE",
    "TIME",         "TIMESTAMP",    "USER",         "SYSTEM_USER",    "SESSION_USER",   "CURRENT_USER",
    "CURRENT_PATH", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_SCHEMA", "CURRENT_SERVER", "CURRENT_TIMEZONE",
    "CURRENT_TIMESTAMP", "NULL",    "CASE"};
inline constexpr WordSet kSpecialSet(kSpecialWords);

// A word that parse_word_primary reads as a name at once: neither reserved nor one it treats apart.
inline bool is_plain_name_word(std::string_view word) { return !kSpecialSet.contains(word) && !kReservedSet.contains(word); }

} // namespace sql
