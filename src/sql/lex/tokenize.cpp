#include "sql/lex/tokenize.hpp"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "msgcat/text_chars.hpp"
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
// A word character upper-cased, or 0 for any other byte (NUL included, so the text's closing
// NUL ends a word).
constexpr auto kWordUpper = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c)
    if (kWordChars[c]) table[c] = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
  return table;
}();

// What a byte between tokens begins, for the one dispatch of the main loop.
enum class Start : std::uint8_t {
  Other,       // no token: "¬=" or an error
  Blank,       // tab, form feed, carriage return (a space is tested before the dispatch)
  LineFeed,
  Dash,        // "--" comment or "-"
  Slash,       // "/*" comment or "/"
  Word,        // a word character that is no digit and no letter of N'..', G'..', X'..', BX'..'
  Prefix,      // N, G, X, B in either case: a quoted constant or a word
  Digit,
  Dot,         // a number or "."
  Punct,       // a mark that never begins a two-character mark, a comment or a number
  Pair,        // a mark that may begin a two-character one: < > = ! |
  Quote,       // '
  DoubleQuote, // "
  Colon,       // a host variable or ":"
  Question,    // the parameter marker
  Nul,         // the end of the text, or a NUL inside it
};
constexpr auto kStart = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (kWordChars[c]) table[c] = Start::Word;
    if (c >= '0' && c <= '9') table[c] = Start::Digit;
  }
  for (unsigned char c : {'N', 'n', 'G', 'g', 'X', 'x', 'B', 'b'}) table[c] = Start::Prefix;
  for (unsigned char c : {'\t', '\f', '\r'}) table[c] = Start::Blank;
  table['\n'] = Start::LineFeed;
  table['-'] = Start::Dash;
  table['/'] = Start::Slash;
  table['.'] = Start::Dot;
  for (unsigned char c : {'(', ')', ',', ';', '*', '+', '[', ']'}) table[c] = Start::Punct;
  for (unsigned char c : {'<', '>', '=', '!', '|'}) table[c] = Start::Pair;
  table['\''] = Start::Quote;
  table['"'] = Start::DoubleQuote;
  table[':'] = Start::Colon;
  table['?'] = Start::Question;
  table[0] = Start::Nul;
  return table;
}();

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The end of the ASCII run of word characters that starts at `from`, each of them upper-cased
// into `texts` at the same offset. Word characters are ASCII and never a line feed, so the run
// moves only the position; the closing NUL of the source ends the last word.
inline std::size_t upper_word(const char* source, char* texts, std::size_t from) {
  std::size_t end = from;
  for (char u; (u = kWordUpper[static_cast<unsigned char>(source[end])]) != 0; ++end) texts[end] = u;
  return end;
}

// The rest of a word whose ASCII run stopped at `end` on a byte of 0x80 or more: the national
// name characters in it (what national code pages put where "#", "@" and "$" are), copied as
// written, and the runs between them. Each of those characters has one continuation byte, so
// the line start moves on by their number.
struct WordRest {
  std::size_t end;
  std::size_t national;
};
WordRest national_rest(const char* source, std::size_t size, char* texts, std::size_t end) {
  std::size_t national = 0;
  while (msgcat::national_name_char_length(std::string_view(source, size), end) != 0) {
    texts[end] = source[end];
    texts[end + 1] = source[end + 1];
    ++national;
    end = upper_word(source, texts, end + 2);
  }
  return {end, national};
}

constexpr std::string_view kEvenDigits = "an even number of hexadecimal digits is needed";

// The tokeniser reads `source`, a copy of the text that ends in a NUL, and writes what differs
// from it into `texts`, a buffer of the same size with the same offsets: a word upper-cased, a
// quoted body without its doubled delimiters, a hex body's bytes, each never longer than the
// source it comes from. Any other token's text is a view into the source itself.
//
// The main loop keeps the position, the line and where the line starts in locals, so that they
// stay in registers; the rare tokens and the errors are read by the members below, which take
// that state from the members and leave it there.
class Lexer {
public:
  Lexer(const char* source, std::size_t size, char* texts) : source_(source), size_(size), texts_(texts) {}

  Parsed<std::vector<Token>> run() {
    std::vector<Token> tokens;
    tokens.reserve(size_ / 4 + 1);
    const char* const s = source_;
    char* const out = texts_;
    std::size_t pos = 0;
    std::uint32_t line = 1;
    // Where the current line starts, moved on by one for each UTF-8 continuation byte met on it:
    // the column is the distance from here, so the runs of ASCII that make most tokens never
    // touch it.
    std::size_t line_start = 0;
    auto save = [&] {
      pos_ = pos;
      line_ = line;
      line_start_ = line_start;
    };
    auto load = [&] {
      pos = pos_;
      line = line_;
      line_start = line_start_;
    };
    for (;;) {
      unsigned char c = static_cast<unsigned char>(s[pos]);
      // Single spaces between tokens are the common case.
      while (c == ' ') c = static_cast<unsigned char>(s[++pos]);
      const std::size_t start = pos;
      TokenKind kind;
      std::string_view text;
      switch (kStart[c]) {
      case Start::Blank: ++pos; continue;
      case Start::LineFeed:
        ++line;
        line_start = ++pos;
        continue;
      case Start::Dash:
        if (s[pos + 1] == '-') {
          save();
          skip_line_comment();
          load();
          continue;
        }
        kind = TokenKind::Punct;
        text = {s + pos++, 1};
        break;
      case Start::Slash:
        if (s[pos + 1] == '*') {
          save();
          if (auto skipped = skip_block_comment(); !skipped) return std::unexpected(std::move(skipped.error()));
          load();
          continue;
        }
        kind = TokenKind::Punct;
        text = {s + pos++, 1};
        break;
      case Start::Word:
      word: {
        const std::size_t end = upper_word(s, out, pos);
        kind = TokenKind::Word;
        text = {out + pos, end - pos};
        pos = end;
        break;
      }
      case Start::Prefix: {
        // N'..', G'..' and X'..' have a one-letter prefix, BX'..' a two-letter one; B'..' is no
        // constant but the word B and a string.
        const char c1 = s[pos + 1];
        const bool b = c == 'B' || c == 'b';
        std::size_t prefix;
        TokenKind quoted_kind;
        if (c1 == '\'' && !b) {
          prefix = 1;
          quoted_kind = (c == 'X' || c == 'x') ? TokenKind::HexString : TokenKind::StringLiteral;
        } else if (b && (c1 == 'X' || c1 == 'x') && s[pos + 2] == '\'') {
          prefix = 2;
          quoted_kind = TokenKind::BinaryString;
        } else {
          goto word;
        }
        save();
        if (auto read = quoted(tokens, quoted_kind, prefix, '\''); !read) return std::unexpected(std::move(read.error()));
        load();
        continue;
      }
      case Start::Quote:
      case Start::DoubleQuote:
        save();
        if (auto read = quoted(tokens, c == '"' ? TokenKind::DelimitedIdentifier : TokenKind::StringLiteral, 0, static_cast<char>(c));
            !read)
          return std::unexpected(std::move(read.error()));
        load();
        continue;
      case Start::Dot:
        if (!is_digit(static_cast<unsigned char>(s[pos + 1]))) {
          kind = TokenKind::Punct;
          text = {s + pos++, 1};
          break;
        }
        [[fallthrough]];
      case Start::Digit: {
        // Digits, the point, the exponent and its sign are ASCII, so the run moves only the
        // position. A point followed by a letter is no part of the number.
        std::size_t end = pos;
        while (is_digit(static_cast<unsigned char>(s[end]))) ++end;
        if (s[end] == '.' && !is_ascii_letter(static_cast<unsigned char>(s[end + 1]))) {
          ++end;
          while (is_digit(static_cast<unsigned char>(s[end]))) ++end;
        }
        if (s[end] == 'E' || s[end] == 'e') {
          ++end;
          if (s[end] == '+' || s[end] == '-') ++end;
          if (!is_digit(static_cast<unsigned char>(s[end]))) {
            pos = end;
            save();
            return std::unexpected(error_here(std::string(s + start, end - start), "exponent digits"));
          }
          while (is_digit(static_cast<unsigned char>(s[end]))) ++end;
        }
        kind = TokenKind::Number;
        text = {s + pos, end - pos};
        pos = end;
        break;
      }
      case Start::Punct:
        kind = TokenKind::Punct;
        text = {s + pos++, 1};
        break;
      case Start::Pair: {
        const char next = s[pos + 1];
        const char* two = nullptr;
        if (c == '<' && next == '>') two = "<>";
        else if (c == '!' && next == '=') two = "<>";
        else if (c == '<' && next == '=') two = "<=";
        else if (c == '>' && next == '=') two = ">=";
        else if (c == '|' && next == '|') two = "||";
        else if (c == '=' && next == '>') two = "=>";
        kind = TokenKind::Punct;
        if (two) {
          text = {two, 2};
          pos += 2;
        } else if (c == '<' || c == '>' || c == '=') {
          text = {s + pos++, 1};
        } else {
          save();
          return std::unexpected(unexpected_character());
        }
        break;
      }
      case Start::Colon:
        save();
        if (auto read = host_variable(tokens); !read) return std::unexpected(std::move(read.error()));
        load();
        continue;
      case Start::Question:
        kind = TokenKind::ParameterMarker;
        ++pos;
        break;
      case Start::Nul:
        save();
        if (pos >= size_) {
          push_here(tokens, TokenKind::EndOfStatement, {}, 0);
          return tokens;
        }
        return std::unexpected(unexpected_character());
      case Start::Other:
        save();
        if (c >= 0x80 && msgcat::national_name_char_length(std::string_view(s, size_), pos) != 0) {
          national_word(tokens);
          load();
          continue;
        }
        if (c == 0xC2 && static_cast<unsigned char>(s[pos + 1]) == 0xAC && s[pos + 2] == '=') {
          push_here(tokens, TokenKind::Punct, "<>", 3);
          load();
          continue;
        }
        return std::unexpected(unexpected_character());
      default: __builtin_unreachable(); // every byte has its start above
      }
      tokens.push_back(Token{.kind = kind,
                             .line = line,
                             .column = static_cast<std::uint32_t>(start - line_start + 1),
                             .offset = start,
                             .text = text});
    }
  }

private:
  // Moves over n bytes, keeping the line and the column (a continuation byte adds no column).
  void step(std::size_t n) {
    const std::size_t end = std::min(pos_ + n, size_);
    for (; pos_ < end; ++pos_) {
      const unsigned char c = static_cast<unsigned char>(source_[pos_]);
      if (c == '\n') {
        ++line_;
        line_start_ = pos_ + 1;
      } else if ((c & 0xC0) == 0x80) {
        ++line_start_;
      }
    }
  }

  // A token at the position, then a move over its n bytes.
  void push_here(std::vector<Token>& tokens, TokenKind kind, std::string_view text, std::size_t n) {
    tokens.push_back(Token{.kind = kind, .line = line_, .column = column(), .offset = pos_, .text = text});
    step(n);
  }

  // Of the position, 1-based, in characters.
  std::uint32_t column() const { return static_cast<std::uint32_t>(pos_ - line_start_ + 1); }

  SqlError error_here(std::string found, std::string expected) const {
    return SqlError::syntax(line_, column(), std::move(found), std::move(expected));
  }

  // The unexpected character itself; a byte that starts no well-formed character shows as U+FFFD.
  SqlError unexpected_character() const {
    const std::string_view rest(source_ + pos_, size_ - pos_);
    std::size_t length = support::utf8_sequence_length(rest);
    std::string found = length ? std::string(rest.substr(0, length)) : std::string("\uFFFD");
    return error_here(std::move(found), "a token");
  }

  // From "--" to the line end, which it leaves for the main loop.
  void skip_line_comment() {
    const void* eol = std::memchr(source_ + pos_, '\n', size_ - pos_);
    step((eol ? static_cast<const char*>(eol) - source_ : size_) - pos_);
  }

  // From "/*" to just after the first "*/".
  Parsed<void> skip_block_comment() {
    const std::string_view text(source_, size_);
    std::size_t close = text.find("*/", pos_ + 2);
    if (close == std::string_view::npos) {
      step(size_ - pos_);
      return std::unexpected(error_here("end of text", "*/"));
    }
    step(close + 2 - pos_);
    return {};
  }

  // A national name character at the position (what national code pages put where "#", "@" and
  // "$" are): it goes on with the word just read when that word ends here, as a "#" would, and
  // otherwise begins a word. Read apart from the ASCII words, which never reach here, so that
  // their loop stays as it is.
  [[gnu::noinline]] void national_word(std::vector<Token>& tokens) {
    const WordRest rest = national_rest(source_, size_, texts_, pos_);
    Token* word = tokens.empty() ? nullptr : &tokens.back();
    if (!word || word->kind != TokenKind::Word || word->offset + word->text.size() != pos_) {
      word = &tokens.emplace_back();
      word->kind = TokenKind::Word;
      word->line = line_;
      word->column = column();
      word->offset = pos_;
    }
    word->text = std::string_view(texts_ + word->offset, rest.end - word->offset);
    pos_ = rest.end;
    line_start_ += rest.national;
  }

  // The word at the position, upper-cased into the texts.
  std::string_view scan_word() {
    const std::size_t start = pos_;
    pos_ = upper_word(source_, texts_, start);
    if (static_cast<unsigned char>(source_[pos_]) >= 0x80) {
      const WordRest rest = national_rest(source_, size_, texts_, pos_);
      pos_ = rest.end;
      line_start_ += rest.national;
    }
    return {texts_ + start, pos_ - start};
  }

  // From just after the opening delimiter to just after the closing one. The body is taken in
  // runs between delimiters; a doubled delimiter stands for one, so a body with one is put
  // together in the texts, where it starts. A body without one is a view of the source.
  Parsed<std::string_view> scan_quoted(char delimiter) {
    const std::size_t start = pos_;
    std::size_t length = 0; // of the body so far, from `start`
    bool joined = false;    // whether the body is put together in the texts
    for (;;) {
      const void* found = std::memchr(source_ + pos_, delimiter, size_ - pos_);
      if (!found) {
        step(size_ - pos_);
        return std::unexpected(error_here("end of text", std::string("closing ") + delimiter));
      }
      const std::size_t close = static_cast<const char*>(found) - source_;
      const std::size_t run = close - pos_;
      if (joined) std::memcpy(texts_ + start + length, source_ + pos_, run);
      length += run;
      step(close + 1 - pos_);
      if (pos_ < size_ && source_[pos_] == delimiter) {
        if (!joined) {
          std::memcpy(texts_ + start, source_ + start, length);
          joined = true;
        }
        texts_[start + length++] = delimiter;
        step(1);
        continue;
      }
      return std::string_view(joined ? texts_ + start : source_ + start, length);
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

  // The token's fields are kept apart and stored into its place in the list: a token built on
  // the stack field by field and then copied whole would be read back before its narrow stores
  // are done.
  Parsed<void> quoted(std::vector<Token>& tokens, TokenKind kind, std::size_t prefix, char delimiter) {
    const std::uint32_t line = line_, column = this->column();
    const std::size_t offset = pos_;
    step(prefix + 1);
    const std::size_t start = pos_;
    auto body = scan_quoted(delimiter);
    if (!body) return std::unexpected(std::move(body.error()));
    std::string_view text = *body;
    if (kind == TokenKind::HexString || kind == TokenKind::BinaryString) {
      auto bytes = decode_hex(*body);
      if (!bytes) return std::unexpected(std::move(bytes.error()));
      // Two digits make one byte, so the bytes fit where the body starts.
      std::memcpy(texts_ + start, bytes->data(), bytes->size());
      text = std::string_view(texts_ + start, bytes->size());
    }
    Token& token = tokens.emplace_back();
    token.kind = kind;
    token.line = line;
    token.column = column;
    token.offset = offset;
    token.text = text;
    return {};
  }

  Parsed<void> host_variable(std::vector<Token>& tokens) {
    Token token{.line = line_, .column = column(), .offset = pos_};
    ++pos_; // the colon
    const std::string_view name = scan_word();
    if (name.empty()) {
      token.kind = TokenKind::Punct;
      token.text = ":";
      tokens.push_back(token);
      return {};
    }
    token.kind = TokenKind::HostVariable;
    token.text = name;
    if (source_[pos_] == ':') {
      ++pos_;
      const std::string_view indicator = scan_word();
      if (indicator.empty()) return std::unexpected(error_here(":", "an indicator variable name"));
      // The indicator's text lies just after the name's and its ":" in the token texts, where
      // Token::indicator finds it. Lines and columns are 32-bit as well, so a word longer than
      // that is outside what the tokeniser measures anyway.
      token.indicator_size = static_cast<std::uint32_t>(indicator.size());
    }
    tokens.push_back(token);
    return {};
  }

  const char* source_;
  std::size_t size_;
  char* texts_;
  // The state of the main loop while a member reads.
  std::size_t pos_ = 0;
  std::uint32_t line_ = 1;
  std::size_t line_start_ = 0;
};

} // namespace

Parsed<Parser> tokenize(std::string_view text, Naming naming) {
  // One block holds the source with its closing NUL, then the texts.
  const std::size_t size = text.size();
  std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(2 * size + 1);
  char* source = block.get();
  std::memcpy(source, text.data(), size);
  source[size] = '\0';
  auto tokens = Lexer(source, size, source + size + 1).run();
  if (!tokens) return std::unexpected(std::move(tokens.error()));
  return Parser(std::move(*tokens), std::string_view(source, size), naming, std::move(block));
}

} // namespace sql
