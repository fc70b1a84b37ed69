// The tokens of SQL text: what the tokeniser reads and every parser consumes.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sql {

// How the parts of a qualified object name are separated: SQL naming knows only ".", system
// naming "/" as well (the first separator of a name decides).
enum class Naming : std::uint8_t { sql, system };

enum class TokenKind : std::uint8_t {
  Word,                // an ordinary identifier or keyword; ASCII letters upper-cased
  DelimitedIdentifier, // a name between quotation marks, as written
  StringLiteral,       // a character constant (also N'..' and G'..')
  HexString,           // X'..': the decoded bytes
  BinaryString,        // BX'..': the decoded bytes
  Number,              // a numeric constant exactly as written
  ParameterMarker,     // "?"
  HostVariable,        // ":" name, with an optional ":" indicator
  Punct,               // operators and punctuation, one or two characters
  EndOfStatement,      // the end of the text; every token list ends with exactly one
};

// Tokens hold no resource of their own, so that a token list is released without a pass over it.
struct Token {
  TokenKind kind = TokenKind::EndOfStatement;
  std::uint32_t line = 1;   // of the first character, 1-based
  std::uint32_t column = 1; // of the first character, 1-based, in characters
  // The length of a host variable's indicator variable; 0 when it has none (an indicator name is
  // never empty). Its text follows the variable's name in the token texts, after the ":".
  std::uint32_t indicator_size = 0;
  std::uint64_t offset = 0; // byte offset of the first character in the tokenised text
  // The payload: the text of a word, name, string, number or punctuation, the bytes of a hex or
  // binary string, the name of a host variable; empty for the marker and the end. It points into
  // the token texts of the parser that holds the token (or at a constant), so a token read from
  // a parser is valid as long as that parser.
  std::string_view text;

  // A host variable's indicator variable, valid as long as `text`.
  std::optional<std::string_view> indicator() const {
    if (indicator_size == 0) return std::nullopt;
    return std::string_view(text.data() + text.size() + 1, indicator_size);
  }
  // The indicator as the trees hold it.
  std::optional<std::string> indicator_text() const {
    if (indicator_size == 0) return std::nullopt;
    return std::string(*indicator());
  }

  bool is_word() const { return kind == TokenKind::Word; }
  // Inline, so that against a constant the length test and the byte compare fold into a few
  // instructions: the parser asks these questions of almost every token.
  bool is_word(std::string_view keyword) const { return kind == TokenKind::Word && text_is(keyword); }
  bool is_punct(std::string_view p) const { return kind == TokenKind::Punct && text_is(p); }
  bool is_punct(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
  // The first bytes are compared before the call, which turns most words of the same length away.
  bool text_is(std::string_view s) const {
    return text.size() == s.size() &&
           (s.empty() || (text[0] == s[0] && std::memcmp(text.data(), s.data(), s.size()) == 0));
  }
  bool is_name() const { return kind == TokenKind::Word || kind == TokenKind::DelimitedIdentifier; }
  // A host variable without an indicator: what a ":" written without a blank before a word reads
  // as (L1:BEGIN, 'key':value), the word being its text.
  bool is_colon_word() const { return kind == TokenKind::HostVariable && indicator_size == 0; }
  bool operator==(const Token& other) const {
    return kind == other.kind && line == other.line && column == other.column && offset == other.offset &&
           text == other.text && indicator() == other.indicator();
  }
};
static_assert(std::is_trivially_destructible_v<Token>);

} // namespace sql
