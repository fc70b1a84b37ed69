/*
 * Makes Source objects out of texts and gets included ones through the callback in an
 * IncludeContext. source_from_text cuts the text into numbered lines; the other two functions
 * settle the names and hand their text to it. Each successful fetch is also recorded in the
 * context, which the caller keeps.
 */
#include "rpg/reader/source.hpp"

#include <algorithm>
#include <cstring>


#include "msgcat/text_chars.hpp"
#include "msgcat/text_lines.hpp"

namespace rpg {

namespace {

// The sequence number of the line at `index`: (index + 1) * 100 in at least six digits, zero-padded.
// Written by hand because it runs once per source line.
std::string sequence_number(std::size_t index) {
  // Index 0 gives 000100. From index 9999 on the number has seven digits, 1000000, and is not cut.
  // The digits are written from the right end of the buffer.
  unsigned long long value = static_cast<unsigned long long>(index + 1) * 100;
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (end - p < 6) *--p = '0';
  return std::string(p, end);
}

// "/a/b" gives "/a"; a path without a slash, or with its only slash in front, gives an empty
// string.
std::string directory_of(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

} // namespace

Source source_from_text(std::string library, std::string file, std::string member, std::string_view whole) {
  // The text is copied to shared storage, and the lines must view that copy rather than whole, so
  // they survive a move or copy of the Source.
  Source source{std::move(library), std::move(file), std::move(member), {}, 37, std::make_shared<const std::string>(whole)};
  std::string_view text = *source.text;
  source.lines.reserve(msgcat::line_feeds(text) + 1);
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // "\r\n" ends the line like a line feed; a carriage return elsewhere is text.
    if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    std::size_t index = source.lines.size();
    // Constructed in its place: a SourceLine holds two strings.
    source.lines.emplace_back(sequence_number(index), "000000", msgcat::trim_end(line));
  }
  return source;
}

Source source_from_document(const Document& document, std::string_view library, std::string_view file,
                            std::string_view member) {
  // A place in the document wins over the names passed in, which serve only when it has none.
  if (const At::Member* m = document.at.if_member()) return source_from_text(m->library, m->file, m->member, document.text);
  if (const At::Path* p = document.at.if_path()) return source_from_text("*STMF", directory_of(p->path), p->path, document.text);
  return source_from_text(std::string(library), std::string(file), std::string(member), document.text);
}

std::optional<Source> fetch_include(IncludeContext& context, std::string_view library, std::string_view file,
                                    std::string_view member) {
  if (!context.fetch) return std::nullopt;
  bool stream = library == "*STMF";
  IncludeRequest request = stream ? IncludeRequest{"", std::string(file), "", std::string(member)}
                                  : IncludeRequest{std::string(library), std::string(file), std::string(member), std::nullopt};
  std::optional<Document> fetched = context.fetch(request);
  if (!fetched) return std::nullopt;
  // A stream file keeps the names that were asked for, whereas a member takes those of the
  // document's place.
  Source source = stream ? source_from_text("*STMF", std::string(file), std::string(member), fetched->text)
                         : source_from_document(*fetched, library, file, member);
  // The document can be moved away here because the source views its own copy of the text.
  context.fetched.push_back(FetchedInclude{source.library, source.file, source.member, std::move(*fetched)});
  return source;
}

} // namespace rpg
