#include "sql/analysis/compound_end.hpp"

namespace sql {

namespace {

// BEGIN, also as "L1:BEGIN" reaches the analysis: as the host variable BEGIN, or as the word the
// parser made of it when it read the label.
bool is_begin(const Token& t) {
  return t.is_word("BEGIN") || (t.is_colon_word() && t.text_is("BEGIN"));
}

bool ends_input(const Token& t) { return t.kind == TokenKind::EndOfStatement || t.is_punct(';'); }

// The words after END that close a statement which opened no level.
bool closes_unopened(const Token& t) {
  return t.is_word("IF") || t.is_word("LOOP") || t.is_word("WHILE") || t.is_word("REPEAT") || t.is_word("FOR");
}

// The index of the body's BEGIN, when the statement at `first` is one of the kinds that hold one.
std::optional<std::size_t> body_begin(std::span<const Token> tokens, std::size_t first) {
  auto at = [&](std::size_t i) -> const Token& { return tokens[i < tokens.size() ? i : tokens.size() - 1]; };
  const Token& head = at(first);
  if (is_begin(head)) return first;
  if (head.is_name()) {
    if (is_begin(at(first + 1))) return first + 1; // "L1:BEGIN"
    if (at(first + 1).is_punct(':') && is_begin(at(first + 2))) return first + 2;
  }
  std::size_t i = first + 1;
  if (head.is_word("CREATE")) {
    if (at(i).is_word("OR") && at(i + 1).is_word("REPLACE")) i += 2;
    if (!at(i).is_word("PROCEDURE") && !at(i).is_word("FUNCTION") && !at(i).is_word("TRIGGER")) return std::nullopt;
  } else if (head.is_word("ALTER")) {
    if (at(i).is_word("SPECIFIC")) ++i;
    if (!at(i).is_word("PROCEDURE") && !at(i).is_word("FUNCTION")) return std::nullopt;
  } else {
    return std::nullopt;
  }
  for (; i < tokens.size() && !ends_input(tokens[i]); ++i)
    if (is_begin(tokens[i])) return i;
  return std::nullopt;
}

} // namespace

std::optional<CompoundEnd> compound_end(std::span<const Token> tokens, std::size_t first) {
  if (tokens.empty() || first >= tokens.size()) return std::nullopt;
  std::optional<std::size_t> begin = body_begin(tokens, first);
  if (!begin) return std::nullopt;
  const std::size_t last = tokens.size() - 1;
  std::size_t depth = 1;
  for (std::size_t i = *begin + 1; i < last; ++i) {
    const Token& t = tokens[i];
    const bool after_row = i > 0 && tokens[i - 1].is_word("ROW");
    if ((is_begin(t) && !after_row) || t.is_word("CASE")) {
      ++depth;
      continue;
    }
    if (!t.is_word("END") || after_row) continue;
    const Token& next = tokens[i + 1];
    if (closes_unopened(next)) {
      ++i;
      continue;
    }
    const std::size_t end = i;
    if (next.is_word("CASE")) ++i;
    if (--depth != 0) continue;
    std::size_t after = i + 1;
    while (after < last && !tokens[after].is_punct(';')) ++after;
    return CompoundEnd{*begin, end, after};
  }
  return CompoundEnd{*begin, std::nullopt, last};
}

} // namespace sql
