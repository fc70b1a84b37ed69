#include "sql/analysis/analysis.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "msgcat/text_lines.hpp"
#include "sql/analysis/compound_end.hpp"
#include "sql/analysis/name_scan.hpp"
#include "sql/analysis/token_span.hpp"
#include "sql/error/diagnostic.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace sql {

namespace {

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Reads the statements one by one. After a failure the next statement starts after the next
// ";", or, when the failed statement holds a compound body, after the ";" that follows the END
// closing the body (the rest of the document when it never closes), so that nothing in between is
// read as statements of their own. When the failure lies inside the body, after its BEGIN and
// before that END, the END is reported too, as no statement: the fault shows at both ends of the
// body it spoils. A failure in the header (the parameters and options up to the BEGIN, the BEGIN
// included) spoils no body and is the statement's only message; nor is the END reported after a
// refusal of what the checking does not model, which is no fault of the source.
struct ParsedStatement {
  Parsed<Statement> result;
  std::size_t first;
  std::size_t last;
};

struct ClosingEnd {
  std::size_t statement; // the index of the failed statement
  SqlError error;        // at its body's END
};

struct SplitStatements {
  std::vector<ParsedStatement> statements;
  std::vector<ClosingEnd> closing_ends; // in statement order
};

// Moves past the failed statement that starts at `first`, which failed with `error`.
void recover(Parser& p, std::size_t first, std::size_t statement, const SqlError& error,
             std::vector<ClosingEnd>& closing_ends) {
  p.pending.reset();
  const std::size_t failed_at = p.position;
  if (p.position == first) skip(p);
  if (std::optional<CompoundEnd> body = compound_end(p.tokens, first)) {
    const bool inside_body = failed_at > body->begin && body->end && failed_at < *body->end;
    if (inside_body && error.kind != SqlErrorKind::NotSupported) {
      p.position = *body->end; // `after` lies past the END: the move below goes there all the same
      closing_ends.push_back(ClosingEnd{statement, p.expected("a statement")});
    }
    p.position = std::max(p.position, body->after);
  }
  while (!at_punct(p, ';') && !at_end_of_statement(p)) skip(p);
}

SplitStatements split_and_parse(Parser& p) {
  SplitStatements split;
  std::vector<ParsedStatement>& statements = split.statements;
  // About one statement per semicolon: reserved, so the list is not moved while it grows.
  std::size_t semicolons = 0;
  for (const Token& t : p.tokens) semicolons += t.is_punct(';');
  statements.reserve(semicolons + 1);
  for (;;) {
    while (at_punct(p, ';') && !at_end_of_statement(p)) skip(p);
    if (at_end_of_statement(p)) break;
    reset_statement_state(p);
    std::size_t first = p.position;
    auto result = parse_statement(p);
    if (result && !at_punct(p, ';') && !at_end_of_statement(p)) result = std::unexpected(p.expected(";"));
    if (!result) recover(p, first, statements.size(), result.error(), split.closing_ends);
    std::size_t last = std::max(first, p.position == 0 ? 0 : p.position - 1);
    statements.emplace_back(std::move(result), first, last);
  }
  reset_statement_state(p);
  return split;
}

lsp::Span statement_span(std::string_view text, const std::vector<msgcat::TextLine>& lines,
                         const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
  if (first >= tokens.size() || last >= tokens.size()) return {};
  return span_between(text, lines, tokens[first], tokens[last]);
}

// Every word or delimited identifier spelled exactly like a declared name, and every host
// variable, that the scan has not recorded already.
void add_other_uses(std::string_view text, const std::vector<msgcat::TextLine>& lines, const std::vector<Token>& tokens,
                    const std::vector<lsp::Symbol>& symbols, std::vector<lsp::Reference>& references) {
  std::unordered_set<std::uint64_t> recorded;
  recorded.reserve(symbols.size() + references.size());
  for (const auto& s : symbols) recorded.insert(s.span.start);
  for (const auto& r : references) recorded.insert(r.span.start);
  std::unordered_map<std::string_view, std::size_t> by_text;
  // The first byte and length of every declared name, so most words skip the lookup.
  std::vector<bool> shapes(256 * 64, false);
  auto shape = [](std::string_view name) {
    return static_cast<unsigned char>(name.empty() ? 0 : name[0]) * 64 + std::min<std::size_t>(name.size(), 63);
  };
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    by_text.try_emplace(symbols[i].name, i);
    shapes[shape(symbols[i].name)] = true;
  }
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::EndOfStatement) continue;
    if (t.is_name() && !shapes[shape(t.text)]) continue;
    if (recorded.contains(std::min<std::uint64_t>(t.offset, text.size()))) continue;
    if (t.is_name()) {
      auto found = by_text.find(t.text);
      if (found == by_text.end()) continue;
      references.push_back(lsp::Reference{std::nullopt, std::string(t.text), 0, token_span(text, lines, t), symbols[found->second].kind});
    } else if (t.kind == TokenKind::HostVariable) {
      lsp::Span span = span_on_line(text, lines, t.line, t.column + 1, std::min<std::uint64_t>(t.offset + 1, text.size()),
                                    t.text.size());
      references.push_back(lsp::Reference{std::nullopt, std::string(t.text), 0, span, lsp::NameKind::Variable});
    }
  }
}

// A use resolves, ASCII case aside, to the first declaration of its own statement that has a
// container (the variables, parameters and labels of the routine it stands in), else to the
// first declaration without a container, else to the first of any, in declaration order.
// `first_symbol[k]` is the index of the first declaration of statement k, one entry more at the
// end.
void resolve(const std::vector<lsp::Symbol>& symbols, const std::vector<StatementEntry>& statements,
             const std::vector<std::size_t>& first_symbol, std::vector<lsp::Reference>& references) {
  struct Candidates {
    std::optional<std::uint32_t> plain;
    std::uint32_t any = 0;
    std::vector<std::uint32_t> contained; // ascending
  };
  std::unordered_map<std::string, Candidates> by_name;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    auto [it, added] = by_name.try_emplace(ascii_upper(symbols[i].name));
    if (added) it->second.any = index;
    if (!symbols[i].container) {
      if (!it->second.plain) it->second.plain = index;
    } else {
      it->second.contained.push_back(index);
    }
  }
  // The references are in the order of their starts, and so are the statements.
  std::size_t k = 0;
  for (auto& r : references) {
    r.target.reset();
    auto found = by_name.find(ascii_upper(r.name));
    if (found == by_name.end()) continue;
    const Candidates& c = found->second;
    while (k + 1 < statements.size() && statements[k + 1].span.start <= r.span.start) ++k;
    if (!c.contained.empty() && k < statements.size() && r.span.start < statements[k].span.end) {
      auto local = std::lower_bound(c.contained.begin(), c.contained.end(), first_symbol[k]);
      if (local != c.contained.end() && *local < first_symbol[k + 1]) {
        r.target = *local;
        continue;
      }
    }
    r.target = c.plain ? *c.plain : c.any;
  }
}

} // namespace

Analysis analyze_sql(std::string_view text, const lsp::At& at) {
  Analysis analysis;
  analysis.sources.push_back(lsp::Source{std::string(text), at, std::nullopt});
  auto parser = tokenize(text, Naming::system);
  if (!parser) {
    analysis.messages.push_back(sql_error_diagnostic(parser.error(), at, nullptr));
    return analysis;
  }
  Parser& p = *parser;
  std::vector<msgcat::TextLine> lines = msgcat::split_lines(text);
  SplitStatements split = split_and_parse(p);
  std::vector<ParsedStatement>& parsed = split.statements;
  auto closing = split.closing_ends.begin();
  analysis.statements.reserve(parsed.size());
  std::vector<std::size_t> first_symbol;
  first_symbol.reserve(parsed.size() + 1);
  for (auto& entry : parsed) {
    first_symbol.push_back(analysis.symbols.size());
    StatementEntry& statement = analysis.statements.emplace_back(); // filled in its place
    statement.span = statement_span(text, lines, p.tokens, entry.first, entry.last);
    if (entry.result) {
      statement.statement = std::move(*entry.result);
    } else {
      const Token* first = entry.first < p.tokens.size() ? &p.tokens[entry.first] : nullptr;
      analysis.messages.push_back(sql_error_diagnostic(entry.result.error(), at, first));
      if (closing != split.closing_ends.end() && closing->statement == analysis.statements.size() - 1) {
        analysis.messages.push_back(sql_error_diagnostic(closing->error, at, first));
        ++closing;
      }
    }
    scan_statement_names(text, lines, p.tokens, entry.first, entry.last,
                         NameScanOutput{analysis.symbols, analysis.references});
  }
  first_symbol.push_back(analysis.symbols.size());
  const std::size_t statement_references = analysis.references.size();
  add_other_uses(text, lines, p.tokens, analysis.symbols, analysis.references);
  // The references in the order of their starts, equal starts in the order they were found.
  // Each of the two runs is usually in order already: then merging them (or nothing, when the
  // whole list is) gives what a stable sort gives, without sorting.
  auto by_start = [](const lsp::Reference& a, const lsp::Reference& b) { return a.span.start < b.span.start; };
  const auto begin = analysis.references.begin(), end = analysis.references.end();
  const auto middle = begin + static_cast<std::ptrdiff_t>(statement_references);
  if (!std::is_sorted(begin, end, by_start)) {
    if (std::is_sorted(begin, middle, by_start) && std::is_sorted(middle, end, by_start))
      std::inplace_merge(begin, middle, end, by_start);
    else
      std::stable_sort(begin, end, by_start);
  }
  resolve(analysis.symbols, analysis.statements, first_symbol, analysis.references);
  return analysis;
}

} // namespace sql
