// The SQL tokeniser: kinds, payloads, positions and the lexical errors, as tables of texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sql/lex/tokenize.hpp"

namespace {

using sql::Naming;
using sql::Token;
using sql::TokenKind;

// Checks sql::tokenize by writing its tokens as one line of text and comparing that with an
// expected line. tokens_of returns either the error text or the line made by render, which takes
// the tag of a token from kind_name and shows raw bytes through hex. Two tests run tables through
// it, one of accepted texts and one of failures. The other two look at the parser and error
// objects themselves for what the line leaves out, such as byte offsets, the kept source and the
// kind of error.
const char* kind_name(TokenKind kind) {
  // There is no default, so a compiler that checks switches over enums can point out a TokenKind
  // added without a name here.
  switch (kind) {
  case TokenKind::Word: return "Word";
  case TokenKind::DelimitedIdentifier: return "Delimited";
  case TokenKind::StringLiteral: return "String";
  case TokenKind::HexString: return "Hex";
  case TokenKind::BinaryString: return "Binary";
  case TokenKind::Number: return "Number";
  case TokenKind::ParameterMarker: return "Marker";
  case TokenKind::HostVariable: return "Host";
  case TokenKind::Punct: return "Punct";
  case TokenKind::EndOfStatement: return "End";
  }
  // Reached for a value that matches no case; without it the function would run off its end, which
  // is undefined behaviour.
  return "?";
}

// Hexadecimal and binary literals hold decoded bytes, which may be zero or unprintable, so the
// expected texts give them as two upper-case digits per byte.
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: where char is signed, 0xFF would be -1, and shifting it would give
  // a negative index into the digits.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

// "Kind(payload)@line:column", tokens joined by " ".
std::string render(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    // Relies on each token adding some text, which holds because kind_name does not return an
    // empty string.
    if (!out.empty()) out += ' ';
    out += kind_name(t.kind);
    // An empty literal still shows its parentheses, as in Hex(), while a parameter marker and the
    // end have none. An indicator follows its variable after a colon: Host(HV:IND).
    if (t.kind == TokenKind::HexString || t.kind == TokenKind::BinaryString)
      out += "(" + hex(t.text) + ")";
    else if (t.kind != TokenKind::EndOfStatement && t.kind != TokenKind::ParameterMarker)
      out += "(" + std::string(t.text) + (t.indicator() ? ":" + std::string(*t.indicator()) : "") + ")";
    // The end token has a position too, one past the last character, so an empty text gives
    // End@1:1.
    out += "@" + std::to_string(t.line) + ":" + std::to_string(t.column);
  }
  return out;
}

std::string tokens_of(std::string_view text) {
  auto parser = sql::tokenize(text, Naming::system);
  if (!parser) return "error: " + parser.error().text();
  return render(parser->tokens);
}

// The text is read up to its terminating zero, so a case cannot hold a zero byte.
struct Case {
  const char* text;
  const char* tokens;
};

TEST(Tokenize, GivesKindsPayloadsAndPositions) {
  // Columns count characters, not bytes: in "'é€' x" the string takes four columns although it has
  // seven bytes, and X stands at column 6. A number takes a second point as the start of the next
  // one, so 1.2.3 gives 1.2 and .3. A prefix letter counts as one only with the quote directly
  // behind it.
  const Case cases[] = {
      {"", "End@1:1"},
      {"  -- only a comment", "End@1:20"},
      {"/* a\nb */", "End@2:5"},
      {"select a from t; select b",
       "Word(SELECT)@1:1 Word(A)@1:8 Word(FROM)@1:10 Word(T)@1:15 Punct(;)@1:16 Word(SELECT)@1:18 Word(B)@1:25 End@1:26"},
      {"x -- note", "Word(X)@1:1 End@1:10"},
      {"'It''s' \"a\"\"b\" N'x' g'y'", "String(It's)@1:1 Delimited(a\"b)@1:9 String(x)@1:16 String(y)@1:21 End@1:25"},
      {"X'0a 1B' x'' bx'00ff'", "Hex(0A1B)@1:1 Hex()@1:10 Binary(00FF)@1:14 End@1:22"},
      {"X Xy", "Word(X)@1:1 Word(XY)@1:3 End@1:5"},
      {"'a\nb' c", "String(a\nb)@1:1 Word(C)@2:4 End@2:5"},
      {".5 5. 1.5E-3 1e5 t.5", "Number(.5)@1:1 Number(5.)@1:4 Number(1.5E-3)@1:7 Number(1e5)@1:14 Word(T)@1:18 Number(.5)@1:19 End@1:21"},
      {"1.E5", "Number(1)@1:1 Punct(.)@1:2 Word(E5)@1:3 End@1:5"},
      {"1ABC 1.2.3", "Number(1)@1:1 Word(ABC)@1:2 Number(1.2)@1:6 Number(.3)@1:9 End@1:11"},
      {":hv:ind :1 :a.b", "Host(HV:IND)@1:1 Host(1)@1:9 Host(A)@1:12 Punct(.)@1:14 Word(B)@1:15 End@1:16"},
      {": x", "Punct(:)@1:1 Word(X)@1:3 End@1:4"},
      {"a != b ¬= c <> d", "Word(A)@1:1 Punct(<>)@1:3 Word(B)@1:6 Punct(<>)@1:8 Word(C)@1:11 Punct(<>)@1:13 Word(D)@1:16 End@1:17"},
      {"<= >= || => ( ) * + , - . / ; < = > [ ] ?",
       "Punct(<=)@1:1 Punct(>=)@1:4 Punct(||)@1:7 Punct(=>)@1:10 Punct(()@1:13 Punct())@1:15 Punct(*)@1:17 "
       "Punct(+)@1:19 Punct(,)@1:21 Punct(-)@1:23 Punct(.)@1:25 Punct(/)@1:27 Punct(;)@1:29 Punct(<)@1:31 "
       "Punct(=)@1:33 Punct(>)@1:35 Punct([)@1:37 Punct(])@1:39 Marker@1:41 End@1:42"},
      {"#a $b @c _d", "Word(#A)@1:1 Word($B)@1:4 Word(@C)@1:7 Word(_D)@1:10 End@1:12"},
      // The characters that national code pages put where "#", "@" and "$" are: kept as written
      // wherever those three may stand, each one column.
      {"aÑinge,Ñ1 §x Æ_ØÅ ÄÖ £a àb Ðd c", "Word(AÑINGE)@1:1 Punct(,)@1:7 Word(Ñ1)@1:8 Word(§X)@1:11 Word(Æ_ØÅ)@1:14 "
                                          "Word(ÄÖ)@1:19 Word(£A)@1:22 Word(àB)@1:25 Word(ÐD)@1:28 Word(C)@1:31 End@1:32"},
      {":vÑ:iÄ x", "Host(VÑ:IÄ)@1:1 Word(X)@1:8 End@1:9"},
      // After a number or a string one begins a word; after a prefix letter it goes on with it.
      {"1Ñ XÑ N'a'Ñ", "Number(1)@1:1 Word(Ñ)@1:2 Word(XÑ)@1:4 String(a)@1:7 Word(Ñ)@1:11 End@1:12"},
      // A tab, a carriage return and multi-byte characters are one column each; CRLF ends a line.
      {"\tA\r\nB", "Word(A)@1:2 Word(B)@2:1 End@2:2"},
      {"'é€' x", "String(é€)@1:1 Word(X)@1:6 End@1:7"},
      {"'\xF0\x9F\x98\x80' x", "String(\xF0\x9F\x98\x80)@1:1 Word(X)@1:5 End@1:6"},
      {"\"Ä\" -", "Delimited(Ä)@1:1 Punct(-)@1:5 End@1:6"},
      // A new line counts its columns afresh, whatever the line before held.
      {"'é'\n x", "String(é)@1:1 Word(X)@2:2 End@2:3"},
      {"/* é\n€ */ x -- ü\n'ö'\n y", "Word(X)@2:6 String(ö)@3:1 Word(Y)@4:2 End@4:3"},
      // A mark or a prefix letter that may begin something longer, at the very end of the text.
      {"b", "Word(B)@1:1 End@1:2"},
      {"bx", "Word(BX)@1:1 End@1:3"},
      {"b'1'", "Word(B)@1:1 String(1)@1:2 End@1:5"},
      {"n", "Word(N)@1:1 End@1:2"},
      {"1.", "Number(1.)@1:1 End@1:3"},
      {"a.", "Word(A)@1:1 Punct(.)@1:2 End@1:3"},
      {"<", "Punct(<)@1:1 End@1:2"},
      {"a/", "Word(A)@1:1 Punct(/)@1:2 End@1:3"},
      {":a", "Host(A)@1:1 End@1:3"},
      {":", "Punct(:)@1:1 End@1:2"},
      {"'a''b' 'c'''", "String(a'b)@1:1 String(c')@1:8 End@1:13"},
  };
  // tokens_of returns a std::string, so contents are compared although c.tokens is a pointer.
  for (const Case& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

TEST(Tokenize, KeepsEachTokensByteOffset) {
  auto parser = sql::tokenize("é x\n  'y'", Naming::system);
  // The same letter is accepted inside a string in the next text, so this failure concerns bare
  // words.
  ASSERT_FALSE(parser) << "é is no word character";
  parser = sql::tokenize("'é' x\r\n  y", Naming::system);
  ASSERT_TRUE(parser);
  std::vector<std::uint64_t> offsets;
  for (const Token& t : parser->tokens) offsets.push_back(t.offset);
  // Offsets count bytes from 0. The quoted é takes bytes 0 to 3 because é has two, so x is at 5;
  // CR, LF and two spaces fill 6 to 9, y is at 10 and the end at 11.
  EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, 5, 10, 11}));
  // The source keeps its lower case and its CRLF, although the word tokens made from it are
  // upper-cased.
  EXPECT_EQ(parser->source, "'é' x\r\n  y");
  EXPECT_EQ(parser->naming, Naming::system);
}

struct Failure {
  const char* text;
  // Given without the "error: " that tokens_of puts in front; the loop adds it.
  const char* error;
};

TEST(Tokenize, ReportsTheFirstLexicalError) {
  // Something left open is reported at the end of the text, a wrong character at its own place. A
  // byte that is no valid UTF-8 appears in the message as the replacement character U+FFFD. A bad
  // literal is quoted without its spaces and with the prefix X, even when it was written BX'A B
  // C'.
  const Failure failures[] = {
      {"a /* open", "syntax error at line 1 column 10: end of text; expected */"},
      {"x\n'open", "syntax error at line 2 column 6: end of text; expected closing '"},
      {"\"open", "syntax error at line 1 column 6: end of text; expected closing \""},
      {"1e", "syntax error at line 1 column 3: 1e; expected exponent digits"},
      {"1E+", "syntax error at line 1 column 4: 1E+; expected exponent digits"},
      {":hv::x", "syntax error at line 1 column 5: :; expected an indicator variable name"},
      {"a ^= b", "syntax error at line 1 column 3: ^; expected a token"},
      {"a | b", "syntax error at line 1 column 3: |; expected a token"},
      {"\xEF\xBB\xBFselect 1", "syntax error at line 1 column 1: \xEF\xBB\xBF; expected a token"},
      // Other letters outside A-Z are no name characters, a lower-case n with tilde among them.
      {"AÉ", "syntax error at line 1 column 2: É; expected a token"},
      {"Ñañ", "syntax error at line 1 column 3: ñ; expected a token"},
      {"ÑÑ é", "syntax error at line 1 column 4: é; expected a token"},
      {"a \xFF", "syntax error at line 1 column 3: \xEF\xBF\xBD; expected a token"},
      {"X'ABC'", "literal X'ABC' is not valid: an even number of hexadecimal digits is needed"},
      {"X'GG'", "literal X'GG' is not valid: an even number of hexadecimal digits is needed"},
      {"BX'A B C'", "literal X'ABC' is not valid: an even number of hexadecimal digits is needed"},
      {"a ¬", "syntax error at line 1 column 3: ¬; expected a token"},
      {"a !", "syntax error at line 1 column 3: !; expected a token"},
      {"x'", "syntax error at line 1 column 3: end of text; expected closing '"},
      {":a:", "syntax error at line 1 column 4: :; expected an indicator variable name"},
  };
  for (const Failure& f : failures) EXPECT_EQ(tokens_of(f.text), std::string("error: ") + f.error) << f.text;
}

TEST(Tokenize, InvalidLiteralHasNoPositionAndSyntaxErrorsDo) {
  // The literal starts at column 3, so there would be a place to report; the test fixes that this
  // kind of error carries none.
  auto hex = sql::tokenize("  X'1'", Naming::sql);
  ASSERT_FALSE(hex);
  EXPECT_EQ(hex.error().kind, sql::SqlErrorKind::InvalidLiteral);
  EXPECT_FALSE(hex.error().has_position());
  auto syntax = sql::tokenize("\n  ^", Naming::sql);
  ASSERT_FALSE(syntax);
  EXPECT_EQ(syntax.error().kind, sql::SqlErrorKind::Syntax);
  EXPECT_EQ(syntax.error().line, 2u);
  EXPECT_EQ(syntax.error().column, 3u);
}

} // namespace
