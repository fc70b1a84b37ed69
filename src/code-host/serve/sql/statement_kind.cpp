/*
 * Classifies a statement by its result columns or first word, and strips its text for sending.
 * statement_text returns a view into the caller's text, which must outlive it.
 */
#include "code-host/serve/sql/statement_kind.hpp"

#include <array>

#include "support/white_space.hpp"

namespace codehost::sql {

std::string_view statement_kind_word(StatementKind kind) {
  switch (kind) {
  case StatementKind::Query: return "query";
  case StatementKind::Update: return "update";
  case StatementKind::Ddl: return "ddl";
  }
  return "ddl";
}

namespace {

// The text from the first character that is neither white space, "(" nor part of a comment.
std::string_view skip_to_first_word(std::string_view text) {
  for (;;) {
    text = support::trim_white_space_start(text);
    if (text.starts_with('(')) {
      text.remove_prefix(1);
    } else if (text.starts_with("--")) {
      const auto end = text.find('\n', 2);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    } else if (text.starts_with("/*")) {
      const auto end = text.find("*/", 2);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
    } else {
      return text;
    }
  }
}

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

StatementKind statement_kind(std::string_view text, bool has_columns) {
  if (has_columns) return StatementKind::Query;
  const std::string_view rest = skip_to_first_word(text);
  std::size_t n = 0;
  // No word that decides is longer than six letters.
  char word[7] = {};
  while (n < rest.size() && ascii_letter(rest[n])) {
    // Letters past the sixth are counted but not stored: "inserted" gives n = 8 and ends as ddl,
    // and word is not overrun.
    if (n < 6) word[n] = static_cast<char>(rest[n] >= 'a' ? rest[n] - 'a' + 'A' : rest[n]);
    ++n;
  }
  if (n > 6) return StatementKind::Ddl;
  static constexpr std::array<std::string_view, 4> kUpdates{"INSERT", "UPDATE", "DELETE", "MERGE"};
  const std::string_view first(word, n);
  for (auto update : kUpdates)
    if (first == update) return StatementKind::Update;
  return StatementKind::Ddl;
}

std::string_view statement_text(std::string_view text) {
  text = support::trim_white_space(text);
  if (text.ends_with(';')) {
    // Only one is taken off: "COMMIT;;" becomes "COMMIT;".
    text.remove_suffix(1);
    text = support::trim_white_space_end(text);
  }
  return text;
}

} // namespace codehost::sql
