/*
 * Cuts a keyword text into keywords with their parameters in one pass from left to right. Reader
 * holds the position; its read methods start on the opening apostrophe or parenthesis and, on
 * success, leave the position just past the closing one. After an error the message is pushed, the
 * keyword is dropped and reading resumes at the next blank, so that later keywords are still
 * found. Record numbers are looked up by the same position as the characters, so the two sequences
 * must run in parallel.
 */
#include "dds/lex/keyword_lexer.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
char32_t upper(char32_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Gives -1 for a character that is not a hexadecimal digit, which hex_bytes uses to refuse the
// whole literal.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of a hexadecimal literal's text: pairs of the digits 0-9, A-F and a-f only.
std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text) {
  // Two digits make a byte: 4A is 4 * 16 + 10 = 74. An empty text or an odd digit such as the F of
  // C1F has no byte to stand for.
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = hex_value(text[i]), low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// The reading position over one keyword text.
class Reader {
public:
  Reader(const KeywordText& text, Messages& messages) : text_(text), messages_(messages) {}

  bool at_end() const { return pos_ >= text_.chars.size(); }
  // Neither current nor record checks the position, so callers must rule out at_end first.
  char32_t current() const { return text_.chars[pos_]; }
  std::size_t record() const { return text_.records[pos_]; }

  void skip_blanks() {
    while (!at_end() && current() == U' ') ++pos_;
  }
  void skip_to_blank() {
    while (!at_end() && current() != U' ') ++pos_;
  }

  std::vector<DdsKeyword> keywords() {
    std::vector<DdsKeyword> out;
    for (;;) {
      skip_blanks();
      if (at_end()) return out;
      // Noted before the name is read, since the keyword may run on into later records.
      std::size_t first_record = record();
      if (current() == U'\'') {
        // A quoted string in keyword position becomes a keyword named by an apostrophe, with the
        // text as its one parameter.
        if (auto text = read_quoted_string("'")) out.push_back(DdsKeyword{"'", {KeywordParam::quoted(std::move(*text))}, first_record});
        else skip_to_blank();
        continue;
      }
      if (!is_ascii_letter(current())) {
        push_message(messages_, MessageId::DDS0201, record(), utf8_of(current()));
        skip_to_blank();
        continue;
      }
      DdsKeyword keyword{{}, {}, first_record};
      // The cast to char loses nothing, because the loop admits only ASCII letters and digits.
      for (; !at_end() && (is_ascii_letter(current()) || is_ascii_digit(current())); ++pos_)
        keyword.name += static_cast<char>(upper(current()));
      // The parenthesis must follow the name directly. In TEXT ('A') the blank ends TEXT without
      // parameters, and the parenthesis is then reported as a bad start of a keyword.
      if (!at_end() && current() == U'(') {
        auto params = read_parameter_list(keyword.name);
        if (!params) {
          skip_to_blank();
          continue;
        }
        keyword.params = std::move(*params);
      }
      // A keyword must end at a blank or at the end of the text: TEXT('A')B is reported at B and
      // dropped whole.
      if (!at_end() && current() != U' ') {
        push_message(messages_, MessageId::DDS0204, record(), utf8_of(current()), keyword.name);
        skip_to_blank();
        continue;
      }
      out.push_back(std::move(keyword));
    }
  }

private:
  // From the opening apostrophe past the closing one; a doubled apostrophe reads as one.
  std::optional<std::string> read_quoted_string(std::string_view keyword) {
    // An unclosed string is noticed only at the end of the text, so the record where it opened is
    // kept for the message.
    std::size_t open_record = record();
    ++pos_;
    std::string out;
    while (!at_end()) {
      char32_t c = current();
      // Stepping on first lets the test below see the character after an apostrophe: in 'IT''S'
      // the second of the pair is there, so one apostrophe is added and reading goes on.
      ++pos_;
      if (c != U'\'') {
        support::append_utf8(out, c);
      } else if (!at_end() && current() == U'\'') {
        out += '\'';
        ++pos_;
      } else {
        return out;
      }
    }
    push_message(messages_, MessageId::DDS0202, open_record, keyword);
    return std::nullopt;
  }

  // From "(" past its matching ")". Nested lists are kept on a stack of their own, not on the
  // call stack. A failure has been reported when none is returned.
  std::optional<std::vector<KeywordParam>> read_parameter_list(std::string_view keyword) {
    ++pos_;
    // The first entry is the keyword's own list, and each open nested list adds one. For (A (B C))
    // the inner parenthesis opens a second entry that takes B and C; its closing one wraps them as
    // a List and appends it after A.
    std::vector<std::vector<KeywordParam>> open(1);
    for (;;) {
      skip_blanks();
      if (at_end()) {
        // The position is past the last character here, so the record comes from the last entry
        // instead of record().
        push_message(messages_, MessageId::DDS0203, text_.records.back(), keyword);
        return std::nullopt;
      }
      char32_t c = current();
      if (c == U')') {
        ++pos_;
        // With one entry left, this parenthesis closes the keyword's own list and ends the
        // reading.
        if (open.size() == 1) return std::move(open.back());
        auto items = std::move(open.back());
        open.pop_back();
        open.back().push_back(KeywordParam::list(std::move(items)));
      } else if (c == U'\'') {
        auto text = read_quoted_string(keyword);
        if (!text) return std::nullopt;
        open.back().push_back(KeywordParam::quoted(std::move(*text)));
      } else if (c == U'(') {
        ++pos_;
        open.emplace_back();
      } else {
        std::string word;
        // The word gets at least one character, since the branches above have taken every
        // character that would end it. That is what moves the outer loop forward.
        for (; !at_end(); ++pos_) {
          char32_t w = current();
          if (w == U' ' || w == U'\'' || w == U'(' || w == U')') break;
          support::append_utf8(word, upper(w));
        }
        // The word is already upper-cased, so x'4a' is a hexadecimal literal too. The apostrophe
        // has to touch the X; after a blank, X is an ordinary word and the string a separate
        // parameter.
        if (word == "X" && !at_end() && current() == U'\'') {
          std::size_t open_record = record();
          auto text = read_quoted_string(keyword);
          if (!text) return std::nullopt;
          auto bytes = hex_bytes(*text);
          if (!bytes) {
            push_message(messages_, MessageId::DDS0211, open_record, *text);
            return std::nullopt;
          }
          open.back().push_back(KeywordParam::hex(std::move(*bytes)));
        } else {
          open.back().push_back(KeywordParam::word(std::move(word)));
        }
      }
    }
  }

  // Held by reference, so the text and the messages must outlive the Reader.
  const KeywordText& text_;
  Messages& messages_;
  std::size_t pos_ = 0;
};

} // namespace

std::vector<DdsKeyword> lex_keywords(const KeywordText& text, Messages& messages) {
  return Reader(text, messages).keywords();
}

} // namespace dds
