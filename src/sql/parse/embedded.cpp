// Ordinary SQL statements inside SQL PL bodies. The statement-level grammar reads one complete
// statement from a token list of its own, so the statement's extent is found in the body's
// tokens, its text is cut out (without a query's INTO clause, which that grammar does not know)
// and tokenised again, and the errors of that second parse are moved back to the body's lines
// and columns.
#include <algorithm>
#include <initializer_list>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"
#include "support/white_space.hpp"

namespace sql {

namespace {

// Where one embedded statement lies among the body's tokens.
struct Extent {
  std::size_t first = 0; // its first token
  std::size_t end = 0;   // the token that ends it, not part of it
  // The INTO clause cut out of a query: the word INTO and the token that ends its target list.
  std::optional<std::size_t> into;
  std::size_t list_end = 0;
};

bool is_terminator(const Token& t, std::string_view terminator) {
  return (t.kind == TokenKind::Punct || t.kind == TokenKind::Word) && t.text == terminator;
}

// The end of the statement at depth 0.
bool ends_statement(const Token& t, std::string_view terminator) {
  return t.is_punct(";") || t.is_punct(")") || is_terminator(t, terminator);
}

// The end of an INTO target list; parentheses are not counted there.
bool ends_target_list(const Token& t, std::string_view terminator) {
  constexpr std::array<std::string_view, 4> kClauses{"FROM", "WHERE", "GROUP", "ORDER"};
  if (t.kind == TokenKind::EndOfStatement || t.is_punct(";")) return true;
  if (t.kind == TokenKind::Punct && t.text == terminator) return true;
  return std::any_of(kClauses.begin(), kClauses.end(), [&](std::string_view w) { return t.is_word(w); });
}

Extent find_extent(const Parser& p, std::string_view terminator) {
  const std::size_t last = p.tokens.size() - 1; // the EndOfStatement
  std::size_t i = std::min(p.position, last);
  Extent extent{i, i, std::nullopt, 0};
  const Token& first = p.tokens[i];
  const bool query = first.is_word("WITH") || first.is_word("SELECT") || first.is_word("VALUES");
  std::size_t depth = 0;
  while (i < last) {
    const Token& t = p.tokens[i];
    if (depth == 0 && ends_statement(t, terminator)) break;
    if (t.is_punct("(")) {
      ++depth;
    } else if (t.is_punct(")")) {
      --depth;
    } else if (depth == 0 && query && !extent.into && t.is_word("INTO")) {
      extent.into = i;
      std::size_t j = i + 1;
      while (!ends_target_list(p.tokens[j], terminator)) ++j;
      extent.list_end = j;
      i = j; // the walk goes on from the token that ended the list
      continue;
    }
    ++i;
  }
  extent.end = i;
  return extent;
}

// A point of a re-tokenised text and the point of the body it stands for.
struct Anchor {
  std::uint32_t text_line, text_column, body_line, body_column;
};

std::uint32_t shifted(std::uint32_t value, std::uint32_t from, std::uint32_t to) {
  std::uint64_t moved = static_cast<std::uint64_t>(to) + (value > from ? value - from : 0);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(moved, std::numeric_limits<std::uint32_t>::max()));
}

// Moves a positioned error by the last anchor at or before it; other errors stay as they are.
void move_to_body(SqlError& error, std::initializer_list<Anchor> anchors) {
  if (!error.has_position()) return;
  const Anchor* chosen = nullptr;
  for (const Anchor& a : anchors)
    if (a.text_line < error.line || (a.text_line == error.line && a.text_column <= error.column)) chosen = &a;
  if (chosen == nullptr) chosen = anchors.begin();
  if (error.line == chosen->text_line) error.column = shifted(error.column, chosen->text_column, chosen->body_column);
  error.line = shifted(error.line, chosen->text_line, chosen->body_line);
}

Anchor start_of(const Token& body_token) { return {1, 1, body_token.line, body_token.column}; }

// The targets of a cut-out INTO clause, read from a token list of their own.
Parsed<std::vector<Name>> read_into_targets(const Parser& p, const Extent& extent) {
  const std::size_t first = *extent.into + 1;
  auto parser = tokenize(source_text_between(p, first, extent.list_end), p.naming);
  if (!parser) return std::unexpected(std::move(parser.error()));
  parser->depth = p.depth;
  auto targets = parse_target_list(*parser);
  if (targets && !at_end_of_statement(*parser)) targets = std::unexpected(parser->expected("end of statement"));
  if (!targets) move_to_body(targets.error(), {start_of(p.tokens[first])});
  return targets;
}

std::string joined(std::string_view before, std::string_view separator, std::string_view after) {
  std::string text(support::trim_white_space_end(before));
  text += separator;
  text += support::trim_white_space_start(after);
  return std::string(support::trim_white_space(text));
}

// The statement's text, tokenised: with an INTO clause, the text before INTO and the text after
// its target list joined by one blank. Where the text before INTO ends in a "--" comment, a blank
// would hide the rest of the statement in that comment, so a line feed joins them instead.
Parsed<std::pair<std::string, Parser>> tokenise_statement(const Parser& p, const Extent& extent) {
  if (!extent.into) {
    std::string text(support::trim_white_space(source_text_between(p, extent.first, extent.end)));
    auto parser = tokenize(text, p.naming);
    if (!parser) return std::unexpected(std::move(parser.error()));
    return std::pair{std::move(text), std::move(*parser)};
  }
  const std::string before = source_text_between(p, extent.first, *extent.into);
  const std::string after = source_text_between(p, extent.list_end, extent.end);
  const std::size_t kept = (*extent.into - extent.first) + (extent.end - extent.list_end);
  std::string text = joined(before, " ", after);
  auto parser = tokenize(text, p.naming);
  if (parser && parser->tokens.size() != kept + 1) {
    text = joined(before, "\n", after);
    parser = tokenize(text, p.naming);
  }
  if (!parser) return std::unexpected(std::move(parser.error()));
  return std::pair{std::move(text), std::move(*parser)};
}

Parsed<EmbeddedStatement> read_embedded(Parser& p, std::string_view terminator) {
  const Extent extent = find_extent(p, terminator);
  std::vector<Name> into;
  if (extent.into) {
    auto targets = read_into_targets(p, extent);
    if (!targets) return std::unexpected(std::move(targets.error()));
    into = std::move(*targets);
  }
  auto tokenised = tokenise_statement(p, extent);
  if (!tokenised) return std::unexpected(std::move(tokenised.error()));
  auto& [text, nested] = *tokenised;
  // Markers go on numbering from the body's count, which the statement does not advance; the
  // nesting and the copy budget go on from the body's, so that neither restarts at each level.
  nested.next_marker = p.next_marker;
  nested.depth = p.depth;
  nested.budget = p.budget;
  auto statement = parse_statement(nested);
  p.budget = nested.budget;
  if (statement) {
    accept_punct(nested, ';');
    if (!at_end_of_statement(nested)) statement = std::unexpected(nested.expected("end of statement"));
  }
  if (!statement) {
    const Anchor start = start_of(p.tokens[extent.first]);
    const std::size_t before_cut = extent.into ? *extent.into - extent.first : 0;
    if (extent.into && extent.list_end < extent.end) {
      // The part after the cut: its first token in the parsed text stands for the token that
      // ended the INTO list in the body.
      const Token& resumed = nested.tokens[std::min(before_cut, nested.tokens.size() - 1)];
      const Token& body = p.tokens[extent.list_end];
      move_to_body(statement.error(), {start, Anchor{resumed.line, resumed.column, body.line, body.column}});
    } else {
      move_to_body(statement.error(), {start});
    }
    return std::unexpected(std::move(statement.error()));
  }
  p.position = extent.end;
  return EmbeddedStatement{Box<Statement>(std::move(*statement)), std::move(text), std::move(into)};
}

} // namespace

Parsed<EmbeddedStatement> parse_embedded_statement(Parser& p, std::string_view terminator) {
  return guarded(p, [&] { return read_embedded(p, terminator); });
}

Parsed<Name> parse_target(Parser& p) {
  auto first = expect_name(p);
  if (!first || !accept_punct(p, '.')) return first;
  auto second = expect_name(p);
  if (!second) return second;
  return Name{first->text + "." + second->text, false};
}

Parsed<std::vector<Name>> parse_target_list(Parser& p) {
  std::vector<Name> targets;
  do {
    auto target = parse_target(p);
    if (!target) return std::unexpected(std::move(target.error()));
    targets.push_back(std::move(*target));
  } while (accept_punct(p, ','));
  return targets;
}

} // namespace sql
