// The parser state over one token list and the token-stream operations that every production
// uses: consuming and testing tokens, the syntax errors, the one nesting guard and the source
// texts between tokens.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sql/error/sql_error.hpp"
#include "sql/lex/text_copy.hpp"
#include "sql/lex/token.hpp"
#include "sql/tree/name.hpp"

namespace sql {

// Nested queries, conditions, SQL PL statements and EXPLAINs go at most this deep.
inline constexpr std::uint16_t kMaxNesting = 64;

// The nodes one statement may make by copying parts of its tree (IS TRUE and IS FALSE copy their
// operand): beyond it the statement is too complex, before anything more is allocated.
inline constexpr std::uint32_t kCopyBudget = 100000;
struct CopyBudget {
  std::uint32_t left = kCopyBudget;
};

struct Parser {
  Parser(std::vector<Token> tokens, std::string_view source, Naming naming, std::shared_ptr<const char[]> texts)
      : tokens(std::move(tokens)), source(source), texts(std::move(texts)), naming(naming) {}

  std::vector<Token> tokens; // never empty; the last one is the EndOfStatement
  std::string_view source;   // the tokenised text, held in `texts`
  // What the source and the token texts point into: shared, so that a copy of the parser reads
  // the same texts and a move leaves them where they are.
  std::shared_ptr<const char[]> texts;
  std::size_t position = 0;  // the current token; past the end reads the last one
  // The first clause of the statement that the grammar accepts but this system does not support;
  // reported once the statement has parsed.
  std::optional<SqlError> pending;
  std::uint16_t depth = 0;
  Naming naming;
  bool skip_locked_data = false;  // SKIP LOCKED DATA read and not taken by a query
  bool signature = false;         // reading the data types of a routine's signature, where "()"
                                  // leaves a type's length, precision or scale open
  std::uint64_t next_marker = 0;  // the number of the next "?" of the token list
  std::uint64_t next_window = 0;  // the count of completed OVER clauses
  CopyBudget budget;              // renewed before every statement; an embedded statement
                                  // spends its body's

  // The syntax error for the current token, or the keyword-not-expected error when it is one of
  // the words HAVING, GROUP, NULLS, WHERE, FROM or INTO. Consumes nothing.
  SqlError expected(std::string_view what) const;
  // The source text from the token at `start` up to the current token, trimmed of white space,
  // of trailing semicolons and again of white space.
  std::string text_since(std::size_t start) const;
};

// How errors show a token.
std::string describe_token(const Token& token);

// Current-token access; the position never reads past the last token. The token tests are
// inline: they run for nearly every token, most often against a constant word.
// Whether token `i` exists, compared in bytes so that no division by the token size is needed.
inline bool token_exists(const Parser& p, std::size_t i) {
  const char* first = reinterpret_cast<const char*>(std::to_address(p.tokens.begin()));
  const char* end = reinterpret_cast<const char*>(std::to_address(p.tokens.end()));
  return i * sizeof(Token) < static_cast<std::size_t>(end - first);
}
inline const Token& token_or_last(const Parser& p, std::size_t i) {
  return token_exists(p, i) ? p.tokens.data()[i] : p.tokens.back();
}
inline const Token& current_token(const Parser& p) { return token_or_last(p, p.position); }
// The token `offset` places after the current one, or the last.
inline const Token& token_ahead(const Parser& p, std::size_t offset) { return token_or_last(p, p.position + offset); }
inline const Token& peek_next(const Parser& p) { return token_ahead(p, 1); }
inline bool at_end_of_statement(const Parser& p) { return current_token(p).kind == TokenKind::EndOfStatement; }

// A copy of the current token; moves on unless it is the last one.
Token advance(Parser& p);
// Moves on as advance does, without the copy.
inline void skip(Parser& p) {
  if (token_exists(p, p.position + 1)) ++p.position;
}

inline bool at_keyword(const Parser& p, std::string_view keyword) { return current_token(p).is_word(keyword); }
inline bool at_keywords(const Parser& p, std::initializer_list<std::string_view> keywords) {
  std::size_t i = p.position;
  for (std::string_view k : keywords)
    if (!token_or_last(p, i++).is_word(k)) return false;
  return true;
}
inline bool peek_keyword_at(const Parser& p, std::size_t offset, std::string_view keyword) {
  return token_ahead(p, offset).is_word(keyword);
}
// The keyword tests are made where they are used, so that each compare with its constant word
// folds into a few instructions rather than a call.
[[gnu::always_inline]] inline bool accept_keyword(Parser& p, std::string_view keyword) {
  if (!current_token(p).is_word(keyword)) return false;
  skip(p);
  return true;
}
// The words in a row: all of them are taken, or none.
template <class... Words>
[[gnu::always_inline]] inline bool accept_keywords(Parser& p, std::string_view first, Words... rest) {
  std::size_t ahead = 0;
  if (!token_ahead(p, 0).is_word(first) || !(token_ahead(p, ++ahead).is_word(std::string_view(rest)) && ...))
    return false;
  for (std::size_t n = 0; n <= sizeof...(rest); ++n) skip(p);
  return true;
}
[[gnu::always_inline]] inline Parsed<void> expect_keyword(Parser& p, std::string_view keyword) {
  if (accept_keyword(p, keyword)) return {};
  return std::unexpected(p.expected(keyword));
}

inline bool at_punct(const Parser& p, char c) { return current_token(p).is_punct(c); }
inline bool next_is_punct(const Parser& p, char c) { return peek_next(p).is_punct(c); }
inline bool accept_punct(Parser& p, char c) {
  if (!at_punct(p, c)) return false;
  skip(p);
  return true;
}
Parsed<void> expect_punct(Parser& p, char c);

// `name` set to the name a name token writes, its text copied straight into it.
inline void set_name(Name& name, const Token& t) {
  assign_text(name.text, t.text);
  name.delimited = t.kind == TokenKind::DelimitedIdentifier;
}
// A word (not delimited) or a delimited identifier; otherwise expected "a name".
Parsed<Name> expect_name(Parser& p);
// The same, read into `name` where it is kept.
Parsed<void> expect_name_into(Parser& p, Name& name);
// "(" name {"," name} ")".
Parsed<std::vector<Name>> parse_name_list(Parser& p);

// Whether the current token is a ":" and a word written without a blank between them.
inline bool at_colon_word(const Parser& p) { return current_token(p).is_colon_word(); }
// Makes that host variable the word, or the number, that follows its ":", placed after the ":".
void colon_word_as_token(Parser& p);

// Whether a fullselect starts here: WITH, SELECT or VALUES, or a run of "(" before SELECT or VALUES.
bool query_starts_here(const Parser& p);

SqlError keyword_not_expected_here(const Parser& p);
SqlError not_supported(std::string text);

// The source text from the token at `first` up to, not including, the token at `end` (the end
// of the text for the EndOfStatement or past the list); empty unless `end` lies after `first`.
std::string source_text_between(const Parser& p, std::size_t first, std::size_t end);

// Runs one nested step: at depth kMaxNesting or more it fails with TooComplex and reads
// nothing; otherwise the step runs one level deeper, and the depth is restored however it ends.
template <class Step>
auto guarded(Parser& p, Step&& step) -> decltype(step()) {
  if (p.depth >= kMaxNesting) return std::unexpected(SqlError::too_complex());
  struct Level {
    Parser& p;
    std::uint16_t saved;
    ~Level() { p.depth = saved; }
  } level{p, p.depth};
  ++p.depth;
  return step();
}

} // namespace sql
