#include "sql/lex/tokenize.hpp"

#include <array>
#include <cstring>
#include <utility>

#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace sql {

namespace {

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr auto kWordChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#' || c == '$' ||
               c == '@' || c == '_';
  return table;
}();
// A word character upper-cased, or 0 for any other byte (NUL included, so the copy's closing NUL
// ends a word).
constexpr auto kWordUpper = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c)
    if (kWordChars[c]) table[c] = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
  return table;
}();

// The bytes that may begin blanks or a comment.
constexpr auto kMayStartBlank = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'\t', '\n', '\f', '\r', ' ', '-', '/'}) table[c] = true;
  return table;
}();
// The letters that may begin a quoted constant: N'..', G'..', X'..' and BX'..'.
constexpr auto kMayPrefixQuote = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'N', 'n', 'G', 'g', 'X', 'x', 'B', 'b'}) table[c] = true;
  return table;
}();
// The bytes that begin a word and no quoted constant: a word character that is no digit and
// no letter of the N'..', G'..', X'..' and BX'..' prefixes.
constexpr auto kPlainWordStart = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = kWordChars[c] && !(c >= '0' && c <= '9') && !kMayPrefixQuote[c];
  return table;
}();

// The punctuation marks that never begin a two-character mark or a number.
constexpr auto kSinglePunct = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'(', ')', ',', ';', '*', '+', '-', '/', '[', ']'}) table[c] = true;
  return table;
}();

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kEvenDigits = "an even number of hexadecimal digits is needed";

// Token texts are views into `texts`, a copy of the text with the same offsets: a word is
// upper-cased in place, a quoted body loses its doubled delimiters in place and a hex body is
// replaced by its bytes in place, each of which is never longer than the source it comes from.
class Lexer {
public:
  Lexer(std::string_view text, char* texts) : text_(text), texts_(texts) {}

  Parsed<std::vector<Token>> run() {
    std::vector<Token> tokens;
    tokens.reserve(text_.size() / 4 + 1);
    for (;;) {
      // Single spaces between tokens are the common case; anything else that may start white
      // space or a comment takes the general path.
      while (texts_[pos_] == ' ') ++pos_; // the copy ends in a NUL, which stops the run
      // The copy still holds the source bytes from the position on, and its closing NUL starts
      // no blank.
      if (kMayStartBlank[static_cast<unsigned char>(texts_[pos_])])
        if (auto skipped = skip_blanks_and_comments(); !skipped) return std::unexpected(std::move(skipped.error()));
      // Filled in place: a token is never moved once made.
      Token& token = tokens.emplace_back();
      token.line = line_;
      token.column = column();
      token.offset = pos_;
      if (pos_ >= text_.size()) {
        token.kind = TokenKind::EndOfStatement;
        return tokens;
      }
      if (auto read = read_token(token); !read) return std::unexpected(std::move(read.error()));
    }
  }

private:
  unsigned char at(std::size_t i) const { return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0; }
  bool more(std::size_t n = 1) const { return pos_ + n <= text_.size(); }

  // Moves over one byte, keeping the line and the column (a continuation byte adds no column).
  void step() {
    unsigned char c = at(pos_);
    ++pos_;
    if (c == '\n') {
      ++line_;
      line_start_ = pos_;
    } else if ((c & 0xC0) == 0x80) {
      ++line_start_;
    }
  }
  void step(std::size_t n) {
    const std::size_t end = std::min(pos_ + n, text_.size());
    for (; pos_ < end; ++pos_) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '\n') {
        ++line_;
        line_start_ = pos_ + 1;
      } else if ((c & 0xC0) == 0x80) {
        ++line_start_;
      }
    }
  }

  // Of the position, 1-based, in characters.
  std::uint32_t column() const { return static_cast<std::uint32_t>(pos_ - line_start_ + 1); }

  SqlError error_here(std::string found, std::string expected) const {
    return SqlError::syntax(line_, column(), std::move(found), std::move(expected));
  }

  Parsed<void> skip_blanks_and_comments() {
    const std::size_t size = text_.size();
    while (pos_ < size) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == ' ' || c == '\t' || c == '\f' || c == '\r') {
        ++pos_;
      } else if (c == '\n') {
        ++line_;
        ++pos_;
        line_start_ = pos_;
      } else if (c == '-' && at(pos_ + 1) == '-') {
        const void* eol = std::memchr(text_.data() + pos_, '\n', size - pos_);
        step((eol ? static_cast<const char*>(eol) - text_.data() : size) - pos_);
      } else if (c == '/' && at(pos_ + 1) == '*') {
        std::size_t close = text_.find("*/", pos_ + 2);
        if (close == std::string_view::npos) {
          step(size - pos_);
          return std::unexpected(error_here("end of text", "*/"));
        }
        step(close + 2 - pos_);
      } else {
        break;
      }
    }
    return {};
  }

  std::string_view texts_view(std::size_t from, std::size_t n) const { return {texts_ + from, n}; }

  // The word at the position, upper-cased in one pass. Word characters are ASCII and never a
  // line feed, so the run moves only the position; the copy's closing NUL ends the last word.
  std::string_view scan_word() {
    const std::size_t start = pos_;
    std::size_t end = pos_;
    for (char u; (u = kWordUpper[static_cast<unsigned char>(texts_[end])]) != 0; ++end) texts_[end] = u;
    pos_ = end;
    return texts_view(start, end - start);
  }

  // From just after the opening delimiter to just after the closing one. The body is taken in
  // runs between delimiters; a doubled delimiter stands for one, so a body with one is moved
  // together where it starts.
  Parsed<std::string_view> scan_quoted(char delimiter) {
    const std::size_t start = pos_;
    std::size_t length = 0; // of the body so far, from `start`
    for (;;) {
      const void* found = std::memchr(text_.data() + pos_, delimiter, text_.size() - pos_);
      if (!found) {
        step(text_.size() - pos_);
        return std::unexpected(error_here("end of text", std::string("closing ") + delimiter));
      }
      const std::size_t close = static_cast<const char*>(found) - text_.data();
      const std::size_t run = close - pos_;
      if (start + length != pos_) std::memmove(texts_ + start + length, text_.data() + pos_, run);
      length += run;
      step(close + 1 - pos_);
      if (more() && at(pos_) == static_cast<unsigned char>(delimiter)) {
        texts_[start + length++] = delimiter;
        step();
        continue;
      }
      return texts_view(start, length);
    }
  }

  // The bytes of an X'..' or BX'..' body: white space removed, then pairs of hex digits.
  static Parsed<std::string> decode_hex(std::string_view body) {
    std::string digits;
    for (std::size_t pos = 0; pos < body.size();) {
      std::size_t start = pos;
      char32_t c = support::next_utf8_char(body, pos);
      if (!support::is_white_space(c)) digits.append(body.substr(start, pos - start));
    }
    bool ok = digits.size() % 2 == 0;
    for (char c : digits) ok = ok && hex_value(c) >= 0;
    if (!ok) return std::unexpected(SqlError::invalid_literal("X'" + digits + "'", std::string(kEvenDigits)));
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2)
      bytes += static_cast<char>(hex_value(digits[i]) * 16 + hex_value(digits[i + 1]));
    return bytes;
  }

  Parsed<void> quoted(Token& token, TokenKind kind, std::size_t prefix, char delimiter) {
    step(prefix + 1);
    token.kind = kind;
    auto body = scan_quoted(delimiter);
    if (!body) return std::unexpected(std::move(body.error()));
    if (kind == TokenKind::HexString || kind == TokenKind::BinaryString) {
      auto bytes = decode_hex(*body);
      if (!bytes) return std::unexpected(std::move(bytes.error()));
      // Two digits make one byte, so the bytes fit where the body is.
      char* at = const_cast<char*>(body->data());
      std::memcpy(at, bytes->data(), bytes->size());
      token.text = std::string_view(at, bytes->size());
      return {};
    }
    token.text = *body;
    return {};
  }

  // Digits, the point, the exponent and its sign are ASCII, so the run moves only the position.
  Parsed<void> number(Token& token) {
    const std::size_t start = pos_;
    std::size_t end = pos_;
    const std::size_t size = text_.size();
    auto digits = [&] {
      while (end < size && is_digit(static_cast<unsigned char>(text_[end]))) ++end;
    };
    digits();
    if (end < size && text_[end] == '.' && (end + 2 > size || !is_ascii_letter(at(end + 1)))) {
      ++end;
      digits();
    }
    if (end < size && (text_[end] == 'E' || text_[end] == 'e')) {
      ++end;
      if (end < size && (text_[end] == '+' || text_[end] == '-')) ++end;
      if (end >= size || !is_digit(static_cast<unsigned char>(text_[end]))) {
        pos_ = end;
        return std::unexpected(error_here(std::string(text_.substr(start, pos_ - start)), "exponent digits"));
      }
      digits();
    }
    pos_ = end;
    token.kind = TokenKind::Number;
    token.text = texts_view(start, end - start);
    return {};
  }

  Parsed<void> host_variable(Token& token) {
    step(); // the colon
    const std::string_view name = scan_word();
    if (name.empty()) {
      token.kind = TokenKind::Punct;
      token.text = ":";
      return {};
    }
    token.kind = TokenKind::HostVariable;
    token.text = name;
    if (more() && at(pos_) == ':') {
      step();
      const std::string_view indicator = scan_word();
      if (indicator.empty()) return std::unexpected(error_here(":", "an indicator variable name"));
      // The indicator's text lies just after the name's and its ":" in the token texts, where
      // Token::indicator finds it. Lines and columns are 32-bit as well, so a word longer than
      // that is outside what the tokeniser measures anyway.
      token.indicator_size = static_cast<std::uint32_t>(indicator.size());
    }
    return {};
  }

  Parsed<void> punctuation(Token& token) {
    token.kind = TokenKind::Punct;
    const char c = static_cast<char>(at(pos_));
    if (more(2)) {
      const char next = static_cast<char>(at(pos_ + 1));
      const char* two = nullptr;
      if (c == '<' && next == '>') two = "<>";
      else if (c == '!' && next == '=') two = "<>";
      else if (c == '<' && next == '=') two = "<=";
      else if (c == '>' && next == '=') two = ">=";
      else if (c == '|' && next == '|') two = "||";
      else if (c == '=' && next == '>') two = "=>";
      if (two) {
        token.text = two;
        pos_ += 2;
        return {};
      }
    }
    switch (c) {
    case '(': case ')': case '*': case '+': case ',': case '-': case '.': case '/': case ';': case '<': case '=':
    case '>': case '[': case ']':
      token.text = texts_view(pos_, 1);
      ++pos_;
      return {};
    default: break;
    }
    if (text_.substr(pos_).starts_with("\u00AC=")) {
      token.text = "<>";
      step(3);
      return {};
    }
    // The unexpected character itself; a byte that starts no well-formed character shows as U+FFFD.
    std::size_t length = support::utf8_sequence_length(text_.substr(pos_));
    std::string found = length ? std::string(text_.substr(pos_, length)) : std::string("\uFFFD");
    return std::unexpected(error_here(std::move(found), "a token"));
  }

  Parsed<void> read_token(Token& token) {
    unsigned char c = at(pos_);
    // Most tokens are words that begin with no letter of a quoted-constant prefix.
    if (kPlainWordStart[c]) {
      token.kind = TokenKind::Word;
      token.text = scan_word();
      return {};
    }
    // Then the single-character marks: what punctuation would make of them, without its tests.
    if (kSinglePunct[c]) {
      token.kind = TokenKind::Punct;
      token.text = texts_view(pos_, 1);
      ++pos_;
      return {};
    }
    unsigned char c1 = at(pos_ + 1), c2 = at(pos_ + 2);
    bool c1_present = more(2), c2_present = more(3);
    if ((c == 'N' || c == 'n' || c == 'G' || c == 'g') && c1_present && c1 == '\'')
      return quoted(token, TokenKind::StringLiteral, 1, '\'');
    if ((c == 'B' || c == 'b') && c1_present && (c1 == 'X' || c1 == 'x') && c2_present && c2 == '\'')
      return quoted(token, TokenKind::BinaryString, 2, '\'');
    if ((c == 'X' || c == 'x') && c1_present && c1 == '\'') return quoted(token, TokenKind::HexString, 1, '\'');
    if (c == '"') return quoted(token, TokenKind::DelimitedIdentifier, 0, '"');
    if (c == '\'') return quoted(token, TokenKind::StringLiteral, 0, '\'');
    if (is_digit(c) || (c == '.' && c1_present && is_digit(c1))) return number(token);
    if (is_ascii_letter(c) || c == '#' || c == '$' || c == '@' || c == '_') {
      token.kind = TokenKind::Word;
      token.text = scan_word();
      return {};
    }
    if (c == ':') return host_variable(token);
    if (c == '?') {
      token.kind = TokenKind::ParameterMarker;
      step();
      return {};
    }
    return punctuation(token);
  }

  std::string_view text_;
  char* texts_;
  std::size_t pos_ = 0;
  std::uint32_t line_ = 1;
  // Where the current line starts, moved on by one for each UTF-8 continuation byte met on it:
  // the column is the distance from here, so the runs of ASCII that make most tokens never
  // touch it.
  std::size_t line_start_ = 0;
};

} // namespace

Parsed<Parser> tokenize(std::string_view text, Naming naming) {
  auto texts = std::make_shared<std::string>(text);
  auto tokens = Lexer(text, texts->data()).run();
  if (!tokens) return std::unexpected(std::move(tokens.error()));
  return Parser(std::move(*tokens), std::string(text), naming, std::move(texts));
}

} // namespace sql
