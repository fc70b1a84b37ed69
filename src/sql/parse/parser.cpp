/*
 * Reads names, punctuation and source texts off the token list at the parser's current position,
 * and builds the errors for a token that does not fit. The reading functions move `position`
 * through `skip`, which stays on the last token, so reading on at the end keeps finding the
 * EndOfStatement; `colon_word_as_token` instead rewrites the current token in place. Source texts
 * are cut by turning token indexes into byte offsets and checking both cuts against character
 * boundaries.
 */
#include "sql/parse/parser.hpp"

#include <array>

#include "support/white_space.hpp"

namespace sql {

namespace {

constexpr std::array<std::string_view, 6> kClauseWords{"HAVING", "GROUP", "NULLS", "WHERE", "FROM", "INTO"};

// Bytes are read as unsigned so that the shift yields an index from 0 to 15; the byte 0x4F gives
// X'4F'.
std::string hex_form(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "X'";
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  out += '\'';
  return out;
}

// The byte offset where the token at index i starts; the text's end for the EndOfStatement and
// for indexes past the list.
std::size_t token_offset(const Parser& p, std::size_t i) {
  if (i >= p.tokens.size() || p.tokens[i].kind == TokenKind::EndOfStatement) return p.source.size();
  return static_cast<std::size_t>(std::min<std::uint64_t>(p.tokens[i].offset, p.source.size()));
}

// In UTF-8 a continuation byte has the top bits 10, so 0xA9 masked with 0xC0 gives 0x80 and is no
// place to cut; the text's end is one.
bool on_boundary(std::string_view text, std::size_t offset) {
  return offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

} // namespace

std::string describe_token(const Token& token) {
  switch (token.kind) {
  case TokenKind::Word:
  case TokenKind::Number:
  case TokenKind::Punct: return std::string(token.text);
  case TokenKind::DelimitedIdentifier: return "\"" + std::string(token.text) + "\"";
  case TokenKind::StringLiteral: return "'" + std::string(token.text) + "'";
  case TokenKind::HexString: return hex_form(token.text);
  case TokenKind::BinaryString: return "B" + hex_form(token.text);
  case TokenKind::ParameterMarker: return "?";
  case TokenKind::HostVariable: return ":" + std::string(token.text) + (token.indicator() ? ":" + std::string(*token.indicator()) : std::string());
  case TokenKind::EndOfStatement: return "end of statement";
  }
  return std::string(token.text);
}

SqlError Parser::expected(std::string_view what) const {
  const Token& t = current_token(*this);
  // Only undelimited words are compared, so a delimited "FROM" gets the ordinary syntax error.
  if (t.is_word())
    for (std::string_view w : kClauseWords)
      if (t.text == w) return SqlError::keyword_not_expected(t.line, t.column, std::string(t.text));
  return SqlError::syntax(t.line, t.column, describe_token(t), std::string(what));
}

std::string Parser::text_since(std::size_t start) const {
  std::size_t from = token_offset(*this, start);
  // Kept from falling before `from`, since a negative length would wrap around; with `start` at
  // the current token the result is empty.
  std::size_t to = std::max(from, token_offset(*this, position));
  if (!on_boundary(source, from) || !on_boundary(source, to)) return {};
  std::string_view text = support::trim_white_space(source.substr(from, to - from));
  while (!text.empty() && text.back() == ';') text.remove_suffix(1);
  return std::string(support::trim_white_space(text));
}

// Nothing is trimmed, unlike in `text_since`: blanks before the token at `end` are kept.
std::string source_text_between(const Parser& p, std::size_t first, std::size_t end) {
  std::size_t from = token_offset(p, first), to = token_offset(p, end);
  if (to <= from || !on_boundary(p.source, from) || !on_boundary(p.source, to)) return {};
  return std::string(p.source.substr(from, to - from));
}

Token advance(Parser& p) {
  Token t = current_token(p);
  skip(p);
  return t;
}

Parsed<void> expect_punct(Parser& p, char c) {
  if (!accept_punct(p, c)) return std::unexpected(p.expected(std::string_view(&c, 1)));
  return {};
}

// The name is made in the one result object, which is built in the caller's slot.
Parsed<Name> expect_name(Parser& p) {
  const Token& t = current_token(p);
  if (!t.is_name()) return std::unexpected(p.expected("a name"));
  skip(p); // `t` stays valid: the token list does not change
  Parsed<Name> made(std::in_place);
  set_name(*made, t);
  return made;
}

Parsed<void> expect_name_into(Parser& p, Name& name) {
  const Token& t = current_token(p);
  if (!t.is_name()) return std::unexpected(p.expected("a name"));
  set_name(name, t);
  skip(p);
  return {};
}

// At least one name is needed: "()" fails with expected "a name", and so does a comma right before
// ")".
Parsed<std::vector<Name>> parse_name_list(Parser& p) {
  if (auto open = expect_punct(p, '('); !open) return std::unexpected(std::move(open.error()));
  std::vector<Name> names;
  names.reserve(4); // the usual short lists are not moved while they grow
  do {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    names.push_back(std::move(*name));
  } while (accept_punct(p, ','));
  if (!accept_punct(p, ')')) return std::unexpected(p.expected(")"));
  return names;
}

// The token must exist, as it is indexed directly. `position` stays, so the next read sees the
// changed token: ":10" at column 5 becomes the Number 10 at column 6.
void colon_word_as_token(Parser& p) {
  Token& t = p.tokens[p.position];
  const char first = t.text.empty() ? '\0' : t.text[0];
  t.kind = first >= '0' && first <= '9' ? TokenKind::Number : TokenKind::Word;
  t.column += 1; // past the ":"
  t.offset += 1;
}

bool query_starts_here(const Parser& p) {
  const Token& first = current_token(p);
  if (first.is_word("WITH") || first.is_word("SELECT") || first.is_word("VALUES")) return true;
  if (!first.is_punct("(")) return false;
  // Looks ahead without moving the parser, and the loop's bound keeps `i` inside the list. For
  // "((SELECT" `i` moves two places, to SELECT.
  std::size_t i = p.position;
  while (token_or_last(p, i).is_punct("(") && i + 1 < p.tokens.size()) ++i;
  const Token& after = token_or_last(p, i);
  return after.is_word("SELECT") || after.is_word("VALUES");
}

// Blames the current token whatever it is, while `expected` does so only for the clause words.
SqlError keyword_not_expected_here(const Parser& p) {
  const Token& t = current_token(p);
  return SqlError::keyword_not_expected(t.line, t.column, describe_token(t));
}

SqlError not_supported(std::string text) { return SqlError::not_supported(std::move(text)); }

} // namespace sql
