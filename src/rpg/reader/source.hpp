// The sources the reader reads: a source's lines with their sequence numbers, the document an
// editor holds, and the include context through which copy members are fetched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/records.hpp"

namespace rpg {

using lsp::At;
using lsp::IncludeRequest;

struct SourceLine {
  std::string seq;  // six digits: 000100, 000200, ...
  std::string date; // "000000"
  std::string_view text; // without trailing blanks; a view of the source's text
  bool operator==(const SourceLine&) const = default;
};

// One source read. A stream file has library "*STMF", the directory part of its path (text before
// the last "/") as file, and the whole path as member.
struct Source {
  std::string library, file, member;
  std::vector<SourceLine> lines;
  std::uint16_t ccsid = 37;
  // The text the lines view, shared by the copies of the source.
  std::shared_ptr<const std::string> text;
  bool is_stream_file() const { return library == "*STMF"; }
  // Sources compare by their names, lines and CCSID, not by where the text is kept.
  bool operator==(const Source& o) const {
    return library == o.library && file == o.file && member == o.member && lines == o.lines && ccsid == o.ccsid;
  }
};

// A text with its place: the analysed document, or what the fetch callback returns. `uri` is the
// URI under which the editor supplied a fetched text; the front end only passes it on.
struct Document {
  std::string text;
  At at;
  std::optional<std::string> uri;
  bool operator==(const Document&) const = default;
};

// One successful fetch: the names of the source made from it and the document as fetched.
struct FetchedInclude {
  std::string library, file, member;
  Document document;
};

using FetchCallback = std::function<std::optional<Document>(const IncludeRequest&)>;

// Lent to the reader for one call: without a callback no include is available.
struct IncludeContext {
  std::vector<FetchedInclude> fetched;
  FetchCallback fetch;
};

// "\r\n" becomes a line feed, the text is cut at line feeds (a final one starts no further line;
// the empty text has none), each line loses its trailing blanks and gets its sequence number.
Source source_from_text(std::string library, std::string file, std::string member, std::string_view text);

// The source of a document: its names from its place (a member's names; "*STMF", the directory
// and the path for a path; the defaults without a place), its lines from its text.
Source source_from_document(const Document& document, std::string_view library, std::string_view file,
                            std::string_view member);

// Asks the callback for a member (library, file, member), or for a stream file when the library
// is "*STMF" (file: the base directory; member: the path), and records a successful fetch.
std::optional<Source> fetch_include(IncludeContext& context, std::string_view library, std::string_view file,
                                    std::string_view member);

} // namespace rpg
