/*
 * Runs the reader and the parser over a document and ties their results to the physical lines of
 * the sources. The reader yields logical lines across all copied sources, and messages, directives
 * and SQL includes refer to those by number. map_lines turns each number into a source and a line
 * there, which the diagnostics, links and symbols then use. The source texts and the line map must
 * therefore be complete before any of these is built.
 */
#include "rpg/analysis/analyze.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>

#include "msgcat/substitute.hpp"
#include "msgcat/text_chars.hpp"
#include "rpg/messages/qrpglemsg.hpp"
#include "rpg/parse/driver.hpp"
#include "rpg/reader/reader.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

// Each part is preceded by its length, so different names cannot run together into one key: "AB",
// "C", "D" gives "2:AB1:C1:D", while "A", "BC", "D" gives "1:A2:BC1:D".
std::string names_key(std::string_view library, std::string_view file, std::string_view member) {
  std::string key;
  for (std::string_view part : {library, file, member}) {
    key += std::to_string(part.size());
    key += ':';
    key += part;
  }
  return key;
}

At place_of(const Source& source) {
  return source.is_stream_file() ? At::path(source.member) : At::member(source.library, source.file, source.member);
}

// Every source after the document: the fetched document it was made from (the first not yet
// taken with the same names), or its lines put back together.
std::vector<Document> documents(const Document& main, const ReaderOutput& read, IncludeContext& context) {
  std::unordered_map<std::string, std::deque<std::size_t>> fetched;
  for (std::size_t i = 0; i < context.fetched.size(); ++i) {
    const FetchedInclude& f = context.fetched[i];
    // Indexes are queued in fetch order, so a member copied twice gives its first document to its
    // first source and its second to the next.
    fetched[names_key(f.library, f.file, f.member)].push_back(i);
  }
  std::vector<Document> out{main};
  // Source 0 is the document itself, already in out. Each pass adds one entry, so the indexes of
  // out match those of read.sources.
  for (std::size_t k = 1; k < read.sources.size(); ++k) {
    const Source& source = read.sources[k];
    auto found = fetched.find(names_key(source.library, source.file, source.member));
    if (found != fetched.end() && !found->second.empty()) {
      // The document is moved out of the context, so its index must leave the queue and not be
      // used again.
      Document document = std::move(context.fetched[found->second.front()].document);
      found->second.pop_front();
      // An answer without a place is placed where the reader put it, so that its messages do
      // not land on the document's own lines.
      if (document.at.is_none()) document.at = place_of(source);
      out.push_back(std::move(document));
      continue;
    }
    Document document;
    for (const SourceLine& line : source.lines) {
      document.text += line.text;
      document.text += '\n';
    }
    document.at = place_of(source);
    out.push_back(std::move(document));
  }
  return out;
}

// The line of its source that each logical line is, by counting and checked by sequence number.
std::vector<LinePlace> map_lines(const ReaderOutput& read) {
  // One open source per copy depth; next is the index, from 0, of the line expected there.
  struct Level {
    std::uint32_t source;
    std::uint32_t next;
  };
  std::vector<Level> stack;
  // Per source, the first line with each sequence number; built when first needed.
  std::vector<std::optional<std::unordered_map<std::string_view, std::uint32_t>>> by_seq(read.sources.size());
  std::vector<LinePlace> map;
  map.reserve(read.lines.size());
  for (const LogicalLine& line : read.lines) {
    std::size_t depth = line.depth;
    // A return to a smaller depth drops the levels of the copies that have ended, while the level
    // returned to goes on from its own count.
    if (stack.size() > depth + 1) stack.resize(depth + 1);
    std::uint32_t c = 0;
    if (stack.size() == depth + 1 && stack[depth].source == line.source) {
      c = stack[depth].next;
      if (stack[depth].next < UINT32_MAX) ++stack[depth].next;
    } else {
      stack.resize(std::min(stack.size(), depth));
      stack.push_back(Level{line.source, 1});
    }
    const std::vector<SourceLine>& lines = read.sources[line.source].lines;
    // The count stands if the sequence number agrees. Otherwise the line is looked up by that
    // number, and the count is kept when the lookup fails too. A hit corrects this line only, not
    // the level's counter.
    if (!(c < lines.size() && lines[c].seq == line.seq) && !lines.empty()) {
      auto& index = by_seq[line.source];
      if (!index) {
        index.emplace();
        // Filled from the last line to the first, so that for a repeated sequence number the
        // earliest line is written last and stays.
        for (std::uint32_t i = lines.size(); i-- > 0;) (*index)[lines[i].seq] = i;
      }
      if (auto hit = index->find(line.seq); hit != index->end()) c = hit->second;
    }
    // Turns the index from 0 into a line from 1, without wrapping at the top value.
    map.push_back(LinePlace{line.source, c == UINT32_MAX ? c : c + 1});
  }
  return map;
}

bool message_before(const CompileMessage& a, const CompileMessage& b) {
  return std::tie(a.line, a.column, a.id, a.severity, a.args) < std::tie(b.line, b.column, b.id, b.severity, b.args);
}

// The member an embedded SQL line includes: the first run after "INCLUDE" without white space
// or ";".
std::string sql_member(std::string_view text) {
  // The name is cut from the upper-cased copy: "exec sql include custds;" gives "CUSTDS".
  std::string upper = support::ascii_upper(text);
  std::size_t at = upper.find("INCLUDE");
  if (at == std::string::npos) return {};
  std::string_view piece = std::string_view(upper).substr(at + 7);
  // The search ends before a second "INCLUDE" on the same line, so the name cannot come from
  // there.
  piece = piece.substr(0, piece.find("INCLUDE"));
  auto stops = [](char32_t c) { return c == U';' || msgcat::is_white_space(c); };
  std::size_t pos = 0, start = std::string_view::npos;
  while (pos < piece.size()) {
    std::size_t here = pos;
    char32_t c = support::next_utf8_char(piece, pos);
    if (stops(c)) {
      if (start != std::string_view::npos) return std::string(piece.substr(start, here - start));
    } else if (start == std::string_view::npos) {
      start = here;
    }
  }
  // A name that runs to the end of the piece has no stop character to end it in the loop.
  return start == std::string_view::npos ? std::string() : std::string(piece.substr(start));
}

} // namespace

AnalyzedProgram analyze(const Document& document, const AnalyzeOptions& options) {
  IncludeContext context{{}, options.fetch};
  Source main = source_from_document(document, "*LIBL", "QRPGLESRC", "MAIN");
  ReaderOutput read = read_source(std::move(main), options.defines, context, options.copy_nest ? options.copy_nest : 32);

  ParseOutput parsed = parse_program(read.lines);
  std::vector<CompileMessage> messages = std::move(parsed.messages);
  // Both lists number their messages by logical line, so they can be sorted together.
  messages.insert(messages.end(), read.messages.begin(), read.messages.end());
  std::stable_sort(messages.begin(), messages.end(), message_before);

  AnalyzedProgram out;
  out.program = std::move(parsed.program);
  // Takes the fetched documents out of the context, so it must follow read_source and run only
  // once.
  out.sources = documents(document, read, context);
  out.line_map = map_lines(read);
  // These lines view the texts in out.sources, which must not be changed or moved until the
  // symbols are collected.
  std::vector<std::vector<msgcat::TextLine>> source_lines;
  source_lines.reserve(out.sources.size());
  for (const Document& source : out.sources) source_lines.push_back(msgcat::split_lines(source.text));

  // The catalogue is read on its first use: an analysis without messages does not need it.
  const msgcat::MessageCatalog* catalog = messages.empty() ? nullptr : &qrpglemsg_catalog();
  // The catalogue pointer is null only when there are no messages, and then this loop does not
  // run.
  for (const CompileMessage& m : messages) {
    RpgDiagnostic d;
    d.id = m.id;
    d.severity = m.severity;
    if (const msgcat::CatalogEntry* entry = catalog->find(m.id)) {
      d.text = msgcat::substitute(entry->text, m.args);
      d.help = msgcat::substitute(entry->help, m.args);
    } else {
      // An id without an entry shows its values, joined by blanks, and has no help: "A" and "B"
      // give "A B".
      for (std::size_t i = 0; i < m.args.size(); ++i) d.text += (i ? " " : "") + m.args[i];
    }
    if (m.line >= 1 && m.line <= out.line_map.size()) {
      const LinePlace& place = out.line_map[m.line - 1];
      d.at = out.sources[place.source].at;
      d.line = place.line;
      d.column = m.column;
    } else {
      d.at = out.sources.front().at;
    }
    out.diagnostics.push_back(std::move(d));
  }

  const Source& first = read.sources.front();
  auto span_of = [&](const LinePlace& place) { return msgcat::line_span(source_lines[place.source], place.line); };
  for (const LogicalLine& line : read.lines) {
    if (line.kind != LineKind::Directive || line.directive->kind != DirectiveKind::Copy) continue;
    const Directive& d = *line.directive;
    IncludeLink link;
    link.directive = d.include ? "/INCLUDE" : "/COPY";
    // For this library value the member field holds a path, so it goes into the request's path and
    // the three names stay empty.
    if (d.library == "*STMF") {
      link.target = IncludeRequest{"", "", "", d.member};
    } else {
      link.target = IncludeRequest{d.library, d.file, d.member, std::nullopt};
      // In a stream file an operand without a comma may be a path as well, so the request carries
      // it as written beside the names.
      if (first.is_stream_file() && d.written.find(',') == std::string::npos) link.target.path = d.written;
    }
    link.included = line.included;
    const LinePlace& place = out.line_map[line.number - 1];
    link.source = place.source;
    link.span = span_of(place);
    out.includes.push_back(std::move(link));
  }
  for (const SqlIncludeEvent& event : read.sql_includes) {
    if (event.line < 1 || event.line > out.line_map.size()) continue;
    const LinePlace& place = out.line_map[event.line - 1];
    const std::vector<msgcat::TextLine>& lines = source_lines[place.source];
    // The event carries no name, so it is read again from the physical line; a place outside the
    // source gives an empty name.
    std::string member = place.line >= 1 && place.line <= lines.size() ? sql_member(lines[place.line - 1].text) : "";
    IncludeLink link;
    link.directive = "EXEC SQL INCLUDE";
    // Library and file are those of the document, even when the statement stands in a copied
    // source.
    link.target = IncludeRequest{first.library, first.file, std::move(member), std::nullopt};
    if (event.found) link.included = event.source;
    link.source = place.source;
    link.span = span_of(place);
    out.includes.push_back(std::move(link));
  }
  // The directives and the SQL includes were added as two groups; this merges them by position.
  std::stable_sort(out.includes.begin(), out.includes.end(), [](const IncludeLink& a, const IncludeLink& b) {
    return std::tie(a.source, a.span.start) < std::tie(b.source, b.span.start);
  });

  CollectedSymbols names = collect_symbols(out.program, SymbolPlaces{out.line_map, source_lines});
  out.symbols = std::move(names.symbols);
  out.refs = std::move(names.refs);
  return out;
}

} // namespace rpg
