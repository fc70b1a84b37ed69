// One lexical unit of free-form RPG text, as every parser reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rpg {

// The order is the kinds' identity in the rest of the front end.
enum class TokenKind : std::uint8_t { Name, BuiltIn, Special, Number, CharLit, TypedLit, FigLit, Op, Semicolon };

// The word of a figurative literal: *ALL, *ALLX or *ALLG.
enum class FigWord : std::uint8_t { All, AllX, AllG };

struct Token {
  TokenKind kind = TokenKind::Name;
  char prefix = 0;              // TypedLit: D, G, T, U, X or Z
  FigWord fig = FigWord::All;   // FigLit
  // Name, BuiltIn, Special, Number: the text (upper-cased); CharLit, TypedLit: the content;
  // FigLit: the content (the word is in `fig`); Op: the operator's characters.
  std::string text;
  std::uint32_t line = 0;
  std::uint16_t col = 0;

  // FigLit: the word as written, upper-cased.
  std::string_view word() const { return fig == FigWord::AllX ? "*ALLX" : fig == FigWord::AllG ? "*ALLG" : "*ALL"; }
  bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
  bool is_op(std::string_view t) const { return is(TokenKind::Op, t); }
  bool is_name(std::string_view t) const { return is(TokenKind::Name, t); }
  // Name, Special, Number and the three literal kinds.
  bool is_operand() const {
    return kind == TokenKind::Name || kind == TokenKind::Special || kind == TokenKind::Number ||
           kind == TokenKind::CharLit || kind == TokenKind::TypedLit || kind == TokenKind::FigLit;
  }
  bool operator==(const Token&) const = default;
};

// The text a message shows for a token: literals with their apostrophes (a character literal's
// own apostrophes doubled), an operator its characters, a semicolon ";".
std::string token_text(const Token& token);

} // namespace rpg
