/*
 * Recognises directive lines and hands back their arguments as plain values, keeping no state
 * between calls. classify_directive trims the text, cuts the directive word from an upper-cased
 * copy and compares it with the known words in turn; only the text of titles, copy arguments and
 * unrecognised directives is taken from the original spelling. Text that does not fit yields an
 * empty optional or a default instead of a message.
 */
#include "rpg/reader/directive.hpp"

#include <vector>

#include "msgcat/text_chars.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The words of a text, separated by white space.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  // After trimming, the text starts with a character that is not white space, so each pass removes
  // at least one. The views point into the caller's text, which must outlive them.
  for (text = msgcat::trim(text); !text.empty(); text = msgcat::trim_start(text)) {
    std::string_view word = first_word(text);
    out.push_back(word);
    text.remove_prefix(word.size());
  }
  return out;
}

// A missing count, one with a character other than a digit, or one too large gives 1: "+3" is 3,
// while "+" and "3x" are 1.
std::uint32_t space_lines(std::string_view argument) {
  std::string_view word = first_word(argument);
  if (word.starts_with('+')) word.remove_prefix(1);
  if (word.empty()) return 1;
  std::uint64_t value = 0;
  for (char c : word) {
    if (!ascii_digit(c)) return 1;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so the 64-bit value is stopped long before it could wrap.
    if (value > UINT32_MAX) return 1;
  }
  return static_cast<std::uint32_t>(value);
}

// "mylib/src,mem" gives library MYLIB, file SRC and member MEM, and "mem" alone gives *LIBL,
// QRPGLESRC and MEM. An argument that opens with an apostrophe is a path and keeps its case.
Directive copy_directive(std::string_view argument, bool include) {
  Directive d;
  d.kind = DirectiveKind::Copy;
  d.include = include;
  std::string_view name = first_word(argument);
  if (name.starts_with('\'')) {
    std::string_view path = name.substr(1);
    while (path.ends_with('\'')) path.remove_suffix(1);
    d.library = "*STMF";
    d.member = std::string(path);
    d.written = d.member;
    return d;
  }
  std::string_view written = name;
  while (written.ends_with('\'')) written.remove_suffix(1);
  d.written = std::string(written);
  std::string upper = support::ascii_upper(name);
  std::string_view rest = upper;
  std::size_t comma = rest.find(',');
  d.member = std::string(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
  std::string_view qualifier = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
  // A "/" separates library from file only in front of the comma; without a comma the whole word
  // is the member.
  std::size_t slash = qualifier.find('/');
  if (slash != std::string_view::npos) {
    d.library = std::string(qualifier.substr(0, slash));
    d.file = std::string(qualifier.substr(slash + 1));
  } else {
    d.library = "*LIBL";
    d.file = qualifier.empty() ? "QRPGLESRC" : std::string(qualifier);
  }
  return d;
}

Directive of(DirectiveKind kind) {
  Directive d;
  d.kind = kind;
  return d;
}

} // namespace

std::string_view first_word(std::string_view text) {
  text = msgcat::trim_start(text);
  std::size_t end = 0;
  while (end < text.size()) {
    // Text is read by whole UTF-8 characters, and end moves on only once a character proves not to
    // be white space, so the word neither includes the separator nor splits a character.
    std::size_t next = end;
    if (msgcat::is_white_space(support::next_utf8_char(text, next))) break;
    end = next;
  }
  return text.substr(0, end);
}

std::optional<Condition> parse_condition(std::string_view text) {
  text = msgcat::trim(text);
  Condition cond;
  if (text.starts_with("NOT") && text.size() > 3) {
    std::string_view after = text.substr(3);
    // NOT counts only before a blank or a D, so "NOT DEFINED(X)" and "NOTDEFINED(X)" are both
    // negated, while "NOTE" keeps its letters and fails the DEFINED test.
    if (after.starts_with('D') || msgcat::trim_start(after).size() != after.size()) {
      cond.negated = true;
      text = msgcat::trim_start(after);
    }
  }
  if (!text.starts_with("DEFINED")) return std::nullopt;
  text = msgcat::trim_start(text.substr(7));
  if (!text.starts_with('(')) return std::nullopt;
  std::size_t close = text.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  // The name runs to the first ")", and text after that is ignored. In "(ABC)" close is 4, so
  // three characters are taken from offset 1.
  cond.name = std::string(msgcat::trim(text.substr(1, close - 1)));
  return cond;
}

std::optional<Directive> classify_directive(std::string_view text) {
  std::string_view written = msgcat::trim(text);
  if (!written.starts_with('/')) return std::nullopt;
  std::string upper = support::ascii_upper(written);
  // The directive word ends at the first space only (a tab belongs to the word).
  std::size_t space = upper.find(' ');
  std::string_view word = std::string_view(upper).substr(0, space);
  std::string_view argument =
      space == std::string::npos ? std::string_view() : msgcat::trim(std::string_view(upper).substr(space));
  // ASCII upper-casing keeps the length, so an offset found in the upper-cased copy also fits the
  // original text.
  std::string_view argument_written =
      space == std::string::npos ? std::string_view() : msgcat::trim(written.substr(space));

  using K = DirectiveKind;
  if (word == "/IF" || word == "/ELSEIF") {
    Directive d = of(word == "/IF" ? K::If : K::ElseIf);
    d.cond = parse_condition(argument);
    return d;
  }
  if (word == "/ELSE") return of(K::Else);
  if (word == "/ENDIF") return of(K::EndIf);
  if (word == "/DEFINE" || word == "/UNDEFINE") {
    Directive d = of(word == "/DEFINE" ? K::Define : K::Undefine);
    d.name = std::string(first_word(argument));
    return d;
  }
  if (word == "/EOF") return of(K::Eof);
  if (word == "/FREE") return of(K::Free);
  if (word == "/END-FREE") return of(K::EndFree);
  if (word == "/TITLE") {
    Directive d = of(K::Title);
    d.text = std::string(argument_written);
    return d;
  }
  if (word == "/SPACE") {
    Directive d = of(K::Space);
    d.lines = space_lines(argument);
    return d;
  }
  if (word == "/EJECT") return of(K::Eject);
  if (word == "/SET" || word == "/RESTORE") {
    Directive d = of(word == "/SET" ? K::Set : K::Restore);
    d.text = std::string(argument);
    return d;
  }
  if (word == "/COPY" || word == "/INCLUDE") return copy_directive(argument_written, word == "/INCLUDE");
  // Only words not matched above get here. "/FOO-1 bar" becomes Unrecognized, while a lone "/",
  // "/abc;" and "/foo(1)" are taken as free-form text.
  if (word.size() < 2 || !ascii_letter(word[1]) || written.find(';') != std::string_view::npos) return std::nullopt;
  for (char c : word.substr(1))
    if (!ascii_letter(c) && !ascii_digit(c) && c != '-') return std::nullopt;
  Directive d = of(K::Unrecognized);
  d.text = std::string(written);
  return d;
}

bool is_free_marker(std::string_view line) {
  return line.size() >= 6 && support::ascii_iequals(line.substr(0, 6), "**FREE") && msgcat::trim(line.substr(6)).empty();
}

std::optional<std::string> sql_include_name(std::string_view text) {
  // Most lines do not start with EXEC: a first character after ASCII blanks that is ASCII and no
  // E passes the line over before any trimming.
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || (text[first] >= 0x09 && text[first] <= 0x0D))) ++first;
  if (first == text.size()) return std::nullopt;
  // Setting bit 0x20 folds "E" to "e". A byte of 0x80 or above goes on, because it may begin a
  // white-space character that trim removes.
  if (static_cast<unsigned char>(text[first]) < 0x80 && (text[first] | 0x20) != 'e') return std::nullopt;
  while (text.ends_with(';')) text.remove_suffix(1);
  std::string_view trimmed = msgcat::trim(text);
  // Most lines are no EXEC statement at all: they are passed over without copying.
  if (trimmed.size() < 4 || !support::ascii_iequals(trimmed.substr(0, 4), "EXEC")) return std::nullopt;
  // The parts are views into this copy, so it must live until the name is copied out. Exactly four
  // words are accepted; a fifth after the name refuses the statement.
  std::string upper = support::ascii_upper(trimmed);
  std::vector<std::string_view> parts = words(upper);
  if (parts.size() != 4 || parts[0] != "EXEC" || parts[1] != "SQL" || parts[2] != "INCLUDE") return std::nullopt;
  return std::string(parts[3]);
}

} // namespace rpg
