/*
 * Measures tokens against the source text itself, since a token's own text need not be as long as
 * what was written. token_span finds a token's length in characters by its kind, and span_on_line
 * turns that count into an end byte and an end column. span_between takes its start from the first
 * token and measures only the last. Offsets count bytes while columns count characters, so the two
 * advance differently over non-ASCII text. Starts and ends are clamped to the text, so a stale
 * offset gives an empty span.
 */
#include "sql/analysis/token_span.hpp"

#include <algorithm>
#include <limits>

#include "msgcat/text_chars.hpp"
#include "sql/parse/parser.hpp"
#include "support/utf8.hpp"

namespace sql {

namespace {

// The end of the content of a 1-based line; the text's end for a line the table lacks.
std::uint64_t line_end(std::string_view text, const std::vector<msgcat::TextLine>& lines, std::uint32_t line) {
  if (line == 0 || line > lines.size()) return text.size();
  const auto& l = lines[line - 1];
  return l.start + l.text.size();
}

// Counts characters from `start` while `keep` accepts them, up to `limit`.
template <class Keep>
std::uint64_t run_length(std::string_view text, std::uint64_t start, std::uint64_t limit, Keep keep) {
  std::uint64_t count = 0;
  std::size_t pos = start;
  while (pos < limit) {
    std::size_t before = pos;
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    char32_t c = lead;
    if (lead < 0x80)
      ++pos;
    else
      c = support::next_utf8_char(text, pos);
    // A multi-byte character that reaches past the limit is not counted, even when keep would
    // accept it.
    if (pos > limit || !keep(c, before)) break;
    ++count;
  }
  return count;
}

// A character of an ordinary identifier as the tokeniser reads one: ASCII letters, digits, "_",
// "#", "@", "$", and the national characters that stand for those three; no other letter.
bool name_char(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
           c == '@' || c == '$';
  return msgcat::is_national_name_char(c);
}

// Counts the quotes as well as the content: "a""b" gives 6, because the doubled quote adds two and
// leaves the identifier open. Without a closing quote the count runs to the limit.
std::uint64_t delimited_length(std::string_view text, std::uint64_t start, std::uint64_t limit) {
  std::uint64_t count = 0;
  std::size_t pos = start;
  bool open = false;
  while (pos < limit) {
    std::size_t before = pos;
    char32_t c = support::next_utf8_char(text, pos);
    if (pos > limit) break;
    ++count;
    if (c != U'"') continue;
    if (!open) {
      open = true;
    } else if (pos < limit && text[pos] == '"') {
      ++pos;
      ++count;
    } else {
      break;
    }
    (void)before;
  }
  return count;
}

std::uint64_t character_count(std::string_view s) {
  std::uint64_t count = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    support::next_utf8_char(s, pos);
    ++count;
  }
  return count;
}

} // namespace

lsp::Span span_on_line(std::string_view text, const std::vector<msgcat::TextLine>& lines, std::uint32_t line,
                       std::uint32_t column, std::uint64_t start, std::uint64_t characters) {
  std::uint64_t limit = std::max<std::uint64_t>(std::min<std::uint64_t>(line_end(text, lines, line), text.size()), 0);
  start = std::min<std::uint64_t>(start, text.size());
  // A start beyond the line's end gives an empty span there instead of a negative length.
  if (limit < start) limit = start;
  std::size_t pos = start;
  std::uint64_t taken = 0;
  while (taken < characters && pos < limit) {
    if (static_cast<unsigned char>(text[pos]) < 0x80)
      ++pos;
    else
      support::next_utf8_char(text, pos);
    if (pos > limit) {
      // A character cut by the limit is left out of the column count, and the end byte stays at
      // the limit.
      pos = limit;
      break;
    }
    ++taken;
  }
  // The end column must fit 32 bits; when it would not, the span collapses to its start.
  if (taken > std::numeric_limits<std::uint32_t>::max() - column) taken = 0;
  lsp::Span span;
  span.start = start;
  span.end = taken == 0 ? start : pos;
  span.start_line = line;
  span.start_column = column;
  span.end_line = line;
  // With start 10, column 5 and three characters, one of them two bytes long, the end byte is 14
  // and the end column 8.
  span.end_column = column + static_cast<std::uint32_t>(taken);
  return span;
}

lsp::Span token_span(std::string_view text, const std::vector<msgcat::TextLine>& lines, const Token& token) {
  std::uint64_t start = std::min<std::uint64_t>(token.offset, text.size());
  std::uint64_t limit = std::max(start, std::min<std::uint64_t>(line_end(text, lines, token.line), text.size()));
  std::uint64_t length = 0;
  switch (token.kind) {
  case TokenKind::Word:
    length = run_length(text, start, limit, [](char32_t c, std::size_t) { return name_char(c); });
    break;
  case TokenKind::DelimitedIdentifier: length = delimited_length(text, start, limit); break;
  case TokenKind::HostVariable:
    // The colon is required at the first position, otherwise the length is 0. Later colons are
    // accepted, so :A:B is one run of 4.
    length = run_length(text, start, limit, [start](char32_t c, std::size_t at) {
      return (at == start && c == U':') || (at != start && (c == U':' || name_char(c)));
    });
    break;
  case TokenKind::Punct:
  // Counted from the token's text, not the source; span_on_line still cuts the result at the
  // line's end.
  case TokenKind::Number: length = character_count(token.text); break;
  // The constant as describe_token shows it: the text between two quotes.
  case TokenKind::StringLiteral: length = character_count(token.text) + 2; break;
  case TokenKind::EndOfStatement: length = 0; break;
  default: length = character_count(describe_token(token)); break;
  }
  return span_on_line(text, lines, token.line, token.column, start, length);
}

lsp::Span span_between(std::string_view text, const std::vector<msgcat::TextLine>& lines, const Token& first,
                       const Token& last) {
  // A token's span starts where the token does; only its end needs measuring.
  lsp::Span end = token_span(text, lines, last);
  // The start is clamped exactly as token_span clamps it.
  return lsp::Span{std::min<std::uint64_t>(first.offset, text.size()), end.end, first.line, first.column, end.end_line,
                   end.end_column};
}

} // namespace sql
