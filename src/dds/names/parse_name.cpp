/*
 * Checks names from DDS source and turns them into ten-byte DdsName values. parse_name decodes the
 * UTF-8 text first, so that the length limits count characters and not bytes, then picks the
 * quoted or the plain rules by the first character. The qualified and unquoted entry points wrap
 * it and turn its NameError into text.
 */
#include "dds/names/parse_name.hpp"

#include "ccsid/ccsid.hpp"
#include "msgcat/text_chars.hpp"

namespace dds {

namespace {

bool is_upper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

char32_t to_upper(char32_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Can work on UTF-8 byte by byte, because no byte of a multi-byte character falls in a-z.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}

bool refused_in_quotes(char32_t c) {
  return c == '"' || c <= 0x1F || (c >= 0x7F && c <= 0x9F) || !ccsid::ccsid_byte_for(c);
}

// The encoded text padded to ten bytes; the callers have checked that it fits and encodes.
DdsName padded(std::string_view text) {
  DdsName name;
  auto bytes = ccsid::ccsid_encode(text);
  // Positions after the text keep the blanks that the DdsName constructor filled in.
  for (std::size_t i = 0; bytes && i < bytes->size() && i < name.bytes.size(); ++i) name.bytes[i] = (*bytes)[i];
  return name;
}

std::expected<DdsName, NameError> parse_quoted(std::string_view text, const std::u32string& chars) {
  // A lone quote is also the last character, so the size test must catch it before it passes for a
  // closing quote.
  if (chars.size() == 1 || chars.back() != U'"') return std::unexpected(NameUnclosed{std::string(text)});
  if (chars.size() == 2) return std::unexpected(NameEmpty{});
  // Eight characters and the two quotes fill the ten bytes exactly.
  if (chars.size() - 2 > 8) return std::unexpected(NameTooLong{std::string(text)});
  for (std::size_t i = 1; i + 1 < chars.size(); ++i)
    if (refused_in_quotes(chars[i])) return std::unexpected(NameBadChar{std::string(text), chars[i]});
  return padded(text);
}

std::expected<DdsName, NameError> parse_plain(std::string_view text, const std::u32string& chars) {
  if (chars.size() > 10) return std::unexpected(NameTooLong{std::string(text)});
  // The position matters for digits and the underscore: A1 passes, while 1A is refused at i = 0.
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = to_upper(chars[i]);
    // "#", "@", "$" and the characters national code pages put in their places.
    bool ok = is_upper(c) || msgcat::is_name_special(c) || (i > 0 && (is_digit(c) || c == '_'));
    // A refused c is never a letter a-z, as those pass once upper-cased, so it is still the
    // character the source wrote.
    if (!ok) return std::unexpected(NameBadChar{std::string(text), c});
  }
  return padded(upper_ascii(text));
}

} // namespace

std::expected<DdsName, NameError> parse_name(std::string_view text) {
  if (text.empty()) return std::unexpected(NameEmpty{});
  std::u32string chars = msgcat::decode_chars(text);
  if (chars.front() == U'"') return parse_quoted(text, chars);
  return parse_plain(text, chars);
}

std::expected<FileRef, std::string> parse_qualified_name(std::string_view text) {
  FileRef ref;
  std::string_view name_part = text;
  // Without a slash the library stays at its default, *LIBL. With a leading slash, as in /FILE,
  // the library part is empty and parse_name refuses it as an empty name.
  if (std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    std::string_view library = text.substr(0, slash);
    name_part = text.substr(slash + 1);
    if (!library.empty() && library.front() == '*') {
      std::string special = upper_ascii(library.substr(1));
      if (special == "LIBL") ref.library = LibraryList{};
      else if (special == "CURLIB") ref.library = CurrentLibrary{};
      else return std::unexpected(name_error_text(NameBadSpecial{std::string(library)}));
    } else {
      auto name = parse_name(library);
      if (!name) return std::unexpected(name_error_text(name.error()));
      ref.library = *name;
    }
  }
  auto file = parse_name(name_part);
  if (!file) return std::unexpected(name_error_text(file.error()));
  ref.file = *file;
  return ref;
}

std::expected<DdsName, std::string> parse_unquoted_name(std::string_view text) {
  // Tested before parsing, so an unclosed or overlong quoted name gets this text too.
  if (!text.empty() && text.front() == '"') return std::unexpected(std::string("quoted names are not allowed"));
  auto name = parse_name(text);
  if (!name) return std::unexpected(name_error_text(name.error()));
  return *name;
}

} // namespace dds
