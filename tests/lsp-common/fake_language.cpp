/*
 * Runs a small line-by-line script in place of a real language front end. An analysis is first
 * recorded and reported to the callback, then the document becomes source 0 and its lines are
 * carried out in order. Resolved includes are walked recursively at the point where they occur.
 * All levels append to one shared result, whose entries refer to sources and symbols by index, so
 * the order of appending matters. Lines that match no instruction are skipped, but still count for
 * line numbers and offsets.
 */
#include "fake_language.hpp"

#include <cstdlib>

#include "lsp-common/include_cache.hpp"

namespace lsptest {

namespace {

// Returns views into the text, which must outlive them. There is one more line than there are
// newlines: "a\n" gives "a" and "", and an empty text gives one empty line, so front() on the
// result is valid.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    std::size_t cut = text.find('\n');
    lines.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return lines;
}

// "LIB/FILE(MBR)"
lsp::IncludeRequest member_request(std::string_view s) {
  lsp::IncludeRequest r;
  // Expects all three separators in this order and does not check for them. For "L/F(M)" they are
  // at 1, 3 and 5, which gives "L", "F" and "M".
  std::size_t slash = s.find('/'), open = s.find('('), close = s.find(')');
  r.library = std::string(s.substr(0, slash));
  r.file = std::string(s.substr(slash + 1, open - slash - 1));
  r.member = std::string(s.substr(open + 1, close - open - 1));
  return r;
}

} // namespace

namespace {

// The document is depth 0, so includes are resolved at depths 0 to 3. One at depth 4 is reported
// as not found without asking the resolver, which also ends a text that includes itself.
constexpr int kMaxIncludeDepth = 4;

// Offsets count from the start of the source, columns from one, and both ends are exclusive. The
// name in "symbol A" on the first line has at 7 and length 1: offsets 7 to 8, columns 8 to 9.
lsp::Span name_span(std::uint64_t line_start, std::uint32_t line_number, std::size_t at,
                    std::size_t length) {
  return lsp::Span{line_start + at, line_start + at + length, line_number, static_cast<std::uint32_t>(at + 1), line_number,
                   static_cast<std::uint32_t>(at + length + 1)};
}

// The instructions of one source (index `source`, at `at`), appended to the result.
void analyze_source(std::string_view text, const lsp::At& at, std::uint32_t source, lsp::IncludeResolver& resolver,
                    lsp::FrontEndResult& result, int depth) {
  auto lines = lines_of(text);
  std::uint64_t line_start = 0;
  // The added one is the newline that lines_of cut off; without it the offsets would drift by one
  // per line.
  for (std::size_t n = 0; n < lines.size(); line_start += lines[n].size() + 1, ++n) {
    std::string_view line = lines[n];
    auto line_number = static_cast<std::uint32_t>(n + 1);
    std::optional<lsp::IncludeRequest> request;
    // The space in the prefix keeps "include-path" lines from matching here.
    if (line.starts_with("include ")) request = member_request(line.substr(8));
    if (line.starts_with("include-path ")) request = lsp::IncludeRequest{"", "", "", std::string(line.substr(13))};
    if (request) {
      lsp::IncludeStatement statement;
      statement.directive = "include";
      statement.request = *request;
      statement.source = source;
      statement.span.start_line = statement.span.end_line = line_number;
      lsp::AnalysisMessage message;
      message.at = source == 0 ? lsp::At() : at;
      message.line = line_number;
      std::optional<lsp::ResolvedInclude> found;
      if (depth < kMaxIncludeDepth) found = resolver.resolve(*request);
      if (found) {
        // Taken before the source is appended, so it is the index that source will get.
        auto included = static_cast<std::uint32_t>(result.sources.size());
        statement.included = included;
        std::string first_line(lines_of(found->text).front());
        message.id = "FAKE001";
        message.text = "included " + found->uri + ": " + first_line;
        result.sources.push_back(lsp::Source{found->text, found->at, found->uri});
        result.includes.push_back(std::move(statement));
        result.messages.push_back(std::move(message));
        // Walks the local copy of the text, not the one in result.sources: nested includes can
        // make that vector reallocate, which could invalidate views into its strings. The
        // statement and message are already appended, so they come before those of the included
        // text.
        analyze_source(found->text, found->at, included, resolver, result, depth + 1);
      } else {
        message.id = "FAKE002";
        message.text = "not found " + (request->path ? *request->path : request->library + "/" + request->file + "(" + request->member + ")");
        result.includes.push_back(std::move(statement));
        result.messages.push_back(std::move(message));
      }
    } else if (line.starts_with("message ")) {
      std::string_view rest = line.substr(8);
      std::size_t space = rest.find(' ');
      lsp::AnalysisMessage message;
      message.at = source == 0 ? lsp::At() : at;
      message.line = line_number;
      // A severity that is not a number reads as 0. Without a space, as in "message 30", the whole
      // rest is the severity and the text is empty.
      message.severity = static_cast<std::uint8_t>(std::atoi(std::string(rest.substr(0, space)).c_str()));
      message.id = "FAKE100";
      message.text = space == std::string_view::npos ? std::string() : std::string(rest.substr(space + 1));
      result.messages.push_back(std::move(message));
    } else if (line.starts_with("symbol ")) {
      std::string_view name = line.substr(7);
      result.symbols.push_back(lsp::Symbol{std::string(name), "fake " + std::string(name), std::nullopt, source,
                                           name_span(line_start, line_number, 7, name.size()), lsp::NameKind::Variable});
    } else if (line.starts_with("use ")) {
      std::string_view name = line.substr(4);
      lsp::Reference reference{std::nullopt, std::string(name), source, name_span(line_start, line_number, 4, name.size()),
                               lsp::NameKind::Variable};
      // The symbols are those of all sources walked so far, so a name declared in an earlier
      // include is found. One declared further down is not, and the target stays empty.
      for (std::size_t i = 0; i < result.symbols.size(); ++i)
        if (result.symbols[i].name == name) {
          reference.target = static_cast<std::uint32_t>(i);
          break;
        }
      result.references.push_back(std::move(reference));
    }
  }
}

} // namespace

lsp::FrontEndResult FakeLanguage::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const {
  FakeAnalysis record{std::string(input.text), input.identity, clock ? std::optional(clock->now()) : std::nullopt};
  analyses.push_back(record);
  if (on_analyze) on_analyze(record);

  lsp::FrontEndResult result;
  result.sources.push_back(lsp::Source{std::string(input.text), input.identity.at, std::nullopt});
  analyze_source(input.text, input.identity.at, 0, resolver, result, 0);
  return result;
}

std::vector<std::string> FakeLanguage::analysed_texts() const {
  std::vector<std::string> texts;
  for (const auto& a : analyses) texts.push_back(a.text);
  return texts;
}

} // namespace lsptest
