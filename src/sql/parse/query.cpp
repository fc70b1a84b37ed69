// Fullselects: the WITH list with its common table expressions (resolved while parsing, recursive
// ones checked), UNION and EXCEPT over INTERSECT terms (chains built in loops), subselects and
// VALUES, and the trailing clauses in any order.
#include <limits>
#include <utility>

#include "sql/parse/cte_expansion.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The token after the name of a common table expression: "(" opens its column list, AS comes when
// there is none.
bool open_or_as(const Token& t) { return t.is_punct("(") || t.is_word("AS"); }

// Looks ahead and consumes nothing, so that a WITH that starts no list is left alone. In WITH T AS
// ( the word AS is token 2 counted from WITH at 0; in WITH RECURSIVE T (N) AS the "(" is token 3.
// WITH RECURSIVE AS ( already matches at token 2, as a table named RECURSIVE.
bool with_list_here(const Parser& p) {
  if (!at_keyword(p, "WITH")) return false;
  return open_or_as(token_ahead(p, 2)) || (peek_keyword_at(p, 1, "RECURSIVE") && open_or_as(token_ahead(p, 3)));
}

// Reads one name or more: the list cannot be empty, and a comma with no name after it is an error.
Parsed<std::vector<Name>> names_separated_by_commas(Parser& p) {
  std::vector<Name> names;
  do {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    names.push_back(std::move(*name));
  } while (accept_punct(p, ','));
  return names;
}

// The parser must be on SEARCH, which is skipped unchecked. The result is meaningful only for a
// recursive definition; common_table_expression refuses it for any other.
Parsed<SearchClause> search_clause(Parser& p) {
  skip(p); // SEARCH
  SearchClause search;
  // Without DEPTH the next word has to be BREADTH, so a false flag means breadth first and never
  // "not given".
  search.depth_first = accept_keyword(p, "DEPTH");
  if (!search.depth_first)
    if (auto ok = expect_keyword(p, "BREADTH"); !ok) return std::unexpected(std::move(ok.error()));
  for (std::string_view word : {"FIRST", "BY"})
    if (auto ok = expect_keyword(p, word); !ok) return std::unexpected(std::move(ok.error()));
  auto columns = names_separated_by_commas(p);
  if (!columns) return std::unexpected(std::move(columns.error()));
  search.columns = std::move(*columns);
  if (auto ok = expect_keyword(p, "SET"); !ok) return std::unexpected(std::move(ok.error()));
  auto sequence = expect_name(p);
  if (!sequence) return std::unexpected(std::move(sequence.error()));
  search.sequence_column = std::move(*sequence);
  return search;
}

// The parser must be on CYCLE. The columns, the mark column and both values are required in this
// order; USING and its path column may be absent, which leaves path_column unset.
Parsed<CycleClause> cycle_clause(Parser& p) {
  skip(p); // CYCLE
  CycleClause cycle;
  auto columns = names_separated_by_commas(p);
  if (!columns) return std::unexpected(std::move(columns.error()));
  cycle.columns = std::move(*columns);
  if (auto ok = expect_keyword(p, "SET"); !ok) return std::unexpected(std::move(ok.error()));
  auto mark = expect_name(p);
  if (!mark) return std::unexpected(std::move(mark.error()));
  cycle.mark_column = std::move(*mark);
  if (auto ok = expect_keyword(p, "TO"); !ok) return std::unexpected(std::move(ok.error()));
  auto value = parse_one_char_string(p);
  if (!value) return std::unexpected(std::move(value.error()));
  cycle.mark_value = std::move(*value);
  if (auto ok = expect_keyword(p, "DEFAULT"); !ok) return std::unexpected(std::move(ok.error()));
  auto fallback = parse_one_char_string(p);
  if (!fallback) return std::unexpected(std::move(fallback.error()));
  cycle.default_value = std::move(*fallback);
  if (accept_keyword(p, "USING")) {
    auto path = expect_name(p);
    if (!path) return std::unexpected(std::move(path.error()));
    cycle.path_column = std::move(*path);
  }
  return cycle;
}

// The checks of a recursive common table expression, in their order, and its record.
Parsed<RecursiveQuery> recursive_definition(Parser& p, const Name& name, const std::vector<Name>& columns, Query body,
                                            std::optional<SearchClause> search, std::optional<CycleClause> cycle) {
  // Every refusal names the table expression; the code and the reason differ by rule. As the
  // checks run in sequence, the first broken rule decides which code the user sees, so reordering
  // them changes the reported errors.
  auto refuse = [&](std::int32_t sqlcode, const char* reason) {
    return std::unexpected(SqlError::recursive_common_table_expression(sqlcode, name_text(name), reason));
  };
  // These clauses would apply to the whole union, so they are looked for on the query and not on
  // its branches.
  if (!body.order_by.empty() || body.offset || body.fetch) return refuse(-342, "ORDER BY or a row limit");
  std::vector<QueryBody> branches;
  // Two outcomes are told apart: an error of the walk itself is passed on as it is, while a plain
  // false means the body is not made of UNION ALL alone.
  auto union_all = collect_union_all_branches(body.body, branches, p.budget);
  if (!union_all) return std::unexpected(std::move(union_all.error()));
  if (!*union_all) return refuse(-342, "UNION without ALL");
  // The name and the columns are copied, because the caller still moves its own into the
  // CommonTableExpression afterwards. Both branch lists start empty.
  RecursiveQuery definition{name, columns, {}, {}, std::move(search), std::move(cycle)};
  // A branch that mentions the table is recursive, any other is initial, whatever its place in the
  // union. For T(N) AS (SELECT 1 FROM D UNION ALL SELECT N + 1 FROM T), the first branch goes to
  // initial and the second to recursive. Order within each list is kept.
  for (auto& branch : branches)
    (term_references_table(branch, name.text) ? definition.recursive : definition.initial).push_back(std::move(branch));
  // This can be told only after all branches are sorted. It comes before the column list check, so
  // T AS (SELECT N FROM T) gives -346 and not -343.
  if (definition.initial.empty()) return refuse(-346, "no initial rows: it names only itself");
  if (columns.empty()) return refuse(-343, "no column list");
  return definition;
}

// `defined` holds the entries before this one in the list. An entry can therefore use earlier
// ones, while a reference to itself makes it recursive and a later name is not resolved here.
Parsed<CommonTableExpression> common_table_expression(Parser& p, const CteList& defined) {
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  std::vector<Name> columns;
  if (at_punct(p, '(')) {
    auto list = parse_name_list(p);
    if (!list) return std::unexpected(std::move(list.error()));
    columns = std::move(*list);
  }
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  auto body = parse_nested_query(p);
  if (!body) return std::unexpected(std::move(body.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  // Earlier entries are expanded before the test for recursion below, so that test and the sorting
  // of branches see a body in which they are already resolved.
  if (auto ok = expand_ctes_in_query(*body, defined, p.budget); !ok) return std::unexpected(std::move(ok.error()));
  std::optional<SearchClause> search;
  if (at_keyword(p, "SEARCH")) {
    auto clause = search_clause(p);
    if (!clause) return std::unexpected(std::move(clause.error()));
    search = std::move(*clause);
  }
  std::optional<CycleClause> cycle;
  if (at_keyword(p, "CYCLE")) {
    auto clause = cycle_clause(p);
    if (!clause) return std::unexpected(std::move(clause.error()));
    cycle = std::move(*clause);
  }
  // The reference in the body decides, not the word RECURSIVE, which with_query drops.
  if (term_references_table(body->body, name->text)) {
    // The body, SEARCH and CYCLE are handed over here, but the name and columns are only lent:
    // they are needed for the result below and must not be moved before this call returns.
    auto definition = recursive_definition(p, *name, columns, std::move(*body), std::move(search), std::move(cycle));
    if (!definition) return std::unexpected(std::move(definition.error()));
    return CommonTableExpression{std::move(*name), std::move(columns), true, box(std::move(*definition))};
  }
  if (search || cycle)
    return std::unexpected(not_supported("SEARCH or CYCLE on a common table expression that is not recursive"));
  return CommonTableExpression{std::move(*name), std::move(columns), false, box(std::move(*body))};
}

Parsed<Query> with_query(Parser& p) {
  skip(p); // WITH
  // RECURSIVE is a keyword here unless "(" or AS follows, in which case it is the name of the
  // first table and must stay for common_table_expression. This mirrors the test in
  // with_list_here.
  if (at_keyword(p, "RECURSIVE") && !open_or_as(peek_next(p))) skip(p);
  CteList list;
  // The list grows as it is read, and each entry is given what stands in it so far.
  do {
    auto entry = common_table_expression(p, list);
    if (!entry) return std::unexpected(std::move(entry.error()));
    list.push_back(std::move(*entry));
  } while (accept_punct(p, ','));
  // The main query is read as a nested one, so it may start with a WITH list of its own. The
  // entries of this list are expanded in it once it is complete.
  auto main = parse_nested_query(p);
  if (!main) return main;
  if (auto ok = expand_ctes_in_query(*main, list, p.budget); !ok) return std::unexpected(std::move(ok.error()));
  return main;
}

// OPTIMIZE FOR n ROWS: an optional "+" and decimal digits giving 1 or more. A count beyond the
// largest stored value keeps the largest, which still means "that many rows".
std::optional<std::int64_t> optimize_count(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as the product could wrap. With 1844674407370955161 read so far,
    // a digit 5 still fits in 64 bits and a digit 6 does not. The loop goes on after an overflow,
    // which is harmless: unsigned wrapping is defined and the value is then dropped.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
    value = value * 10 + digit;
  }
  if (overflow || value == 0) return std::nullopt;
  // A value that fits in 64 unsigned bits but not in the signed field is cut down before the cast:
  // 9223372036854775808 becomes 9223372036854775807.
  return static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int64_t>::max()));
}

// One trailing clause; false when none starts here.
Parsed<bool> trailing_clause(Parser& p, Query& q) {
  // Each branch that has consumed its first keyword ends in true or an error, never false, since
  // false tells fullselect_into that nothing was there. A clause given twice is not refused here:
  // the later value replaces the earlier.
  if (accept_keyword(p, "FOR")) {
    if (accept_keyword(p, "UPDATE")) {
      std::vector<Name> columns;
      if (accept_keyword(p, "OF")) {
        auto names = names_separated_by_commas(p);
        if (!names) return std::unexpected(std::move(names.error()));
        columns = std::move(*names);
      }
      // FOR UPDATE without OF stores an empty column list.
      q.for_update = std::move(columns);
    } else if (accept_keywords(p, "READ", "ONLY") || accept_keywords(p, "FETCH", "ONLY")) {
      q.read_only = true;
    } else {
      return std::unexpected(p.expected("UPDATE or READ ONLY"));
    }
    return true;
  }
  if (accept_keyword(p, "FETCH")) {
    if (!accept_keyword(p, "FIRST"))
      if (auto ok = expect_keyword(p, "NEXT"); !ok) return std::unexpected(std::move(ok.error()));
    // The count goes straight into the query; when the clause fails, so does the statement.
    if (!at_keyword(p, "ROW") && !at_keyword(p, "ROWS")) {
      if (auto ok = read_row_count(p, q.fetch); !ok) return std::unexpected(std::move(ok.error()));
    } else {
      // A missing count means one row: FETCH FIRST ROW ONLY is stored like FETCH FIRST 1 ROW ONLY.
      q.fetch.emplace(expr::Literal{LiteralKind::Number, false, "1"});
    }
    if (!accept_keyword(p, "ROWS"))
      if (auto ok = expect_keyword(p, "ROW"); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_keyword(p, "ONLY"); !ok) return std::unexpected(std::move(ok.error()));
    return true;
  }
  if (accept_keyword(p, "OFFSET")) {
    if (auto ok = read_row_count(p, q.offset); !ok) return std::unexpected(std::move(ok.error()));
    // The result is ignored on purpose of the grammar: ROW and ROWS are both optional after
    // OFFSET, unlike after FETCH.
    if (!accept_keyword(p, "ROW")) accept_keyword(p, "ROWS");
    return true;
  }
  if (accept_keyword(p, "LIMIT")) {
    auto first = parse_row_count(p);
    if (!first) return std::unexpected(std::move(first.error()));
    // With a comma the first number is the offset: LIMIT 10, 5 skips 10 rows and fetches 5, the
    // same as LIMIT 5 OFFSET 10. So the first count is held back until the next token is known.
    if (accept_punct(p, ',')) {
      auto second = parse_row_count(p);
      if (!second) return std::unexpected(std::move(second.error()));
      q.offset = std::move(*first);
      q.fetch = std::move(*second);
      return true;
    }
    q.fetch = std::move(*first);
    if (accept_keyword(p, "OFFSET")) {
      auto offset = parse_row_count(p);
      if (!offset) return std::unexpected(std::move(offset.error()));
      q.offset = std::move(*offset);
    }
    return true;
  }
  if (accept_keywords(p, "OPTIMIZE", "FOR")) {
    if (accept_keyword(p, "ALL")) {
      // -1 stands for ALL; a count from optimize_count is at least 1, so the two cannot be
      // confused.
      q.optimize_for = -1;
    } else {
      const Token& literal = current_token(p);
      // The text and kind are taken before parse_row_count moves the parser on, because the check
      // and the error message need the number as written.
      std::string written(literal.text);
      const bool number = literal.kind == TokenKind::Number;
      auto count = parse_row_count(p);
      if (!count) return std::unexpected(std::move(count.error()));
      // A "?" or a host variable has no value yet, so it is accepted and optimize_for is left as
      // it was.
      if (number) {
        auto value = optimize_count(written);
        if (!value)
          return std::unexpected(SqlError::sql_state(
              -405, "42820", "OPTIMIZE FOR " + written + " ROWS: the number of rows must be 1 or more"));
        q.optimize_for = *value;
      }
    }
    if (!accept_keyword(p, "ROWS"))
      if (auto ok = expect_keyword(p, "ROW"); !ok) return std::unexpected(std::move(ok.error()));
    return true;
  }
  auto level = parse_isolation_clause(p);
  // The query takes SKIP LOCKED DATA; nothing is written when it was not read.
  if (p.skip_locked_data) {
    // The flag lives in the parser, which nested and enclosing queries share. Clearing it keeps
    // another query from taking it as its own.
    p.skip_locked_data = false;
    q.skip_locked_data = true;
  }
  if (!level) return false;
  q.isolation = *level;
  return true;
}

Parsed<void> start_with(Parser& p, Hierarchy& h) {
  auto start = parse_guarded_condition(p);
  if (!start) return std::unexpected(std::move(start.error()));
  h.start_with = std::move(*start);
  return {};
}

// START WITH condition CONNECT BY [NOCYCLE] condition, START WITH optional and on either side,
// into the subselect.
Parsed<void> hierarchical_clause(Parser& p, Subselect& s) {
  // The node is made first and filled through `h`, which refers into the box that the subselect
  // now owns.
  Hierarchy& h = *s.hierarchy.emplace(Box<Hierarchy>(std::in_place));
  const bool start_first = accept_keywords(p, "START", "WITH");
  if (start_first)
    if (auto ok = start_with(p, h); !ok) return ok;
  if (auto ok = expect_keywords(p, {"CONNECT", "BY"}); !ok) return ok;
  h.nocycle = accept_keyword(p, "NOCYCLE");
  auto condition = parse_guarded_condition(p);
  if (!condition) return std::unexpected(std::move(condition.error()));
  h.connect_by = std::move(*condition);
  // START WITH is tried here only if it did not come first, so a second one is left unread.
  if (!start_first && accept_keywords(p, "START", "WITH")) return start_with(p, h);
  return {};
}

// Read into `q`, a fresh query around an empty subselect, where the caller keeps it.
Parsed<void> fullselect_into(Parser& p, Query& q) {
  // INTERSECT binds tighter than UNION and EXCEPT because each operand is a whole intersect term:
  // A UNION B INTERSECT C is A UNION (B INTERSECT C). UNION and EXCEPT rank equally and group to
  // the left, so A EXCEPT B UNION C is (A EXCEPT B) UNION C. The loop keeps a long chain from
  // deepening the call stack.
  if (auto ok = parse_intersect_term_into(p, q.body); !ok) return ok;
  for (;;) {
    SetOperator op;
    if (at_keyword(p, "UNION"))
      op = SetOperator::Union;
    else if (at_keyword(p, "EXCEPT"))
      op = SetOperator::Except;
    else
      break;
    skip(p);
    // ALL is refused after EXCEPT and allowed after UNION.
    auto all = parse_set_quantifier(p, op == SetOperator::Except);
    if (!all) return std::unexpected(std::move(all.error()));
    QueryBody right = empty_subselect_body();
    if (auto ok = parse_intersect_term_into(p, right); !ok) return ok;
    // The tree so far becomes the left operand of the new node, which then takes its place in the
    // query.
    q.body = QueryBody(body::SetOperation{op, *all, box(std::move(q.body)), box(std::move(right))});
  }
  // The keys belong to the whole chain of set operations, not to its last operand. The SIBLINGS
  // form is tried only when plain ORDER BY is absent, and its outcome is what order_siblings
  // records.
  if (accept_keywords(p, "ORDER", "BY") || (q.order_siblings = accept_keywords(p, "ORDER", "SIBLINGS", "BY"))) {
    auto keys = parse_sort_list(p);
    if (!keys) return std::unexpected(std::move(keys.error()));
    q.order_by = std::move(*keys);
  }
  for (;;) {
    auto more = trailing_clause(p, q);
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) return {};
  }
}

} // namespace

// parse_query_primary_into fetches the subselect with std::get, so a body passed to it must hold
// this alternative.
QueryBody empty_subselect_body() { return QueryBody(std::in_place_type<Box<Subselect>>, std::in_place); }

Parsed<Query> parse_query(Parser& p) {
  if (with_list_here(p)) return with_query(p);
  return read_in_place<Query>([&](Query& query) { return fullselect_into(p, query); }, std::in_place,
                              std::in_place_type<Box<Subselect>>, std::in_place);
}

// With a WITH list the fresh query given by the caller is replaced as a whole; otherwise it is
// filled where it lies.
Parsed<void> parse_query_into(Parser& p, Query& query) {
  if (!with_list_here(p)) return fullselect_into(p, query);
  auto read = with_query(p);
  if (!read) return std::unexpected(std::move(read.error()));
  query = std::move(*read);
  return {};
}

// Parenthesised queries, bodies of common table expressions and the main query after WITH recurse
// through here. parse_query does not take the guard itself.
Parsed<Query> parse_nested_query(Parser& p) {
  return guarded(p, [&] { return parse_query(p); });
}

Parsed<void> parse_intersect_term_into(Parser& p, QueryBody& term) {
  if (auto ok = parse_query_primary_into(p, term); !ok) return ok;
  while (accept_keyword(p, "INTERSECT")) {
    // Since ALL is refused, the quantifier stored for INTERSECT is false.
    auto all = parse_set_quantifier(p, true);
    if (!all) return std::unexpected(std::move(all.error()));
    QueryBody right = empty_subselect_body();
    if (auto ok = parse_query_primary_into(p, right); !ok) return ok;
    // The term read so far moves to the left side, so A INTERSECT B INTERSECT C becomes (A
    // INTERSECT B) INTERSECT C.
    term = QueryBody(body::SetOperation{SetOperator::Intersect, *all, box(std::move(term)), box(std::move(right))});
  }
  return {};
}

// `into` must hold an empty subselect. "(" and VALUES replace it with another alternative; SELECT
// fills it. After an error the body may be half filled, and the caller has to drop it.
Parsed<void> parse_query_primary_into(Parser& p, QueryBody& into) {
  if (accept_punct(p, '(')) {
    auto query = parse_nested_query(p);
    if (!query) return std::unexpected(std::move(query.error()));
    if (!accept_punct(p, ')')) return std::unexpected(p.expected(")"));
    into.node.emplace<body::Nested>(box(std::move(*query)));
    return {};
  }
  if (accept_keyword(p, "VALUES")) {
    body::Values& values = into.node.emplace<body::Values>();
    do {
      if (auto ok = read_values_row(p, values.rows.emplace_back()); !ok) return ok;
    } while (accept_punct(p, ','));
    return {};
  }
  if (auto ok = expect_keyword(p, "SELECT"); !ok) return ok;
  // Filled in the block the body already holds.
  Subselect& s = *std::get<Box<Subselect>>(into.node);
  // After ALL the word DISTINCT is not looked for, and `distinct` keeps its default.
  if (!accept_keyword(p, "ALL")) s.distinct = accept_keyword(p, "DISTINCT");
  s.items.reserve(4);
  do {
    // Each item is read where the list keeps it, made from a node so that it is not zeroed.
    if (auto ok = select_item_into(p, s.items.emplace_back(item::Wildcard{})); !ok)
      return std::unexpected(std::move(ok.error()));
  } while (accept_punct(p, ','));
  if (accept_keyword(p, "FROM")) {
    // Each reference is read where the list keeps it.
    do {
      // The reference from emplace_back is used up before the next one is added, as growth of the
      // list may move its elements.
      if (auto ok = parse_table_ref_into(p, s.from.emplace_back(std::in_place_type<table::Table>)); !ok) return ok;
    } while (accept_punct(p, ','));
  }
  if (accept_keyword(p, "WHERE")) {
    auto condition = parse_guarded_condition(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    s.where_condition = std::move(*condition);
  }
  // START or CONNECT alone commits to the clause: from here on, a missing CONNECT BY is an error.
  // The clauses of a subselect have this fixed order, unlike the trailing ones of the query.
  if (const Token& t = current_token(p); t.is_word("START") || t.is_word("CONNECT"))
    if (auto ok = hierarchical_clause(p, s); !ok) return ok;
  if (accept_keywords(p, "GROUP", "BY")) {
    do {
      auto element = parse_grouping_element(p);
      if (!element) return std::unexpected(std::move(element.error()));
      s.group_by.push_back(std::move(*element));
    } while (accept_punct(p, ','));
  }
  // HAVING does not depend on GROUP BY having been read.
  if (accept_keyword(p, "HAVING")) {
    auto condition = parse_guarded_condition(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    s.having = std::move(*condition);
  }
  return {};
}

Parsed<bool> parse_set_quantifier(Parser& p, bool refuse_all) {
  if (accept_keyword(p, "DISTINCT")) return false;
  if (at_keyword(p, "ALL")) {
    if (refuse_all) {
      const Token& t = current_token(p);
      // The error points at ALL itself, which is not consumed.
      return std::unexpected(SqlError::syntax(t.line, t.column, "ALL", "DISTINCT or a query"));
    }
    skip(p);
    return true;
  }
  return false;
}

namespace {

// An expression with its optional correlation name, built into the item.
Parsed<void> expression_item(Parser& p, SelectItem& made) {
  auto expression = parse_guarded_condition(p);
  if (!expression) return std::unexpected(std::move(expression.error()));
  // This replaces the wildcard that the item was made with. The alias starts empty and is then
  // read into its final place.
  auto& item = made.node.emplace<item::Expression>(std::move(*expression), std::nullopt);
  return parse_alias_into(p, item.alias);
}

} // namespace

Parsed<void> select_item_into(Parser& p, SelectItem& out) {
  if (accept_punct(p, '*')) {
    out.node.emplace<item::Wildcard>();
    return {};
  }
  // An expression can also start with a name and ".", so the tokens up to "*" are checked before
  // any is consumed. T.* has "*" at token 2 and S.T.* at token 4; T.C matches neither and is read
  // as an expression from its first token.
  if (current_token(p).is_name() && next_is_punct(p, '.')) {
    const Token& second = token_ahead(p, 2);
    if (second.is_punct("*")) {
      // This name cannot be missing, as is_name was checked above, so the result is used without a
      // test. The two skips pass "." and "*".
      auto qualifier = expect_name(p);
      skip(p);
      skip(p);
      out.node.emplace<item::QualifiedWildcard>(std::move(*qualifier), std::nullopt);
      return {};
    }
    // SCHEMA.TABLE.*
    if (second.is_name() && token_ahead(p, 3).is_punct('.') && token_ahead(p, 4).is_punct("*")) {
      auto schema = expect_name(p);
      skip(p);
      auto qualifier = expect_name(p);
      skip(p);
      skip(p);
      // The table comes first and the schema second, the reverse of the order in which they were
      // read.
      out.node.emplace<item::QualifiedWildcard>(std::move(*qualifier), std::move(*schema));
      return {};
    }
  }
  return expression_item(p, out);
}

Parsed<SelectItem> parse_select_item(Parser& p) {
  return read_in_place<SelectItem>([&](SelectItem& item) { return select_item_into(p, item); });
}

} // namespace sql
