/*
 * Finds out whether the cursor stands where a member name of a copy directive is being typed.
 * text_before_cursor cuts the document down to the cursor's line up to the cursor, and
 * member_context parses that piece into library, file and member prefix. The parse works on an
 * upper-cased copy, which is why its results are upper case, and it gives up with none at the
 * first thing that does not fit.
 */
#include "lsp-rpgle/member_context.hpp"

#include "lsp-common/line_index.hpp"
#include "msgcat/text_chars.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace lsprpgle {

namespace {

bool name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
         c == '@' || c == '$' || c == '*';
}

// Every character a name character: the ASCII ones, or a national character that a code page puts
// where others have #, @ or $.
bool all_name_chars(std::string_view text) {
  // Empty text passes, which member_context relies on for a library or file left out and for a
  // prefix not yet begun.
  for (std::size_t pos = 0; pos < text.size();) {
    if (name_char(text[pos])) ++pos;
    else if (std::size_t length = msgcat::national_name_char_length(text, pos)) pos += length;
    else return false;
  }
  return true;
}

bool has_white_space(std::string_view text) {
  std::size_t pos = 0;
  // next_utf8_char moves pos past the character it returns, so the loop advances without a step of
  // its own.
  while (pos < text.size())
    if (support::is_white_space(support::next_utf8_char(text, pos))) return true;
  return false;
}

} // namespace

std::string text_before_cursor(std::string_view text, lsp::Position position) {
  std::size_t start = 0;
  for (std::uint32_t line = 0; line < position.line; ++line) {
    std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) return {};
    start = feed + 1;
  }
  std::size_t end = text.find('\n', start);
  std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  // With CRLF line ends the carriage return is still on the line here and must not count as a
  // column.
  if (line.ends_with('\r')) line.remove_suffix(1);
  lsp::LineIndex index = lsp::build_line_index(std::string(line));
  std::uint64_t offset = index.position_to_offset(lsp::Position{0, position.character});
  return std::string(line.substr(0, offset));
}

std::optional<MemberContext> member_context(std::string_view before_cursor) {
  const std::string upper = support::ascii_upper(before_cursor);
  std::size_t copy = upper.rfind("/COPY"), include = upper.rfind("/INCLUDE");
  std::size_t end = 0;
  bool found = false;
  if (copy != std::string::npos) end = copy + 5, found = true;
  // The directive that ends last wins. In "/COPY A /INCLUDE B" the ends are 5 and 16, so the
  // operand is looked for after 16.
  if (include != std::string::npos && (!found || include + 8 > end)) end = include + 8, found = true;
  if (!found) return std::nullopt;

  std::string_view rest = std::string_view(upper).substr(end);
  if (rest.empty()) return std::nullopt;
  std::size_t first = 0;
  // The character right after the directive word must be white space: "/COPYX" is no directive.
  if (!support::is_white_space(support::next_utf8_char(rest, first))) return std::nullopt;
  std::string_view operand = support::trim_white_space_start(rest);
  // Blanks before the operand are already gone, so white space left here means the operand has
  // ended: "/COPY ABC " gives none, while "/COPY " goes on with an empty operand.
  if (has_white_space(operand) || operand.find_first_of("\"'.") != std::string_view::npos) return std::nullopt;

  std::string_view library, file, member = operand;
  // "MYLIB/QSRC,AB" splits into library MYLIB, file QSRC and member AB; "QSRC,AB" leaves the
  // library empty for the default below.
  if (std::size_t comma = operand.rfind(','); comma != std::string_view::npos) {
    std::string_view file_part = operand.substr(0, comma);
    member = operand.substr(comma + 1);
    file = file_part;
    if (std::size_t slash = file_part.find('/'); slash != std::string_view::npos) {
      library = file_part.substr(0, slash);
      file = file_part.substr(slash + 1);
    }
  } else if (operand.find('/') != std::string_view::npos) {
    // Without a comma the whole operand is a member name, and that cannot hold a slash.
    return std::nullopt;
  }
  if (!all_name_chars(library) || !all_name_chars(file) || !all_name_chars(member)) return std::nullopt;
  return MemberContext{library.empty() ? "*LIBL" : std::string(library), file.empty() ? "QRPGLESRC" : std::string(file),
                       std::string(member)};
}

} // namespace lsprpgle
