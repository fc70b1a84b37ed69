// What follows FROM: a table reference with the joins that hang on it (a left-deep chain built in
// a loop; a join's right operand may be a joined table itself), and its primaries: table names (a
// temporal one FOR SYSTEM_TIME), nested queries, TABLE, LATERAL, UNNEST, JSON_TABLE, XMLTABLE,
// FINAL TABLE and NEW TABLE, and parenthesised references. Each parenthesised reference and each
// joined right operand is one level of the nesting guard.
#include <algorithm>
#include <array>
#include <utility>

#include "sql/parse/primary_words.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"

namespace sql {

namespace {

bool never_a_correlation_name(const Parser& p) {
  const Token& t = current_token(p);
  // The reserved words are never taken as a correlation name unless AS comes first.
  if (kReservedSet.contains(t.text)) return true;
  // Nor the first word of a clause that another word completes, told by its length first.
  const std::string_view w = t.text;
  switch (w.size()) {
  case 3: return w == "USE" && peek_keyword_at(p, 1, "CURRENTLY");
  case 4: return (w == "WAIT" && peek_keyword_at(p, 1, "FOR")) || (w == "SKIP" && peek_keyword_at(p, 1, "LOCKED"));
  case 5: return w == "START" && peek_keyword_at(p, 1, "WITH"); // a hierarchical query
  case 7: return w == "CONNECT" && peek_keyword_at(p, 1, "BY");
  case 6: {
    const Token& next = peek_next(p);
    // FORMAT JSON or BSON ends the fullselect of JSON_ARRAY: the format of its rows.
    if (w == "FORMAT") return next.is_word("JSON") || next.is_word("BSON");
    // RCDFMT and a name end the query of CREATE VIEW: the view's record format.
    return w == "RCDFMT" && next.is_name() && !kReservedSet.contains(next.text);
  }
  default: return false;
  }
}

// The object an INSERT writes, which names a data change reference without a correlation name.
std::optional<Name> insert_target(const Statement& s) {
  if (const auto* insert = std::get_if<stmt::Insert>(&s.node)) return insert->table.name;
  return std::nullopt;
}

Parsed<TableRef> data_change(Parser& p, DataChangeKind kind) {
  skip(p);
  skip(p);
  skip(p);
  const Token& first = current_token(p);
  if (!first.is_word()) return std::unexpected(p.expected("INSERT"));
  if (first.text != "INSERT") return std::unexpected(keyword_not_expected_here(p));
  // One level of nesting: the INSERT may hold queries with data change references again.
  auto statement = guarded(p, [&] { return dispatch_statement(p); });
  if (!statement) return std::unexpected(std::move(statement.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  auto clause = parse_correlation_clause(p);
  if (!clause) return std::unexpected(std::move(clause.error()));
  Name alias = clause->alias ? std::move(*clause->alias) : insert_target(*statement).value_or(Name::from_word("INSERT"));
  return TableRef(table::DataChange{std::move(alias), std::move(clause->columns), box(std::move(*statement)), kind});
}

// FOR SYSTEM_TIME, with the parser after those words: AS OF a, FROM a TO b or BETWEEN a AND b,
// each a value expression one level down.
Parsed<void> read_period_specification(Parser& p, PeriodSpecification& period) {
  auto point = [&](Expr& into) -> Parsed<void> {
    auto value = guarded(p, [&] { return parse_additive(p); });
    if (!value) return std::unexpected(std::move(value.error()));
    into = std::move(*value);
    return {};
  };
  if (accept_keywords(p, "AS", "OF")) return point(period.start);
  const char* second = nullptr;
  if (accept_keyword(p, "FROM")) {
    period.kind = PeriodKind::FromTo;
    second = "TO";
  } else if (accept_keyword(p, "BETWEEN")) {
    period.kind = PeriodKind::Between;
    second = "AND";
  } else {
    return std::unexpected(p.expected("AS OF, FROM or BETWEEN"));
  }
  if (auto ok = point(period.start); !ok) return ok;
  if (auto ok = expect_keyword(p, second); !ok) return ok;
  return point(period.end.emplace());
}

Parsed<void> read_named_table(Parser& p, table::Table& table) {
  if (auto ok = parse_qualified_name_into(p, table.name); !ok) return ok;
  if (current_token(p).is_word("FOR") && peek_keyword_at(p, 1, "SYSTEM_TIME")) {
    skip(p);
    skip(p);
    if (auto ok = read_period_specification(p, *table.period.emplace(Box<PeriodSpecification>(std::in_place))); !ok)
      return ok;
  }
  if (auto ok = parse_alias_into(p, table.alias); !ok) return ok;
  if (table.alias && at_punct(p, '(')) {
    auto list = parse_name_list(p);
    if (!list) return std::unexpected(std::move(list.error()));
    table.columns = std::move(*list);
  }
  return {};
}

// A table or view by its name, read into the reference where the result keeps it.
Parsed<TableRef> named_table(Parser& p) {
  return read_in_place<TableRef>([&](TableRef& ref) { return read_named_table(p, std::get<table::Table>(ref.node)); },
                                 std::in_place_type<table::Table>);
}

Parsed<TableRef> table_or_lateral(Parser& p) {
  const bool lateral = advance(p).text == "LATERAL";
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  if (query_starts_here(p)) {
    auto query = parse_nested_query(p);
    if (!query) return std::unexpected(std::move(query.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    // A nested table expression may go without a correlation name, as a table function may.
    auto clause = parse_correlation_clause(p);
    if (!clause) return std::unexpected(std::move(clause.error()));
    TableRef derived(table::Derived{std::move(clause->alias), std::move(clause->columns), box(std::move(*query))});
    return TableRef(table::Lateral{box(std::move(derived))});
  }
  if (lateral) return std::unexpected(p.expected("a fullselect"));
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  std::vector<Expr> arguments;
  if (!accept_punct(p, ')')) {
    do {
      auto argument = parse_routine_argument(p);
      if (!argument) return std::unexpected(std::move(argument.error()));
      arguments.push_back(std::move(*argument));
    } while (accept_punct(p, ','));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  auto clause = parse_correlation_clause(p);
  if (!clause) return std::unexpected(std::move(clause.error()));
  TableRef function(
      table::TableFunction{std::move(*name), std::move(arguments), std::move(clause->alias), std::move(clause->columns)});
  return TableRef(table::Lateral{box(std::move(function))});
}

Parsed<TableRef> unnest(Parser& p) {
  skip(p); // UNNEST
  if (!accept_punct(p, '(')) return std::unexpected(p.expected("("));
  std::vector<Expr> arguments;
  for (;;) {
    auto argument = parse_guarded_condition(p);
    if (!argument) return std::unexpected(std::move(argument.error()));
    arguments.push_back(std::move(*argument));
    if (accept_punct(p, ',')) continue;
    if (accept_punct(p, ')')) break;
    return std::unexpected(p.expected(")"));
  }
  const bool ordinality = accept_keywords(p, "WITH", "ORDINALITY");
  // Like a table function's, the correlation name may be left out.
  auto clause = parse_correlation_clause(p);
  if (!clause) return std::unexpected(std::move(clause.error()));
  TableRef function(table::TableFunction{unqualified_name(ordinality ? "*UNNESTO" : "*UNNEST"), std::move(arguments),
                                         std::move(clause->alias), std::move(clause->columns)});
  return TableRef(table::Lateral{box(std::move(function))});
}

Parsed<TableRef> parenthesised(Parser& p) {
  if (query_starts_here(p)) {
    skip(p);
    auto query = parse_nested_query(p);
    if (!query) return std::unexpected(std::move(query.error()));
    if (!accept_punct(p, ')')) return std::unexpected(p.expected(")"));
    // The correlation name is optional; after AS one must come.
    auto clause = parse_correlation_clause(p);
    if (!clause) return std::unexpected(std::move(clause.error()));
    return TableRef(table::Derived{std::move(clause->alias), std::move(clause->columns), box(std::move(*query))});
  }
  skip(p);
  auto inner = guarded(p, [&] { return parse_table_ref(p); });
  if (!inner) return inner;
  if (!accept_punct(p, ')')) return std::unexpected(p.expected(")"));
  return inner;
}

// The join operator, if one follows; after LEFT, RIGHT and FULL the word JOIN must come.
Parsed<std::optional<JoinKind>> join_operator(Parser& p) {
  if (accept_keywords(p, "CROSS", "JOIN")) return JoinKind::Cross;
  if (accept_keyword(p, "JOIN") || accept_keywords(p, "INNER", "JOIN")) return JoinKind::Inner;
  std::optional<JoinKind> kind;
  if (accept_keyword(p, "RIGHT")) {
    accept_keyword(p, "OUTER");
    kind = accept_keyword(p, "EXCEPTION") ? JoinKind::RightException : JoinKind::RightOuter;
  } else if (accept_keyword(p, "LEFT")) {
    accept_keyword(p, "OUTER");
    kind = accept_keyword(p, "EXCEPTION") ? JoinKind::LeftException : JoinKind::LeftOuter;
  } else if (accept_keyword(p, "FULL")) {
    accept_keyword(p, "OUTER");
    kind = JoinKind::FullOuter;
  } else if (accept_keywords(p, "EXCEPTION", "JOIN")) {
    return JoinKind::LeftException;
  } else {
    return std::optional<JoinKind>{};
  }
  if (auto ok = expect_keyword(p, "JOIN"); !ok) return std::unexpected(std::move(ok.error()));
  return kind;
}

// Whether the words here begin a join operator (they may still fail to complete one).
bool join_operator_follows(const Parser& p) {
  const Token& t = current_token(p);
  if (!t.is_word()) return false;
  const std::string_view w = t.text;
  return w == "JOIN" || w == "INNER" || w == "LEFT" || w == "RIGHT" || w == "FULL" || w == "CROSS" || w == "EXCEPTION";
}

// The joins grow the reference in `left` to the left, link by link. A join's right operand may
// be a joined table without parentheses: when another join follows it instead of ON or USING,
// that join and the ones after it are read into the right operand, one level deeper, until a
// condition is left that none of them takes; it is this join's. So each ON or USING goes to the
// nearest join before it that still lacks one, and A JOIN B JOIN C ON c1 ON c2 reads as
// A JOIN (B JOIN C ON c1) ON c2. CROSS JOIN takes no condition, so a join after it joins the
// cross join.
Parsed<void> joins_into(Parser& p, TableRef& left) {
  for (;;) {
    auto kind = join_operator(p);
    if (!kind) return std::unexpected(std::move(kind.error()));
    if (!*kind) return {};
    auto right = parse_table_primary(p);
    if (!right) return std::unexpected(std::move(right.error()));
    if (**kind == JoinKind::Cross) {
      left = TableRef(table::Join{std::nullopt, box(std::move(left)), box(std::move(*right)), **kind});
      continue;
    }
    if (join_operator_follows(p))
      if (auto ok = guarded(p, [&] { return joins_into(p, *right); }); !ok) return ok;
    if (accept_keyword(p, "USING")) {
      auto columns = parse_name_list(p);
      if (!columns) return std::unexpected(std::move(columns.error()));
      left = TableRef(table::JoinUsing{std::move(*columns), box(std::move(left)), box(std::move(*right)), **kind});
      continue;
    }
    if (auto ok = expect_keyword(p, "ON"); !ok) return ok;
    auto condition = parse_guarded_condition(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    left = TableRef(table::Join{std::move(*condition), box(std::move(left)), box(std::move(*right)), **kind});
  }
}

// Which primary starts here: a table or view name unless one of the words or "(" of the others.
enum class PrimaryForm : std::uint8_t {
  Named,
  Parenthesised,
  NewTable,
  FinalTable,
  TableOrLateral,
  Unnest,
  JsonTable,
  XmlTable
};

// The token after the word decides first: "(" for TABLE, LATERAL, UNNEST and JSON_TABLE, the
// word TABLE for NEW and FINAL; a table name is followed by neither, mostly.
PrimaryForm primary_form(const Parser& p) {
  const Token& t = current_token(p);
  if (t.is_punct('(')) return PrimaryForm::Parenthesised;
  if (!t.is_word()) return PrimaryForm::Named;
  if (next_is_punct(p, '(')) {
    if (t.text_is("TABLE") || t.text_is("LATERAL")) return PrimaryForm::TableOrLateral;
    if (t.text_is("UNNEST")) return PrimaryForm::Unnest;
    if (t.text_is("JSON_TABLE")) return PrimaryForm::JsonTable;
    if (t.text_is("XMLTABLE")) return PrimaryForm::XmlTable;
    return PrimaryForm::Named;
  }
  if (peek_keyword_at(p, 1, "TABLE") && token_ahead(p, 2).is_punct('(')) {
    if (t.text_is("NEW")) return PrimaryForm::NewTable;
    if (t.text_is("FINAL")) return PrimaryForm::FinalTable;
  }
  return PrimaryForm::Named;
}

// A primary of any form but Named.
Parsed<TableRef> other_primary(Parser& p, PrimaryForm form) {
  switch (form) {
  case PrimaryForm::Parenthesised: return parenthesised(p);
  case PrimaryForm::NewTable: return data_change(p, DataChangeKind::New);
  case PrimaryForm::FinalTable: return data_change(p, DataChangeKind::Final);
  case PrimaryForm::TableOrLateral: return table_or_lateral(p);
  case PrimaryForm::Unnest: return unnest(p);
  case PrimaryForm::XmlTable: return parse_xml_table(p);
  default: return parse_json_table(p);
  }
}

// A table name is read into the empty table `into` holds; any other primary replaces it.
Parsed<void> table_primary_into(Parser& p, TableRef& into) {
  const PrimaryForm form = primary_form(p);
  if (form == PrimaryForm::Named) return read_named_table(p, std::get<table::Table>(into.node));
  auto other = other_primary(p, form);
  if (!other) return std::unexpected(std::move(other.error()));
  into = std::move(*other);
  return {};
}

} // namespace

Parsed<std::optional<Name>> parse_alias(Parser& p) {
  std::optional<Name> alias;
  if (auto ok = parse_alias_into(p, alias); !ok) return std::unexpected(std::move(ok.error()));
  return alias;
}

Parsed<void> parse_alias_into(Parser& p, std::optional<Name>& alias) {
  if (accept_keyword(p, "AS")) return expect_name_into(p, alias.emplace());
  const Token& t = current_token(p);
  if ((t.is_word() && !never_a_correlation_name(p)) || t.kind == TokenKind::DelimitedIdentifier) {
    set_name(alias.emplace(), t);
    skip(p);
  }
  return {};
}

Parsed<TableRef> parse_table_ref(Parser& p) {
  return read_in_place<TableRef>([&](TableRef& ref) { return parse_table_ref_into(p, ref); },
                                 std::in_place_type<table::Table>);
}

Parsed<void> parse_table_ref_into(Parser& p, TableRef& left) {
  if (auto ok = table_primary_into(p, left); !ok) return ok;
  return joins_into(p, left);
}

Parsed<TableRef> parse_table_primary(Parser& p) {
  const PrimaryForm form = primary_form(p);
  if (form == PrimaryForm::Named) return named_table(p);
  return other_primary(p, form);
}

} // namespace sql
