/*
 * Joins the keyword columns of a group into segments, lexes them as one stream and parses the
 * result into keywords. The segments view the lines' text and carry their line and start column.
 */
#include "rpg/fixed/keyword_area.hpp"

#include <algorithm>

#include "msgcat/text_chars.hpp"
#include "rpg/lex/lexer.hpp"
#include "rpg/parse/keywords.hpp"
#include "rpg/specs/columns.hpp"

namespace rpg {

std::vector<Keyword> collect_keywords(ParseState& state, SpecLines lines, std::uint16_t start_column) {
  std::vector<SourceSegment> segments;
  segments.reserve(lines.size());
  for (const LogicalLine* line : lines)
    segments.push_back(SourceSegment{msgcat::trim_end(column_range(line->text, start_column, 80)), line->number,
                                     start_column});
  // An empty group must leave here, since the code below takes the last segment and line.
  if (segments.empty()) {
    const Lexed none = lex(segments, state.messages);
    return parse_keywords(none.tokens(), 0, 0, state.messages);
  }
  SourceSegment& last = segments.back();
  auto opening = std::count(last.text.begin(), last.text.end(), '(');
  auto closing = std::count(last.text.begin(), last.text.end(), ')');
  if (opening > closing && !msgcat::trim(column_range(lines.back()->text, 81, 100)).empty()) {
    std::size_t paren = last.text.rfind('(');
    // With "INZ DIM(10" the last "(" is at offset 7 and the blank before it at 3, so "INZ " is
    // kept. Without such a blank nothing of that line is kept.
    std::size_t blank = last.text.rfind(' ', paren);
    last.text = last.text.substr(0, blank == std::string_view::npos ? 0 : blank + 1);
    state.report("RNF0609", lines.back()->number, 80, 20);
  }
  // Held by a shared pointer and passed along with the span, because a view into a local token
  // list would dangle once this function returns.
  auto tokens = std::make_shared<const Lexed>(lex(segments, state.messages));
  return parse_keywords(tokens->tokens(), tokens, lines.back()->number, 80, state.messages);
}

} // namespace rpg
