/*
 * Cuts a text into lines and converts between character columns and byte offsets, so that words
 * can be found and given as spans. The free functions decode a line anew on each call. TokenPlacer
 * keeps the last line's characters and offsets, and takes a path over bytes when the line is
 * ASCII, where a column is a byte. TextCursor repeats find_word down a range of lines and moves
 * past each hit. All of them borrow the lines, which in turn view the document's text.
 */
#include "msgcat/text_lines.hpp"

#include <algorithm>
#include <cstring>

#include "msgcat/text_chars.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace msgcat {

namespace {

std::uint64_t end_of_last(const std::vector<TextLine>& lines) {
  return lines.empty() ? 0 : lines.back().start + lines.back().text.size();
}

const TextLine* line_at(const std::vector<TextLine>& lines, std::uint32_t line) {
  if (line == 0 || line > lines.size()) return nullptr;
  return &lines[line - 1];
}

// Summed in 64 bits, so that a column near the 32-bit limit stays at UINT32_MAX instead of
// wrapping round to a small one.
std::uint32_t saturating_add(std::uint32_t a, std::size_t b) {
  std::uint64_t sum = static_cast<std::uint64_t>(a) + b;
  return sum > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(sum);
}

char32_t fold(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The caller must make sure that the word is not empty and that pos + word.size() lies within the
// line: neither is checked here.
bool word_match_at(const std::u32string& line, const std::u32string& word, std::size_t pos) {
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold(line[pos + i]) != fold(word[i])) return false;
  // The edge rule applies only where the word itself has a name character at that edge. "AB" does
  // not match in "XAB", but "(AB" does match in "X(AB", since "(" cannot be glued to a name.
  if (pos > 0 && is_name_char(word.front()) && is_name_char(line[pos - 1])) return false;
  std::size_t after = pos + word.size();
  if (after < line.size() && is_name_char(word.back()) && is_name_char(line[after])) return false;
  return true;
}

// is_name_char for an ASCII byte.
bool ascii_name_char(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
         c == '@' || c == '$';
}

// word_match_at over bytes, for an ASCII line and an ASCII word.
bool ascii_match_at(std::string_view line, std::string_view word, std::size_t pos) {
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold(static_cast<unsigned char>(line[pos + i])) != fold(static_cast<unsigned char>(word[i]))) return false;
  auto name = [](char c) { return ascii_name_char(static_cast<unsigned char>(c)); };
  if (pos > 0 && name(word.front()) && name(line[pos - 1])) return false;
  std::size_t after = pos + word.size();
  if (after < line.size() && name(word.back()) && name(line[after])) return false;
  return true;
}

// The first position in [from, before) where word stands on the line. The places of the word's
// first letter in either case are found with memchr; only those are compared.
std::optional<std::uint32_t> ascii_find(std::string_view line, std::size_t from, std::size_t before, std::string_view word) {
  if (word.empty() || word.size() > line.size()) return std::nullopt;
  // The + 1 admits a word that ends exactly at the line's end: a 3-byte word on a 10-byte line can
  // start at 0 to 7, so last is at most 8.
  const std::size_t last = std::min(before, line.size() - word.size() + 1); // positions [from, last)
  // Most names stand right where they are looked for.
  if (from < last && ascii_match_at(line, word, from)) return static_cast<std::uint32_t>(from + 1);
  const char lower = static_cast<char>(fold(static_cast<unsigned char>(word.front())));
  // A first character that is no letter has one form only; upper then equals lower and the second
  // search is left out.
  const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - ('a' - 'A')) : lower;
  // Returns last for "no more hits". The check of at comes first because last - at is unsigned and
  // would wrap.
  auto next = [&](char c, std::size_t at) -> std::size_t {
    if (at >= last) return last;
    const void* hit = std::memchr(line.data() + at, c, last - at);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - line.data()) : last;
  };
  // Each of the two holds the nearest untried place of its letter case, so the smaller one is the
  // next candidate from left to right.
  std::size_t at_lower = next(lower, from), at_upper = upper == lower ? last : next(upper, from);
  while (true) {
    std::size_t pos = std::min(at_lower, at_upper);
    if (pos >= last) return std::nullopt;
    if (ascii_match_at(line, word, pos)) return static_cast<std::uint32_t>(pos + 1);
    // Only the one just tried moves on; the other still points at a place that has not been
    // compared.
    if (pos == at_lower) at_lower = next(lower, pos + 1);
    else at_upper = next(upper, pos + 1);
  }
}

// Counts by the same decoder that decode_chars uses, so that lengths and columns agree on
// ill-formed bytes too.
std::size_t char_count(std::string_view text) {
  std::size_t n = 0, pos = 0;
  while (pos < text.size()) {
    support::next_utf8_char(text, pos);
    ++n;
  }
  return n;
}

} // namespace

// The line feeds of a text, found with memchr: lines are short, and a byte-by-byte count costs
// several instructions a byte.
std::size_t line_feeds(std::string_view text) {
  std::size_t count = 0;
  for (const char* p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
    ++count;
  return count;
}

std::vector<TextLine> split_lines(std::string_view text) {
  std::vector<TextLine> lines;
  // One more than the line feeds, for a last line that has none.
  lines.reserve(line_feeds(text) + 1);
  std::uint64_t start = 0;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::size_t piece = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view body = text.substr(0, piece);
    if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    // Also takes a carriage return that ends the text without a line feed. Only one goes:
    // "a\r\r\n" keeps its first "\r".
    if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
    lines.push_back(TextLine{start, body});
    // Advances by the piece with its line end, not by the body, so that start stays an offset into
    // the whole document: "a\r\nb" gives lines at 0 and 3.
    start += piece;
    text.remove_prefix(piece);
  }
  return lines;
}

std::uint64_t offset_at(const std::vector<TextLine>& lines, std::uint32_t line, std::uint32_t column) {
  const TextLine* l = line_at(lines, line);
  if (!l) return end_of_last(lines);
  std::string_view text = l->text;
  std::size_t pos = 0;
  // Takes column - 1 steps, one character each, and stops at the line's end. On a line that begins
  // with a two-byte character, column 2 is start + 2.
  for (std::uint32_t walked = 1; walked < column && pos < text.size(); ++walked)
    support::next_utf8_char(text, pos);
  return l->start + pos;
}

Span line_span(const std::vector<TextLine>& lines, std::uint32_t line) {
  const TextLine* l = line_at(lines, line);
  if (!l) {
    std::uint64_t at = offset_at(lines, line, 1);
    return Span{at, at, line, 1, line, 1};
  }
  // The end column is exclusive: a line of two characters runs from column 1 to 3, an empty one
  // from 1 to 1.
  return Span{l->start, l->start + l->text.size(), line, 1, line, saturating_add(1, char_count(l->text))};
}

std::optional<std::uint32_t> find_word(const std::vector<TextLine>& lines, std::uint32_t line,
                                       std::uint32_t from_column, std::string_view word) {
  const TextLine* l = line_at(lines, line);
  if (!l || word.empty()) return std::nullopt;
  std::u32string chars = decode_chars(l->text);
  std::u32string w = decode_chars(word);
  if (w.size() > chars.size()) return std::nullopt;
  // From here on pos is an index from 0 into the decoded characters; the result is turned back
  // into a column from 1.
  std::size_t first = from_column == 0 ? 0 : from_column - 1;
  for (std::size_t pos = first; pos + w.size() <= chars.size(); ++pos)
    if (word_match_at(chars, w, pos)) return static_cast<std::uint32_t>(pos + 1);
  return std::nullopt;
}

Span token_span(const std::vector<TextLine>& lines, std::uint32_t line, std::uint32_t column,
                std::string_view word) {
  std::size_t n = char_count(word);
  // The second search starts over at column 1, so it can return a hit to the left of column; one
  // at or after column has been preferred already.
  std::uint32_t c = find_word(lines, line, column, word)
                        .or_else([&] { return find_word(lines, line, 1, word); })
                        .value_or(column == 0 ? 1 : column);
  std::uint32_t end_column = saturating_add(c, n);
  // offset_at clamps both offsets to the line, but the columns are kept as computed. A
  // three-letter word not found at column 9 of a five-character line gives columns 9 to 12 and an
  // empty byte range at the line's end.
  return Span{offset_at(lines, line, c), offset_at(lines, line, end_column), line, c, line, end_column};
}

// Works on chars_, so token_span must have decoded the line first. from is an index from 0.
std::optional<std::uint32_t> TokenPlacer::find(std::size_t from, const std::u32string& word) const {
  if (word.empty() || word.size() > chars_.size()) return std::nullopt;
  // Most positions differ in their first character; only those that match it are compared fully.
  const char32_t first = fold(word.front());
  for (std::size_t pos = from; pos + word.size() <= chars_.size(); ++pos)
    if (fold(chars_[pos]) == first && word_match_at(chars_, word, pos)) return static_cast<std::uint32_t>(pos + 1);
  return std::nullopt;
}

Span TokenPlacer::token_span(std::uint32_t line, std::uint32_t column, std::string_view word) {
  const TextLine* l = line_at(*lines_, line);
  if (!l) return msgcat::token_span(*lines_, line, column, word);
  // The cache is keyed by the line number alone, so the lines must not change while the placer is
  // in use.
  if (line_ != line) {
    line_ = line;
    std::string_view text = l->text;
    ascii_ = support::is_ascii(text);
    if (!ascii_) {
      // A line has at most one character per byte: both lists are sized for that, filled, then cut.
      chars_.resize(text.size());
      at_.resize(text.size() + 1);
      std::size_t count = 0;
      for (std::size_t pos = 0; pos < text.size(); ++count) {
        // Recorded before the decoder moves pos. With the line at offset 10 and characters of 1, 2
        // and 1 bytes, at_ becomes 10, 11, 13, 14.
        at_[count] = l->start + pos;
        unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
          chars_[count] = byte;
          ++pos;
        } else {
          chars_[count] = support::next_utf8_char(text, pos);
        }
      }
      // The entry for the end lets an end column just past the last character be looked up like
      // any other.
      at_[count] = l->start + text.size();
      chars_.resize(count);
      at_.resize(count + 1);
    }
  }
  if (ascii_) return ascii_span(*l, line, column, word);
  std::u32string w = decode_chars(word);
  std::size_t n = char_count(word);
  std::uint32_t c = find(column == 0 ? 0 : column - 1, w).or_else([&] { return find(0, w); }).value_or(column == 0 ? 1 : column);
  std::uint32_t end_column = saturating_add(c, n);
  // A column past the end takes the last entry of at_, as offset_at would clamp it.
  auto offset = [&](std::uint32_t col) { return at_[std::min<std::size_t>(col == 0 ? 0 : col - 1, chars_.size())]; };
  return Span{offset(c), offset(end_column), line, c, line, end_column};
}

Span TokenPlacer::ascii_span(const TextLine& text, std::uint32_t line, std::uint32_t column, std::string_view word) const {
  std::string_view chars = text.text;
  std::uint32_t c = column == 0 ? 1 : column;
  // A word with a character outside ASCII matches nowhere on an ASCII line.
  bool ascii_word = support::is_ascii(word);
  if (ascii_word) {
    // Searched from the column, then before it: the positions after it were searched already.
    std::size_t from = column == 0 ? 0 : column - 1;
    // The second search limits where a match may start, not where it ends, so a word that begins
    // before the column and reaches over it is still found.
    if (auto found = ascii_find(chars, from, chars.size(), word).or_else([&] { return ascii_find(chars, 0, from, word); }))
      c = *found;
  }
  std::uint32_t end_column = saturating_add(c, ascii_word ? word.size() : char_count(word));
  auto offset = [&](std::uint32_t col) { return text.start + std::min<std::size_t>(col == 0 ? 0 : col - 1, chars.size()); };
  return Span{offset(c), offset(end_column), line, c, line, end_column};
}

std::optional<Span> TextCursor::find_next(std::string_view word) {
  if (!lines) return std::nullopt;
  // last_line may lie past the document; the lines that exist set the limit.
  std::uint32_t last = static_cast<std::uint32_t>(std::min<std::uint64_t>(last_line, lines->size()));
  // Counted in 64 bits, so that the loop also ends when last is UINT32_MAX.
  for (std::uint64_t l = line; l <= last; ++l) {
    auto at = static_cast<std::uint32_t>(l);
    // The member line keeps its old value until a hit, so only the line where the search began
    // uses the saved column.
    auto c = find_word(*lines, at, at == line ? column : 1, word);
    if (!c) continue;
    std::uint32_t end_column = saturating_add(*c, char_count(word));
    // Moved only after a hit, which leaves the cursor unchanged on failure. The end column is
    // exclusive, so the next search begins right behind the word.
    line = at;
    column = end_column;
    return Span{offset_at(*lines, at, *c), offset_at(*lines, at, end_column), at, *c, at, end_column};
  }
  return std::nullopt;
}

} // namespace msgcat
