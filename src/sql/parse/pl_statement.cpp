// The SQL PL statement: its optional label, the choice by the first keyword, the transfer
// statements, RETURN and INCLUDE, the refusals of what a body does not support, and the
// statement lists of the control statements.
#include <array>
#include <string>
#include <utility>

#include "sql/parse/pl_control.hpp"
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

using pl::PlStatementKind;

// The words that close a statement list; none of them is a closing label.
constexpr std::array<std::string_view, 5> kListEnds{"END", "ELSE", "WHEN", "UNTIL", "ELSEIF"};

// Compares undelimited words only, so a delimited "END" does not close a list.
bool at_list_end(const Parser& p) {
  const Token& t = current_token(p);
  if (!t.is_word()) return false;
  for (std::string_view w : kListEnds)
    if (t.text == w) return true;
  return false;
}

// The label in front of a statement. "L1:BEGIN" written without blanks reaches the parser as the
// word L1 and the host variable BEGIN; that host variable becomes the word it names, placed
// where its name starts, so that the statement is read, and its text cut, from that word.
Parsed<std::optional<Name>> parse_label(Parser& p) {
  const Token& t = current_token(p);
  if (t.is_name() && next_is_punct(p, ':')) {
    auto label = expect_name(p);
    if (!label) return std::unexpected(std::move(label.error()));
    skip(p);
    return std::optional<Name>(std::move(*label));
  }
  // Without blanks the colon belongs to the next token, so no ":" is skipped; once `expect_name`
  // has passed the label, that token is the current one, which `colon_word_as_token` rewrites.
  const Token& next = peek_next(p);
  if (t.is_word() && next.is_colon_word()) {
    auto label = expect_name(p);
    if (!label) return std::unexpected(std::move(label.error()));
    colon_word_as_token(p);
    return std::optional<Name>(std::move(*label));
  }
  return std::optional<Name>();
}

// Hands the statement to the statement-level grammar with ";" as its end. The ";" itself is left
// for `parse_statement_list`, which requires one after each statement.
Parsed<PlStatementKind> embedded(Parser& p) {
  auto statement = parse_embedded_statement(p, ";");
  if (!statement) return std::unexpected(std::move(statement.error()));
  return PlStatementKind(pl::Sql{std::move(*statement)});
}

// ITERATE, LEAVE and GOTO: the keyword and the label it names.
template <class Transfer>
Parsed<PlStatementKind> transfer(Parser& p) {
  skip(p);
  auto label = expect_name(p);
  if (!label) return std::unexpected(std::move(label.error()));
  return PlStatementKind(Transfer{std::move(*label)});
}

Parsed<PlStatementKind> return_statement(Parser& p) {
  skip(p);
  // A bare RETURN is settled first, because the branches below read a query or a value.
  if (at_end_of_statement(p) || at_punct(p, ';') || at_keyword(p, "END")) return PlStatementKind(pl::Return{});
  // Queries are told from expressions before anything is read: "(SELECT" goes to the query path,
  // "(A + 1)" to the expression. Only one "(" is looked through, so "((SELECT" is handed to the
  // expression parser.
  if (at_keyword(p, "SELECT") || at_keyword(p, "WITH") || at_keyword(p, "VALUES") || at_parenthesized_query(p)) {
    auto query = parse_embedded_statement(p, ";");
    if (!query) return std::unexpected(std::move(query.error()));
    return PlStatementKind(pl::ReturnQuery{std::move(*query)});
  }
  auto value = parse_condition_with_text(p);
  if (!value) return std::unexpected(std::move(value.error()));
  return PlStatementKind(pl::Return{std::move(*value)});
}

// SET RESULT SETS, an SQL PL assignment, or one of the SET statements of the statement level.
Parsed<PlStatementKind> set_statement(Parser& p) {
  // Must come before `is_assignment`, which would take RESULT for a variable, as it is not among
  // the SET statement words.
  if (at_keywords(p, {"SET", "RESULT", "SETS"})) {
    skip(p);
    auto sets = parse_set_result_sets(p);
    if (!sets) return std::unexpected(std::move(sets.error()));
    return PlStatementKind(pl::SetResultSets{std::get<stmt::SetResultSets>(std::move(sets->node))});
  }
  // Asked while SET is still current, since `is_assignment` looks at the token after it;
  // `embedded` also gets the statement from SET on.
  if (!is_assignment(p)) return embedded(p);
  skip(p);
  auto assignments = parse_assignments(p);
  if (!assignments) return std::unexpected(std::move(assignments.error()));
  return PlStatementKind(pl::Set{std::move(*assignments)});
}

// INCLUDE 'path', or INCLUDE [LIB/]FILE [(MEMBER)].
Parsed<PlStatementKind> include_statement(Parser& p) {
  skip(p); // INCLUDE
  pl::Include include;
  if (current_token(p).kind == TokenKind::StringLiteral) {
    include.path = std::string(advance(p).text);
    return PlStatementKind(std::move(include));
  }
  auto file = parse_qualified_name(p);
  if (!file) return std::unexpected(std::move(file.error()));
  include.file = std::move(*file);
  if (accept_punct(p, '(')) {
    auto member = expect_name(p);
    if (!member) return std::unexpected(std::move(member.error()));
    include.member = std::move(*member);
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  }
  return PlStatementKind(std::move(include));
}

// The keyword is not skipped here, so `parse_signal` can still tell SIGNAL from RESIGNAL.
Parsed<PlStatementKind> signal_statement(Parser& p) {
  auto signal = parse_signal(p);
  if (!signal) return std::unexpected(std::move(signal.error()));
  return PlStatementKind(pl::Signal{std::move(*signal)});
}

// Lifts a parser's own node type into the common PlStatementKind, or passes its error on, so that
// `dispatch` can return one type from all its branches.
template <class Node>
Parsed<PlStatementKind> wrap(Parsed<Node> node) {
  if (!node) return std::unexpected(std::move(node.error()));
  return PlStatementKind(std::move(*node));
}

// Chooses by the first word alone, except that DECLARE also needs the next one. The keyword is not
// consumed here: the called function finds the parser still on it. A word outside the chain goes
// to the statement-level grammar through `embedded`, as does a leading "(".
Parsed<PlStatementKind> dispatch(Parser& p) {
  const Token& first = current_token(p);
  if (first.is_punct("(")) return embedded(p);
  if (!first.is_word()) return std::unexpected(p.expected("an SQL PL statement"));
  const std::string_view w = first.text;
  if (w == "IF") return wrap(parse_if(p));
  if (w == "CASE") return wrap(parse_case_statement(p));
  if (w == "LOOP") return wrap(parse_loop(p));
  if (w == "WHILE") return wrap(parse_while(p));
  if (w == "REPEAT") return wrap(parse_repeat(p));
  if (w == "FOR") return wrap(parse_for(p));
  if (w == "BEGIN") return wrap(parse_compound(p));
  if (w == "SET") return set_statement(p);
  if (w == "GET") return wrap(parse_get_diagnostics(p));
  if (w == "CALL") return parse_pl_call(p);
  if (w == "OPEN") return parse_pl_open(p);
  if (w == "FETCH") return parse_pl_fetch(p);
  if (w == "CLOSE") return parse_pl_close(p);
  if (w == "PREPARE") return parse_pl_prepare(p);
  if (w == "EXECUTE") return parse_pl_execute(p);
  if (w == "ITERATE") return transfer<pl::Iterate>(p);
  if (w == "LEAVE") return transfer<pl::Leave>(p);
  if (w == "GOTO") return transfer<pl::Goto>(p);
  if (w == "RETURN") return return_statement(p);
  if (w == "SIGNAL" || w == "RESIGNAL") return signal_statement(p);
  if (w == "DECLARE") {
    // DECLARE GLOBAL is passed on as a statement; other declarations are refused, because this
    // point is reached only where a statement is expected.
    if (peek_keyword_at(p, 1, "GLOBAL")) return embedded(p);
    return std::unexpected(p.expected("a statement: declarations come first in a compound statement"));
  }
  if (w == "PIPE") return std::unexpected(not_supported("PIPE: pipelined table functions"));
  if (w == "ASSOCIATE") return parse_pl_associate(p);
  if (w == "ALLOCATE") return parse_pl_allocate(p);
  if (w == "INCLUDE") return include_statement(p);
  if (w == "DESCRIBE")
    return std::unexpected(not_supported(std::string(w) + " in a routine: result set locators and descriptors"));
  return embedded(p);
}

} // namespace

Parsed<pl::PlStatement> parse_pl_statement(Parser& p) {
  const std::uint32_t line = current_token(p).line;
  auto label = parse_label(p);
  if (!label) return std::unexpected(std::move(label.error()));
  auto kind = dispatch(p);
  if (!kind) return std::unexpected(std::move(kind.error()));
  return pl::PlStatement{std::move(*kind), std::move(*label), line};
}

// The recursion through statement lists passes here, so nested bodies count towards kMaxNesting:
// entered at depth 63, the statement runs at 64, and a list inside it fails with TooComplex on its
// first statement.
Parsed<pl::PlStatement> parse_pl_statement_nested(Parser& p) {
  return guarded(p, [&] { return parse_pl_statement(p); });
}

Parsed<pl::StatementList> parse_statement_list(Parser& p) {
  pl::StatementList statements;
  for (;;) {
    // The closing word stays current for the caller to consume. Meeting one at once gives an empty
    // list.
    if (at_list_end(p)) return statements;
    if (at_end_of_statement(p)) return std::unexpected(p.expected("END"));
    auto statement = parse_pl_statement_nested(p);
    if (!statement) return std::unexpected(std::move(statement.error()));
    statements.push_back(std::move(*statement));
    // Required after the last statement too, so "SET A = 1 END" fails at END.
    if (!accept_punct(p, ';')) return std::unexpected(p.expected(";"));
  }
}

// The label is optional and is not compared with the opening one here. A list-end word is left
// alone, since it is never a closing label.
void skip_end_label(Parser& p) {
  const Token& t = current_token(p);
  if (t.kind == TokenKind::DelimitedIdentifier || (t.is_word() && !at_list_end(p))) skip(p);
}

// Looks one "(" deep and, unlike `query_starts_here`, accepts WITH after it. The "(" is not
// consumed, so a caller that wants the inner query skips it first.
bool at_parenthesized_query(const Parser& p) {
  const Token& next = peek_next(p);
  return at_punct(p, '(') && (next.is_word("WITH") || next.is_word("SELECT") || next.is_word("VALUES"));
}

} // namespace sql
