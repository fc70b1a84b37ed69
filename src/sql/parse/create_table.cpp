// The table definition after CREATE [OR REPLACE] TABLE and DECLARE GLOBAL TEMPORARY TABLE: the
// name, one of the five body forms, the copy options and the table options.
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// "(" name "," or "(" name ")": the column names of the (name, ...) AS form; the name may have
// its system name, FOR [COLUMN] name, where a column definition would have its data type.
bool column_names_start(const Parser& p) {
  if (!at_punct(p, '(')) return false;
  const Token& name = peek_next(p);
  // A first name of LIKE is left to the (LIKE name) branch of read_body.
  if (!name.is_name() || name.is_word("LIKE")) return false;
  // Offsets count from the current token: 0 is "(", 1 the name, 2 what follows it. In (A FOR
  // COLUMN B, ...) offset 2 is FOR and 3 is COLUMN, so after moves to 4 for B and then to 5 for
  // the comma; without COLUMN it ends at 4.
  std::size_t after = 2;
  if (token_ahead(p, after).is_word("FOR")) {
    after += token_ahead(p, after + 1).is_word("COLUMN") ? 2 : 1;
    if (!token_ahead(p, after).is_name()) return false;
    ++after;
  }
  // A column definition has its data type here, so (A INT, ...) gives false and read_body goes on
  // to read_elements. Nothing has been consumed in either case.
  const Token& next = token_ahead(p, after);
  return next.is_punct(",") || next.is_punct(")");
}

// Starts after LIKE, which the caller has consumed. Both LIKE forms come through here, so in the
// parenthesized one the copy options stand before the ")".
Parsed<void> read_like(Parser& p, TableDefinition& table) {
  auto like = parse_qualified_name(p);
  if (!like) return std::unexpected(std::move(like.error()));
  table.like = std::move(*like);
  return parse_copy_options(p);
}

// AS, already consumed, "(" fullselect ")", the data clause and the copy options. The options of
// a materialized query table, in the data clause's place, are left to the caller.
Parsed<void> read_as_query(Parser& p, TableDefinition& table) {
  if (auto ok = expect_punct(p, '('); !ok) return ok;
  auto query = parse_nested_query(p);
  if (!query) return std::unexpected(std::move(query.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return ok;
  // Returns before any copy option is read and leaves the current token on the first option word.
  // read_options does not take these words either, so they are still unread when
  // read_table_definition returns.
  if (materialized_query_options_start(p)) {
    table.query = TableQuery{Box<Query>(std::move(*query)), false};
    return {};
  }
  // Stays false for both DEFINITION ONLY and WITH NO DATA. One of the three clauses must be
  // present: the last branch is an expect, so leaving the clause out is an error. WITH NO DATA
  // reaches that branch only because a failed match of WITH DATA leaves WITH unread.
  bool with_data = false;
  if (accept_keywords(p, "WITH", "DATA"))
    with_data = true;
  else if (!accept_keywords(p, "DEFINITION", "ONLY"))
    if (auto ok = expect_keywords(p, {"WITH", "NO", "DATA"}); !ok) return ok;
  table.query = TableQuery{Box<Query>(std::move(*query)), with_data};
  return parse_copy_options(p);
}

Parsed<void> read_elements(Parser& p, TableDefinition& table) {
  for (;;) {
    // Constraints and the period are tried first; whatever is neither is read as a column
    // definition.
    if (table_constraint_starts(p)) {
      if (auto ok = append_table_constraint(p, table.constraints); !ok) return ok;
    } else if (system_time_period_starts(p)) {
      skip(p); // PERIOD
      if (auto ok = read_system_time_period(p, table.period.emplace()); !ok) return ok;
    } else {
      // Built where it is kept; room for the usual few columns first.
      if (table.columns.empty()) table.columns.reserve(8);
      // The column is appended before it is parsed, so after an error the table holds a partly
      // filled column and must not be used.
      if (auto ok = read_column_definition(p, table.columns.emplace_back()); !ok) return ok;
    }
    if (accept_punct(p, ',')) continue;
    if (accept_punct(p, ')')) return {};
    return std::unexpected(p.expected(")"));
  }
}

// The order of the tests matters. Three of the forms begin with "(", so the column name list and
// (LIKE are recognized by lookahead before the plain "(" is consumed for read_elements, which
// would take their first word for the start of an element.
Parsed<void> read_body(Parser& p, TableDefinition& table) {
  if (column_names_start(p)) {
    if (auto ok = read_column_name_list(p, table.column_names, table.column_system_names); !ok) return ok;
    if (!accept_keyword(p, "AS")) return std::unexpected(p.expected("AS"));
    return read_as_query(p, table);
  }
  if (accept_keyword(p, "LIKE")) return read_like(p, table);
  if (accept_keyword(p, "AS")) return read_as_query(p, table);
  if (at_punct(p, '(') && peek_keyword_at(p, 1, "LIKE")) {
    // Passes "(" and LIKE, both already seen by the lookahead.
    skip(p);
    skip(p);
    table.like_in_parentheses = true;
    if (auto ok = read_like(p, table); !ok) return ok;
    return expect_punct(p, ')');
  }
  if (accept_punct(p, '(')) return read_elements(p, table);
  return std::unexpected(p.expected("("));
}

// Takes the options in any order and stops without an error at the first token it does not know,
// so the caller has to check what follows. A repeated RCDFMT overwrites the earlier name, while a
// repeated VOLATILE is refused.
Parsed<void> read_options(Parser& p, TableDefinition& table) {
  for (;;) {
    if (accept_keyword(p, "RCDFMT")) {
      auto name = expect_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      table.record_format = std::move(*name);
    } else if (accept_keywords(p, "ON", "REPLACE")) {
      // Relies on read_table_definition having set or_replace before the options are read.
      if (!table.or_replace) return std::unexpected(p.expected("OR REPLACE before ON REPLACE"));
      if (accept_keyword(p, "PRESERVE")) {
        table.on_replace_preserve_rows = true;
      } else {
        if (auto ok = expect_keyword(p, "DELETE"); !ok) return ok;
        table.on_replace_preserve_rows = false;
      }
      if (auto ok = expect_keyword(p, "ROWS"); !ok) return ok;
    } else if (at_keywords(p, {"ON", "COMMIT"})) {
      // ON COMMIT is left unread for the caller.
      return {};
    } else if (accept_keyword(p, "IN")) {
      if (at_keyword(p, "ASP")) return std::unexpected(p.expected("the end of the statement"));
      // The name is required but not kept; the table records only that the clause was given.
      auto name = expect_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      table.in_clause = true;
    } else if (at_keyword(p, "VOLATILE") || at_keywords(p, {"NOT", "VOLATILE"})) {
      // NotGiven doubles as the mark that no volatility was read yet, so VOLATILE NOT VOLATILE
      // fails at the second one.
      if (table.volatility != Tristate::NotGiven) return std::unexpected(p.expected("the end of the statement"));
      table.volatility = parse_volatile(p) ? Tristate::Yes : Tristate::No;
    } else if (accept_keyword(p, "UNIT")) {
      if (auto ok = parse_media_preference(p); !ok) return ok;
    } else {
      return {};
    }
  }
}

} // namespace

SqlError partitioned_or_materialized() { return not_supported("partitioned and materialized query tables"); }

// Only looks ahead. Each option is tested by two words, so a lone DATA or ENABLE is not taken for
// one.
bool materialized_query_options_start(const Parser& p) {
  return at_keywords(p, {"DATA", "INITIALLY"}) || at_keywords(p, {"REFRESH", "DEFERRED"}) ||
         at_keywords(p, {"REFRESH", "IMMEDIATE"}) || at_keywords(p, {"ENABLE", "QUERY"}) ||
         at_keywords(p, {"DISABLE", "QUERY"}) || at_keywords(p, {"MAINTAINED", "BY"});
}

// All three tokens are needed, so a column that is itself named PERIOD, as in PERIOD INT, is still
// read as a column.
bool system_time_period_starts(const Parser& p) {
  return current_token(p).is_word("PERIOD") && peek_keyword_at(p, 1, "SYSTEM_TIME") && token_ahead(p, 2).is_punct('(');
}

// Starts at SYSTEM_TIME; the caller has already skipped PERIOD. The begin column comes first, then
// the end column.
Parsed<void> read_system_time_period(Parser& p, SystemTimePeriod& period) {
  if (auto ok = expect_keyword(p, "SYSTEM_TIME"); !ok) return ok;
  if (auto ok = expect_punct(p, '('); !ok) return ok;
  if (auto ok = expect_name_into(p, period.begin); !ok) return ok;
  if (auto ok = expect_punct(p, ','); !ok) return ok;
  if (auto ok = expect_name_into(p, period.end); !ok) return ok;
  return expect_punct(p, ')');
}

Parsed<TableDefinition> create_table(Parser& p, bool or_replace) {
  return read_in_place<TableDefinition>([&](TableDefinition& table) { return read_table_definition(p, or_replace, table); });
}

Parsed<void> read_table_definition(Parser& p, bool or_replace, TableDefinition& table) {
  // Set first because read_options consults it for ON REPLACE.
  table.or_replace = or_replace;
  if (auto ok = parse_qualified_name_into(p, table.name); !ok) return ok;
  if (accept_keywords(p, "FOR", "SYSTEM", "NAME")) {
    auto system_name = expect_name(p);
    if (!system_name) return std::unexpected(std::move(system_name.error()));
    table.system_name = std::move(*system_name);
  }
  if (auto ok = read_body(p, table); !ok) return ok;
  return read_options(p, table);
}

// Stores nothing: the two accepted options ask for what is done anyway, and those asking for
// something else are refused after the loop.
Parsed<void> parse_copy_options(Parser& p) {
  for (;;) {
    if (accept_keywords(p, "EXCLUDING", "IDENTITY")) {
      // COLUMN ATTRIBUTES is optional, so the result is ignored.
      accept_keywords(p, "COLUMN", "ATTRIBUTES");
    } else if (!accept_keywords(p, "INCLUDING", "COLUMN", "DEFAULTS")) {
      break;
    }
  }
  if (at_keywords(p, {"INCLUDING", "IDENTITY"}))
    return std::unexpected(not_supported("INCLUDING IDENTITY: the identity attribute is not copied"));
  if (at_keywords(p, {"EXCLUDING", "COLUMN", "DEFAULTS"}) || at_keywords(p, {"USING", "TYPE", "DEFAULTS"}))
    return std::unexpected(
        not_supported("EXCLUDING COLUMN DEFAULTS and USING TYPE DEFAULTS: column defaults are copied"));
  // Has to come after the specific tests above, or their more precise messages would never be
  // given.
  if (at_keyword(p, "INCLUDING") || at_keyword(p, "EXCLUDING")) return std::unexpected(not_supported("that copy option"));
  return {};
}

Parsed<void> parse_media_preference(Parser& p) {
  if (accept_keyword(p, "ANY") || accept_keyword(p, "SSD")) return {};
  return std::unexpected(p.expected("ANY or SSD"));
}

// Expects the caller to have seen VOLATILE or NOT VOLATILE, so the accepts need no check. The
// result is true for VOLATILE and false for NOT VOLATILE, and CARDINALITY may follow either.
bool parse_volatile(Parser& p) {
  const bool negated = accept_keyword(p, "NOT");
  accept_keyword(p, "VOLATILE");
  accept_keyword(p, "CARDINALITY");
  return !negated;
}

} // namespace sql
