#include "rpg/lex/lexer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <optional>
#include <string_view>

#include "msgcat/text_chars.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

constexpr std::array<std::string_view, 13> kFormatWords{"LONGJUL", "CYMD", "CMDY", "CDMY", "MDY", "DMY", "YMD",
                                                        "JUL",     "ISO",  "USA",  "EUR",  "JIS", "HMS"};

constexpr bool ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool ascii_name_start(char32_t c) { return ascii_letter(c) || c == U'#' || c == U'$' || c == U'@' || c == U'_'; }

// The characters of a name after its first: letters, digits, #, $, @ and _. A table for the ASCII
// ones, for the lexer asks it of every character of every name.
constexpr std::array<bool, 128> kNameChars = [] {
  std::array<bool, 128> table{};
  for (char32_t c = 0; c < 128; ++c) table[c] = ascii_name_start(c) || digit(c);
  return table;
}();

// A name starts with a letter, #, $, @ or _ and goes on with those and digits; beside #, $ and @
// it may hold the characters that national code pages put where others have them. C is the
// segment's character type: unsigned char for an ASCII segment read in place, whose bytes are all
// below 0x80, or char32_t for a decoded one, the only kind that can hold a national character.
template <typename C>
inline bool name_start(char32_t c) {
  if constexpr (sizeof(C) == 1) return ascii_name_start(c);
  else return c < 128 ? ascii_name_start(c) : msgcat::is_national_name_char(c);
}
template <typename C>
inline bool name_char(char32_t c) {
  if constexpr (sizeof(C) == 1) return kNameChars[c & 0x7F];
  else return c < 128 ? kNameChars[c] : msgcat::is_national_name_char(c);
}
constexpr bool blank(char32_t c) { return c == U' ' || c == U'\t'; }
// The letters that can start a typed literal: D, G, T, U, X and Z in either case.
constexpr bool literal_prefix(char32_t c) {
  switch (c) {
  case U'D': case U'G': case U'T': case U'U': case U'X': case U'Z':
  case U'd': case U'g': case U't': case U'u': case U'x': case U'z': return true;
  default: return false;
  }
}

constexpr char32_t upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

void put(std::string& out, char32_t c) { support::append_utf8(out, c); }

// The characters [from, to) upper-cased. C is unsigned char for an ASCII segment read in place, or
// char32_t for a decoded one.
template <typename C>
std::string upper_text(const C* chars, std::size_t from, std::size_t to) {
  std::string out;
  if constexpr (sizeof(C) == 1) {
    out.resize(to - from);
    for (std::size_t i = from; i < to; ++i) {
      unsigned char c = chars[i];
      out[i - from] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  } else {
    out.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
      char32_t c = upper(chars[i]);
      if (c < 0x80) out.push_back(static_cast<char>(c));
      else put(out, c);
    }
  }
  return out;
}

// The ASCII text upper-cased into out, eight bytes at a time: a byte from a to z has 0x20 taken
// off. (Each byte is below 0x80, so adding to the seven low bits of each cannot carry into the
// next byte.)
void copy_upper(std::string_view text, char* out) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  std::size_t k = 0;
  for (; k + 8 <= text.size(); k += 8) {
    std::uint64_t x;
    std::memcpy(&x, text.data() + k, 8);
    std::uint64_t from_a = x + kOnes * (0x80 - 'a');       // high bit set where the byte >= 'a'
    std::uint64_t past_z = x + kOnes * (0x80 - 'z' - 1);   // high bit set where the byte > 'z'
    std::uint64_t lower = from_a & ~past_z & (kOnes * 0x80);
    x -= lower >> 2;
    std::memcpy(out + k, &x, 8);
  }
  for (; k < text.size(); ++k) {
    char c = text[k];
    out[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
}

// A literal whose closing apostrophe has not been met yet; its content is gathered apart and
// put in the store when the literal ends.
struct OpenLiteral {
  Token token;
  std::string content;
  bool figurative = false;
};

class Lexer {
public:
  explicit Lexer(std::vector<CompileMessage>& messages) : messages_(messages) {}

  Lexed run(const std::vector<SourceSegment>& segments) {
    // Declarations run to a token every two bytes (names, parentheses, lengths and semicolons);
    // reserving for that keeps the token list from being moved as it grows. What is not used is
    // never touched.
    std::size_t bytes = 0;
    std::size_t longest = 0;
    for (const SourceSegment& segment : segments) {
      bytes += segment.text.size();
      longest = std::max(longest, segment.text.size());
    }
    tokens_.reserve(bytes / 2 + 1);
    chars_.reserve(longest);
    // An ASCII segment is copied upper-cased once and its tokens view the copy; literal contents
    // and the texts of other segments are kept one by one. One block usually holds them all.
    texts_.expect(bytes + bytes / 4 + 64);
    for (const SourceSegment& segment : segments) {
      std::string_view text = segment.text;
      line_ = segment.line;
      start_col_ = segment.start_col;
      // Nearly every segment is ASCII.
      if (support::is_ascii(text)) {
        // An ASCII segment is read in place: its bytes are its characters.
        char* upper = texts_.allocate(text.size());
        copy_upper(text, upper);
        upper_ = upper;
        segment_chars(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        upper_ = nullptr;
        continue;
      }
      chars_.clear();
      for (std::size_t pos = 0; pos < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
          chars_.push_back(byte);
          ++pos;
        } else {
          chars_.push_back(support::next_utf8_char(text, pos));
        }
      }
      segment_chars(chars_.data(), chars_.size());
    }
    if (is_open_) {
      // The segments ran out while the literal was continued.
      report_unclosed(open_.token);
      close_literal();
    }
    return Lexed(std::move(tokens_), std::move(texts_));
  }

private:
  // One segment's characters: a literal continued from the segment before, then the tokens.
  template <typename C>
  void segment_chars(const C* s, std::size_t n) {
    std::size_t i = 0;
    if (continued_) {
      char mark = *continued_;
      continued_.reset();
      if (mark == '+')
        while (i < n && s[i] == U' ') ++i;
      std::optional<std::size_t> after = read_literal(s, n, i);
      if (!after) return;
      i = *after;
    }
    // The text of an embedded SQL statement may run on from the segment before.
    if (sql_) i = sql_scan(s, n, i);
    scan(s, n, i);
  }

  std::uint16_t col(std::size_t index) const {
    std::uint32_t sum = std::uint32_t(start_col_) + std::uint32_t(index > 65535 ? 65535 : index);
    return sum > 65535 ? 65535 : std::uint16_t(sum);
  }

  void message(const char* id, std::uint16_t column, std::uint8_t severity, std::vector<std::string> args = {}) {
    messages_.push_back(CompileMessage{std::move(args), id, line_, column, severity});
  }

  void report_unclosed(const Token& t) {
    bool hex = t.kind == TokenKind::TypedLit && t.prefix == 'X';
    messages_.push_back(CompileMessage{{}, hex ? "RNF0301" : "RNF0267", t.line, t.col, 20});
  }

  bool after_operand() const {
    if (tokens_.empty()) return false;
    const Token& last = tokens_.back();
    return last.is_operand() || last.is_op(")");
  }

  // Inlined: it runs once per token, and the call costs about as much as its body.
  [[gnu::always_inline]] Token& push(TokenKind kind, std::size_t at) {
    Token& t = tokens_.append();
    t.kind = kind;
    t.line = line_;
    t.col = col(at);
    return t;
  }

  // A token whose text is the characters [from, to) upper-cased: a view of the segment's
  // upper-cased copy for an ASCII segment, else a kept copy.
  template <typename C>
  [[gnu::always_inline]] void push_upper(TokenKind kind, const C* s, std::size_t from, std::size_t to) {
    Token& t = push(kind, from);
    if constexpr (sizeof(C) == 1) t.text = std::string_view(upper_ + from, to - from);
    else t.text = texts_.keep(upper_text(s, from, to));
  }

  void close_literal() {
    open_.token.text = texts_.keep(open_.content);
    tokens_.append() = open_.token;
    is_open_ = false;
  }

  // Reads literal content from index i (after the opening apostrophe or where a continuation
  // starts) into open_. Returns the index after the closing apostrophe, or nothing when the
  // segment ended (the literal is then continued, or reported and pushed).
  template <typename C>
  std::optional<std::size_t> read_literal(const C* s, std::size_t n, std::size_t i) {
    std::string& content = open_.content;
    while (i < n) {
      if (s[i] == U'\'') {
        if (i + 1 < n && s[i + 1] == U'\'') {
          content += '\'';
          i += 2;
          continue;
        }
        close_literal();
        return i + 1;
      }
      if constexpr (sizeof(C) == 1) content.push_back(static_cast<char>(s[i]));
      else put(content, s[i]);
      ++i;
    }
    // The segment ended inside the literal: a final + or - continues it.
    std::string_view trimmed = msgcat::trim_end(content);
    char last = trimmed.empty() ? 0 : trimmed.back();
    if (last == '+' || last == '-') {
      content.resize(trimmed.size() - 1);
      if (!open_.figurative) {
        continued_ = last;
        return std::nullopt;
      }
    }
    report_unclosed(open_.token);
    close_literal();
    return std::nullopt;
  }

  void open_literal(TokenKind kind, std::size_t at, char prefix = 0, FigWord fig = FigWord::All) {
    open_.token = Token{};
    open_.token.kind = kind;
    open_.token.prefix = prefix;
    open_.token.fig = fig;
    open_.token.line = line_;
    open_.token.col = col(at);
    open_.content.clear();
    open_.figurative = kind == TokenKind::FigLit;
    is_open_ = true;
  }

  template <typename C>
  void scan(const C* s, const std::size_t n, std::size_t i) {
    while (i < n) i = token(s, n, i);
  }

  // The token at i by RPG's rules: returns the index after it, or n when the rest of the
  // segment is taken (a comment, a literal left open).
  template <typename C>
  [[gnu::always_inline]] std::size_t token(const C* s, const std::size_t n, std::size_t i) {
    char32_t c = s[i];
    if (blank(c)) {
      return i + 1;
    } else if (c == U'/' && i + 1 < n && s[i + 1] == U'/') {
      return n;
    } else if (c == U';') {
      push(TokenKind::Semicolon, i);
      statement_start_ = tokens_.view().size();
      return i + 1;
    } else if (literal_prefix(c) && i + 1 < n &&
               s[i + 1] == U'\'' && (i == 0 || !name_char<C>(s[i - 1]))) {
      open_literal(TokenKind::TypedLit, i, char(upper(c)));
      return read_literal(s, n, i + 2).value_or(n);
    } else if (c == U'%' && i + 1 < n && ascii_letter(s[i + 1])) {
      std::size_t end = i + 1;
      while (end < n && name_char<C>(s[end])) ++end;
      push_upper(TokenKind::BuiltIn, s, i, end);
      return end;
    } else if (c == U'\'') {
      open_literal(TokenKind::CharLit, i);
      return read_literal(s, n, i + 1).value_or(n);
    } else if (c == U'*' && i + 1 < n && star_begins_word(s, i)) {
      return special(s, n, i);
    } else if (digit(c) || (c == U'.' && i + 1 < n && digit(s[i + 1]) && !after_operand())) {
      return number(s, n, i);
    } else if (name_start<C>(c)) {
      std::size_t end = i;
      while (end < n && name_char<C>(s[end])) ++end;
      push_upper(TokenKind::Name, s, i, end);
      // The words EXEC SQL at a statement's start: what follows up to the statement's end is
      // SQL text. (Inside that text no name is a statement's second token, so this does not
      // nest.)
      if (end - i == 3 && tokens_.view().size() == statement_start_ + 2 && tokens_.back().text == "SQL" &&
          tokens_.view()[statement_start_].is_name("EXEC")) {
        sql_ = true;
        return sql_scan(s, n, end);
      }
      return end;
    } else if (std::size_t len = op_length(s, n, i)) {
      push_upper(TokenKind::Op, s, i, i + len);
      return i + len;
    }
    not_valid(c, i);
    return i + 1;
  }

  void not_valid(char32_t c, std::size_t i) {
    std::string text;
    put(text, c);
    message("RNF0201", col(i), 30, {std::move(text)});
  }

  // Whether the token about to be read is TEST's first operand: the statement so far is the word
  // TEST, with or without an extender.
  bool test_format_operand() const {
    std::span<const Token> t = tokens_.view().subspan(statement_start_);
    if (t.empty() || !t[0].is_name("TEST")) return false;
    return t.size() == 1 || (t.size() == 4 && t[1].is_op("(") && t[2].kind == TokenKind::Name && t[3].is_op(")"));
  }

  // Whether the * at i begins a special word: a letter or a digit follows it. After an operand or
  // ")" a * written directly after it is the operator, and so is one followed by a digit
  // (multiplication by a number: "(a + b) *60"); one after a blank and followed by a letter
  // begins a word (*ON, *IN60). A segment's start stands after a line break, which parts the
  // text as a blank does: an expression continued on the next line with *INKL reads as it would
  // on one line.
  template <typename C>
  bool star_begins_word(const C* s, std::size_t i) const {
    if (!ascii_letter(s[i + 1]) && !digit(s[i + 1])) return false;
    if (!after_operand()) return true;
    return ascii_letter(s[i + 1]) && (i == 0 || blank(s[i - 1]));
  }

  // The text of an embedded SQL statement from i, by SQL's rules: a delimited name ("..." with
  // "" inside) and a literal ('...' with '' inside) are single tokens, -- and // end the line,
  // /* ... */ is a comment that may run over lines, and the marks SQL has beyond RPG's are
  // operators. Only a ; outside all of these ends the statement: returns the index after it, or
  // n.
  template <typename C>
  std::size_t sql_scan(const C* s, const std::size_t n, std::size_t i) {
    auto next_is = [&](std::size_t k, char32_t c) { return k + 1 < n && s[k + 1] == c; };
    while (i < n) {
      char32_t c = s[i];
      if (sql_comment_depth_ > 0) {
        if (c == U'*' && next_is(i, U'/')) {
          --sql_comment_depth_;
          i += 2;
        } else if (c == U'/' && next_is(i, U'*')) {
          ++sql_comment_depth_;
          i += 2;
        } else {
          ++i;
        }
      } else if (c == U';') {
        push(TokenKind::Semicolon, i);
        statement_start_ = tokens_.view().size();
        sql_ = false;
        return i + 1;
      } else if ((c == U'-' && next_is(i, U'-')) || (c == U'/' && next_is(i, U'/'))) {
        return n;
      } else if (c == U'/' && next_is(i, U'*')) {
        sql_comment_depth_ = 1;
        i += 2;
      } else if (c == U'"') {
        i = delimited_name(s, n, i);
      } else if ((c == U'|' && next_is(i, U'|')) || ((c == U'!' || c == U'\u00AC') && next_is(i, U'='))) {
        push_upper(TokenKind::Op, s, i, i + 2);
        i += 2;
      } else if (c == U'?' || c == U'[' || c == U']') {
        push_upper(TokenKind::Op, s, i, i + 1);
        ++i;
      } else {
        i = token(s, n, i);
      }
    }
    return n;
  }

  // A delimited name of SQL from the " at i to its closing " on the same line: one Name token
  // holding it as written, quotes included. A " that nothing closes is not valid.
  template <typename C>
  std::size_t delimited_name(const C* s, const std::size_t n, std::size_t i) {
    std::size_t end = i + 1;
    while (end < n) {
      if (s[end] == U'"') {
        if (end + 1 < n && s[end + 1] == U'"') {
          end += 2;
          continue;
        }
        Token& t = push(TokenKind::Name, i);
        std::string written;
        for (std::size_t k = i; k <= end; ++k) put(written, s[k]);
        t.text = texts_.keep(written);
        return end + 1;
      }
      ++end;
    }
    not_valid(U'"', i);
    return i + 1;
  }

  // The longest operator at i: "**=", then the two-character ones, then the single ones.
  template <typename C>
  static std::size_t op_length(const C* s, std::size_t n, std::size_t i) {
    auto next_is = [&](std::size_t k, char32_t c) { return i + k < n && s[i + k] == c; };
    switch (s[i]) {
    case U'*':
      if (next_is(1, U'*')) return next_is(2, U'=') ? 3 : 2;
      return next_is(1, U'=') ? 2 : 1;
    case U'+':
    case U'-':
    case U'/':
    case U'>': return next_is(1, U'=') ? 2 : 1;
    case U'<': return next_is(1, U'=') || next_is(1, U'>') ? 2 : 1;
    case U'(':
    case U')':
    case U':':
    case U',':
    case U'.':
    case U'=': return 1;
    default: return 0;
    }
  }

  template <typename C>
  std::size_t special(const C* s, const std::size_t n, std::size_t i) {
    std::size_t end = i + 1;
    while (end < n && name_char<C>(s[end])) ++end;
    std::string word = upper_text(s, i, end);
    std::string_view bare = std::string_view(word).substr(1);
    bool format = false;
    for (std::string_view w : kFormatWords) format = format || bare == w;
    if (format && end < n && std::u32string_view(U"&,-./:").find(s[end]) != std::u32string_view::npos) {
      std::size_t k = end + 1;
      while (k < n && blank(s[k])) ++k;
      // Before a closing parenthesis or the end, or as TEST's format with its field after a
      // blank (TEST(DE) *YMD. FLD), the separator is part of the word.
      if (k == n || s[k] == U')' || (k > end + 1 && name_start<C>(s[k]) && test_format_operand())) {
        put(word, s[end]);
        ++end;
      }
    }
    if ((word == "*ALL" || word == "*ALLX" || word == "*ALLG") && end < n && s[end] == U'\'') {
      open_literal(TokenKind::FigLit, i, 0,
                   word == "*ALLX" ? FigWord::AllX : word == "*ALLG" ? FigWord::AllG : FigWord::All);
      std::optional<std::size_t> after = read_literal(s, n, end + 1);
      return after ? *after : n;
    }
    Token& t = push(TokenKind::Special, i);
    if constexpr (sizeof(C) == 1) t.text = std::string_view(upper_ + i, end - i);
    else t.text = texts_.keep(word);
    return end;
  }

  template <typename C>
  std::size_t number(const C* s, const std::size_t n, std::size_t i) {
    std::size_t end = i;
    while (end < n && digit(s[end])) ++end;
    if (end < n && (s[end] == U'.' || s[end] == U',')) {
      if (end + 1 < n && digit(s[end + 1])) {
        end += 1;
        while (end < n && digit(s[end])) ++end;
      } else if (s[end] == U'.' && (end + 1 == n || !name_start<C>(s[end + 1]))) {
        end += 1;
      }
    }
    if (end < n && (s[end] == U'E' || s[end] == U'e')) {
      std::size_t k = end + 1;
      if (k < n && (s[k] == U'+' || s[k] == U'-')) ++k;
      if (k < n && digit(s[k])) {
        while (k < n && digit(s[k])) ++k;
        end = k;
      }
    }
    push_upper(TokenKind::Number, s, i, end);
    return end;
  }

  std::vector<CompileMessage>& messages_;
  TokenBuffer tokens_;
  TextStore texts_;
  // The upper-cased copy of the ASCII segment being read; null while another is read.
  const char* upper_ = nullptr;
  std::u32string chars_;
  std::uint32_t line_ = 0;
  std::uint16_t start_col_ = 1;
  OpenLiteral open_;
  bool is_open_ = false; // open_ holds a literal being read
  std::optional<char> continued_;
  // Where the statement being lexed begins in tokens_: after the last semicolon.
  std::size_t statement_start_ = 0;
  bool sql_ = false;                  // lexing the text of an embedded SQL statement
  std::uint32_t sql_comment_depth_ = 0; // inside a /* comment of that text, nested so deep
};

} // namespace

static_assert(std::is_trivially_copyable_v<Token> && std::is_trivially_destructible_v<Token>);

void TokenBuffer::reserve(std::size_t n) {
  if (n <= capacity_) return;
  Token* grown = std::allocator<Token>().allocate(n);
  if (size_) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(Token));
  release();
  data_ = grown;
  capacity_ = n;
}

void TokenBuffer::release() {
  if (data_) std::allocator<Token>().deallocate(data_, capacity_);
  data_ = nullptr;
}

char* TextStore::allocate(std::size_t n) {
  if (n > left_) {
    std::size_t size = std::max<std::size_t>(n, blocks_.empty() ? std::max<std::size_t>(expected_, 64) : 4096);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    next_ = blocks_.back().get();
    left_ = size;
  }
  char* out = next_;
  next_ += n;
  left_ -= n;
  return out;
}

std::string_view TextStore::keep(std::string_view text) {
  if (text.empty()) return {};
  char* out = allocate(text.size());
  std::copy(text.begin(), text.end(), out);
  return {out, text.size()};
}

Lexed lex(const std::vector<SourceSegment>& segments, std::vector<CompileMessage>& messages) {
  return Lexer(messages).run(segments);
}

Lexed copy_tokens(std::span<const Token> tokens) {
  std::size_t bytes = 0;
  for (const Token& t : tokens) bytes += t.text.size();
  TextStore texts;
  texts.expect(bytes);
  TokenBuffer copies;
  copies.reserve(tokens.size());
  for (const Token& t : tokens) {
    Token& copy = copies.append();
    copy = t;
    copy.text = texts.keep(t.text);
  }
  return Lexed(std::move(copies), std::move(texts));
}

std::string token_text(const Token& token) {
  switch (token.kind) {
  case TokenKind::CharLit: {
    std::string out = "'";
    for (char c : token.text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }
  case TokenKind::TypedLit: return std::string(1, token.prefix) + "'" + std::string(token.text) + "'";
  case TokenKind::FigLit: return std::string(token.word()) + "'" + std::string(token.text) + "'";
  case TokenKind::Semicolon: return ";";
  default: return std::string(token.text);
  }
}

} // namespace rpg
