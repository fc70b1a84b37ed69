// Command-source tokens: one logical line of CL or command-definition source as a tree of
// tokens, and tokens written back as source text. Both front ends rely on the token kinds, the
// operator texts and the rendering below.
//
// Tokens carry no positions; callers know which logical line they tokenized.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmd-lex/message.hpp"

namespace cmdlex {

struct Token;
using TokenList = std::vector<Token>;

// The kinds in their fixed order (the index of Token::value).
enum class TokenKind : std::uint8_t { Word, Number, Quoted, Hex, Variable, Operator, Keyword, Builtin, Group };

// Any run of characters no other rule claims, ASCII letters upper-cased: PARM, *LIBL, LIB/OBJ,
// LBL:, A<=B.
struct Word {
  std::string text;
  bool operator==(const Word&) const = default;
};
// A word that passes the number test ("+"/"-"?, digits and at most one "."), exactly as written.
struct Number {
  std::string text;
  bool operator==(const Number&) const = default;
};
// The contents of '...', each doubled quote reduced to one; case kept.
struct Quoted {
  std::string text;
  bool operator==(const Quoted&) const = default;
};
// The bytes of X'..' (blanks inside skipped).
struct Hex {
  std::vector<std::uint8_t> bytes;
  bool operator==(const Hex&) const = default;
};
// &NAME: the name without "&", upper-cased.
struct Variable {
  std::string name;
  bool operator==(const Variable&) const = default;
};
// One of "*EQ" "*NE" "*GT" "*LT" "*GE" "*LE" "*NG" "*NL" "*NOT" "*AND" "*OR" "*CAT" "*BCAT"
// "*TCAT" "*" "/" "+" "-", from the symbolic forms (= < <= ¬= | || |> & ...). An operator word
// typed out in full, *EQ say, is a Word.
struct Operator {
  std::string text;
  bool operator==(const Operator&) const = default;
};

// Selective-prompt codes of a keyword: "??" 0, "?*" 1, "?-" 2, "?<" 3, "?&" 4.
inline constexpr std::uint8_t kNoPrompt = 255;

// KWD(value ...): name upper-cased without its prompt prefix.
struct Keyword {
  std::string name;
  TokenList value;
  std::uint8_t prompt = kNoPrompt;
  bool operator==(const Keyword&) const = default;
};
// %NAME(args ...): name without "%", upper-cased.
struct Builtin {
  std::string name;
  TokenList args;
  bool operator==(const Builtin&) const = default;
};
// (a b c)
struct Group {
  TokenList items;
  bool operator==(const Group&) const = default;
};

// A token owns its nested lists. Copying, destroying and rendering work without recursion, so
// nesting as deep as a line can hold is safe.
struct Token {
  using Value = std::variant<Word, Number, Quoted, Hex, Variable, Operator, Keyword, Builtin, Group>;
  Value value;

  Token(Value v) : value(std::move(v)) {}
  Token(const Token& other);
  Token(Token&&) noexcept = default;
  Token& operator=(const Token& other);
  Token& operator=(Token&&) noexcept = default;
  ~Token();

  TokenKind kind() const { return static_cast<TokenKind>(value.index()); }
  template <class T> const T* as() const { return std::get_if<T>(&value); }
  template <class T> T* as() { return std::get_if<T>(&value); }

  // The nested list of a Keyword, Builtin or Group; null for the other kinds.
  const TokenList* children() const;
  TokenList* children();

  bool operator==(const Token&) const = default;
};

// A name character: an ASCII letter or digit, "#", "$", ".", "@", "_", or a national character
// that a code page puts where others have "#", "@" or "$" (msgcat::is_national_name_char).
bool cmd_is_name_char(char32_t c);

// The source a line is read as. The two differ in one rule: in CL, whose expressions are written
// without blanks as often as with them, a number written against an operator symbol is a number of
// its own (2+1, 10*&N, -1+&N); in a command definition such a run stays one word, a value such as
// CHOICE(1-99) being text there.
enum class Dialect : std::uint8_t { CommandDefinition, Cl };

// Tokenizes one logical line. Fails with exactly one message: "CPD0014" for a ")" at the top
// level, a "(" left open, or a quoted string or hex literal left open; "CPD0017" for a hex
// literal with an odd number of digits or a character that is not a hex digit. The messages have
// empty data and text.
std::expected<TokenList, CmdFailure> cmd_tokenize(std::string_view line,
                                                  Dialect dialect = Dialect::CommandDefinition);

// A token written back as source text: Word and Number as stored, Quoted between quotes with
// inner quotes doubled, Hex as X'..' in upper-case digits, Variable as "&" name, Operator as its
// text, Keyword as prompt prefix, name, "(" values ")", Builtin as "%" name "(" args ")", Group as
// "(" items ")". Lists join with one blank. So kwd( a  <  b ) renders as KWD(A *LT B).
std::string cmd_render_token(const Token& token);

// The tokens rendered and joined by one blank; the empty list gives the empty text.
std::string cmd_render_tokens(std::span<const Token> tokens);

} // namespace cmdlex
