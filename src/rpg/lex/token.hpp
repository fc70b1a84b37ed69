// One lexical unit of free-form RPG text, as every parser reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // FigLit: the content (the word is in `fig`); Op: the operator's characters. A view of the
  // characters of the token list the token was lexed into (see Lexed), which must outlive it.
  std::string_view text;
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

// Characters kept in blocks that never move: a text stays where it was put for as long as the
// store lives, and moving the store keeps it there.
class TextStore {
public:
  // The size of the first block, when none is made yet.
  void expect(std::size_t n) { expected_ = n; }
  // Room for n characters, not initialised.
  char* allocate(std::size_t n);
  // A copy of text in the store.
  std::string_view keep(std::string_view text);

private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t expected_ = 0;
};

// A growing list of tokens. The lexer appends a token for every few bytes, and appending here
// is inlined where the standard vector's append is a call.
class TokenBuffer {
public:
  TokenBuffer() = default;
  TokenBuffer(TokenBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  TokenBuffer& operator=(TokenBuffer&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  TokenBuffer(const TokenBuffer&) = delete;
  TokenBuffer& operator=(const TokenBuffer&) = delete;
  ~TokenBuffer() { release(); }

  // A new token at the end, as a default token.
  Token& append() {
    if (size_ == capacity_) [[unlikely]] reserve(capacity_ * 2 + 16);
    return *std::construct_at(data_ + size_++);
  }
  void reserve(std::size_t n);
  std::span<const Token> view() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }
  Token& back() { return data_[size_ - 1]; }
  const Token& back() const { return data_[size_ - 1]; }

private:
  void release();
  Token* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The tokens of one lexing with the characters their texts view. Moving the list keeps the texts
// where they are; the tokens are only handed out of a list that lives on, so that no token
// outlives its characters.
class Lexed {
public:
  Lexed() = default;
  Lexed(TokenBuffer tokens, TextStore texts) : tokens_(std::move(tokens)), texts_(std::move(texts)) {}

  std::span<const Token> tokens() const& { return tokens_.view(); }
  std::span<const Token> tokens() const&& = delete;

private:
  TokenBuffer tokens_;
  TextStore texts_;
};

// The text a message shows for a token: literals with their apostrophes (a character literal's
// own apostrophes doubled), an operator its characters, a semicolon ";".
std::string token_text(const Token& token);

} // namespace rpg
