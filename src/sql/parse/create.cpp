// CREATE statements: the choice of object after CREATE [OR REPLACE], and the bodies of indexes,
// views, aliases, schemas, sequences and global variables. Tables and types have readers of
// their own.
#include <string>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// Wraps the finished record of an object as a statement. Callers move the record in, and it is
// moved on into the node.
template <class Record>
Statement make(Record record) {
  return Statement{StatementNode(std::move(record))};
}

// Shared by the two checks in index_body, one before and one after a key's name, so that both give
// the same message.
SqlError derived_key() { return not_supported("an expression as an index key (derived-key indexes)"); }

// An index key must be a plain column: the token after its name is a word other than AS (ASC,
// DESC), "," or ")".
bool plain_key_follows(const Parser& p) {
  // The parser must still stand on the key's first token, since peek_next looks at the one behind
  // it. UPPER(a) fails on its parenthesis, while a DESC passes.
  const Token& after = peek_next(p);
  return (after.is_word() && after.text != "AS") || after.is_punct(",") || after.is_punct(")");
}

// A power of two shares no bit with its predecessor: 64 & 63 is 0, but 96 & 95 is 64. The lower
// bound also keeps out 0, which would pass the bit test.
bool is_page_size(std::uint64_t n) { return n >= 8 && n <= 512 && (n & (n - 1)) == 0; }

// The index arrives with the flags that parse_create read before INDEX; encoded_vector decides
// below which clauses are allowed.
Parsed<Statement> index_body(Parser& p, stmt::CreateIndex index, bool or_replace) {
  if (or_replace) return std::unexpected(p.expected("VIEW, TABLE, ALIAS or another object OR REPLACE allows"));
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  index.name = std::move(*name);
  if (auto ok = expect_keyword(p, "ON"); !ok) return std::unexpected(std::move(ok.error()));
  auto table = parse_qualified_name(p);
  if (!table) return std::unexpected(std::move(table.error()));
  index.table = std::move(*table);
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  for (;;) {
    if (!plain_key_follows(p)) return std::unexpected(derived_key());
    auto column = expect_name(p);
    if (!column) return std::unexpected(std::move(column.error()));
    IndexKey key{std::move(*column), false};
    // ASC is the default and needs only to be consumed. After ASC a DESC is not tried, so a ASC
    // DESC fails the check below.
    if (!accept_keyword(p, "ASC") && accept_keyword(p, "DESC")) key.descending = true;
    // Catches what the look-ahead lets through: in a CONCAT b the word after the name passes
    // plain_key_follows, but no comma or parenthesis follows here.
    if (!at_punct(p, ',') && !at_punct(p, ')')) return std::unexpected(derived_key());
    index.keys.push_back(std::move(key));
    if (!accept_punct(p, ',')) break;
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  // The clauses may come in any order. The loop runs until a round matches none of them, and what
  // is left is for the caller to judge.
  for (;;) {
    if (accept_keyword(p, "UNIT")) {
      // The preference is checked for its form, and its value is not kept.
      if (auto ok = parse_media_preference(p); !ok) return std::unexpected(std::move(ok.error()));
    } else if (accept_keyword(p, "RCDFMT")) {
      auto rcdfmt = expect_name(p);
      if (!rcdfmt) return std::unexpected(std::move(rcdfmt.error()));
      index.rcdfmt = std::move(*rcdfmt);
    } else if (accept_keyword(p, "PARTITIONED") || accept_keywords(p, "NOT", "PARTITIONED")) {
      // Whether the index over a partitioned table is partitioned as well: the host's to judge.
    } else if (accept_keyword(p, "PAGESIZE")) {
      auto size = parse_unsigned_integer(p);
      if (!size) return std::unexpected(std::move(size.error()));
      // The size is validated but not stored in the index: 64 is accepted and leaves no trace, 96
      // is an error.
      if (!is_page_size(*size))
        return std::unexpected(SqlError::sql_state(
            -1583, "428DE", "PAGESIZE " + std::to_string(*size) + " is not a page size an index can have"));
    } else if (index.encoded_vector && accept_keyword(p, "WITH")) {
      // WITH n DISTINCT VALUES: the expected number of keys, a hint for the vector's size.
      if (auto n = parse_unsigned_integer(p); !n) return std::unexpected(std::move(n.error()));
      // The number before these words is read and dropped; the clause is accepted for its form.
      if (auto ok = expect_keywords(p, {"DISTINCT", "VALUES"}); !ok) return std::unexpected(std::move(ok.error()));
    } else if (index.encoded_vector && accept_keyword(p, "INCLUDE")) {
      if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
      do {
        auto aggregate = parse_condition_with_text(p);
        if (!aggregate) return std::unexpected(std::move(aggregate.error()));
        // Parsing serves to check the aggregate and to find where it ends; what the index keeps is
        // its source text.
        index.include.push_back(std::move(aggregate->text));
      } while (accept_punct(p, ','));
      if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    } else if (accept_keyword(p, "WHERE")) {
      auto condition = parse_condition_with_text(p);
      if (!condition) return std::unexpected(std::move(condition.error()));
      // The condition is kept twice, as a tree and as the text it was written in.
      index.condition = std::move(condition->expr);
      index.condition_text = std::move(condition->text);
    } else if (at_keyword(p, "INCLUDE")) {
      // An encoded vector index has taken its INCLUDE in the branch above, so this one belongs to
      // an ordinary index, where the clause is not allowed.
      return std::unexpected(p.expected("WHERE, RCDFMT or the end of the statement"));
    } else {
      return make(std::move(index));
    }
  }
}

Parsed<Statement> view_body(Parser& p, bool or_replace) {
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  std::optional<Name> system_name;
  if (accept_keywords(p, "FOR", "SYSTEM", "NAME")) {
    auto n = expect_name(p);
    if (!n) return std::unexpected(std::move(n.error()));
    system_name = std::move(*n);
  }
  std::vector<Name> columns;
  std::vector<std::optional<Name>> column_system_names;
  // The list is optional. Its reader starts at the parenthesis, which is tested and not consumed
  // here, and fills the names and their system names together.
  if (at_punct(p, '('))
    if (auto ok = read_column_name_list(p, columns, column_system_names); !ok)
      return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  // Noted after AS, so the stored text starts with the query itself.
  const std::size_t start = p.position;
  auto query = parse_nested_query(p);
  if (!query) return std::unexpected(std::move(query.error()));
  // The text is taken here, before WITH CHECK OPTION and RCDFMT are read, so neither becomes part
  // of the view's query.
  stmt::CreateView view{std::move(*name), std::move(system_name), std::move(columns), std::move(column_system_names),
                        std::move(*query), p.text_since(start)};
  view.or_replace = or_replace;
  if (accept_keyword(p, "WITH")) {
    // CASCADED and a bare WITH CHECK OPTION need no mark of their own: local_check becomes true
    // for LOCAL alone.
    if (!accept_keyword(p, "CASCADED")) view.local_check = accept_keyword(p, "LOCAL");
    if (auto ok = expect_keywords(p, {"CHECK", "OPTION"}); !ok) return std::unexpected(std::move(ok.error()));
    view.check_option = true;
  }
  // The order is fixed: RCDFMT is looked for after the check option, not before it.
  if (accept_keyword(p, "RCDFMT")) {
    auto rcdfmt = expect_name(p);
    if (!rcdfmt) return std::unexpected(std::move(rcdfmt.error()));
    view.rcdfmt = std::move(*rcdfmt);
  }
  return make(std::move(view));
}

Parsed<Statement> alias_body(Parser& p, bool or_replace) {
  stmt::CreateAlias alias;
  alias.or_replace = or_replace;
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  alias.name = std::move(*name);
  if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  auto table = parse_qualified_name(p);
  if (!table) return std::unexpected(std::move(table.error()));
  alias.table = std::move(*table);
  // The parenthesis names one member of the table, as in FOR lib.file(mbr); without it
  // alias.member stays unset.
  if (accept_punct(p, '(')) {
    auto member = expect_name(p);
    if (!member) return std::unexpected(std::move(member.error()));
    alias.member = std::move(*member);
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  }
  return make(std::move(alias));
}

Parsed<Statement> schema_body(Parser& p) {
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  // Refused by name so that the message says what is missing, instead of a general syntax error on
  // the leftover word.
  if (at_keyword(p, "AUTHORIZATION")) return std::unexpected(not_supported("CREATE SCHEMA AUTHORIZATION"));
  return make(stmt::CreateSchema{std::move(*name)});
}

Parsed<Statement> sequence_body(Parser& p, bool or_replace) {
  stmt::CreateSequence sequence;
  sequence.or_replace = or_replace;
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  sequence.name = std::move(*name);
  if (accept_keywords(p, "FOR", "SYSTEM", "NAME")) {
    auto system_name = expect_name(p);
    if (!system_name) return std::unexpected(std::move(system_name.error()));
    sequence.system_name = std::move(*system_name);
  }
  for (;;) {
    // AS and the identity options may alternate, so the rounds repeat until one consumes nothing.
    // After AS INTEGER START WITH 1 the last round finds the position unchanged and returns;
    // without the comparison the loop would have no end.
    const std::size_t before = p.position;
    if (accept_keyword(p, "AS")) {
      auto type = parse_data_type(p);
      if (!type) return std::unexpected(std::move(type.error()));
      sequence.data_type = std::move(*type);
    }
    if (auto ok = parse_identity_options(p, sequence.options, false); !ok) return std::unexpected(std::move(ok.error()));
    if (p.position == before) return make(std::move(sequence));
  }
}

Parsed<Statement> variable_body(Parser& p, bool or_replace) {
  stmt::CreateVariable variable;
  variable.or_replace = or_replace;
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  variable.name = std::move(*name);
  // This and the next form are refused before the type is read, because the type reader would
  // otherwise meet their words and give a less helpful error.
  if (at_keyword(p, "ARRAY")) return std::unexpected(not_supported("a global variable of an array type"));
  if (at_keywords(p, {"FOR", "SYSTEM"})) return std::unexpected(not_supported("CREATE VARIABLE FOR SYSTEM NAME"));
  auto type = parse_type_or_distinct_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  variable.data_type = std::move(*type);
  // The keyword has to be remembered before skip consumes it, since it sets the flag once the
  // value is read. With neither keyword the default fields stay untouched.
  const bool constant = at_keyword(p, "CONSTANT");
  if (constant || at_keyword(p, "DEFAULT")) {
    skip(p);
    auto value = parse_condition_with_text(p);
    if (!value) return std::unexpected(std::move(value.error()));
    variable.default_value = std::move(value->expr);
    variable.default_text = std::move(value->text);
    variable.constant = constant;
  }
  return make(std::move(variable));
}

// A table that is partitioned, or a materialized query table (whose reader stopped at its options
// after the fullselect), is a table of the host that is not modelled.
Parsed<Statement> table_statement(Parser& p, bool or_replace) {
  // The reader fills the definition inside the statement itself, so a large table record is not
  // built elsewhere and moved in.
  auto statement = statement_in_place<stmt::CreateTable>(p, [or_replace](Parser& q, stmt::CreateTable& table) {
    return read_table_definition(q, or_replace, table.definition);
  });
  if (!statement) return statement;
  // Whether the table comes from a query is known once its definition has been read. Materialized
  // query options are looked for in that case alone, partitioning in both.
  const bool from_query = std::get<stmt::CreateTable>(statement->node).definition.query.has_value();
  if (at_keywords(p, {"PARTITION", "BY"}) || (from_query && materialized_query_options_start(p)))
    return std::unexpected(partitioned_or_materialized());
  return statement;
}

} // namespace

Parsed<Statement> parse_create(Parser& p) {
  // The position of CREATE itself is kept for routines, whose reader gets it along with the name.
  const std::size_t create = p.position;
  if (auto ok = expect_keyword(p, "CREATE"); !ok) return std::unexpected(std::move(ok.error()));
  // Read once for the various objects. Those that do not allow it refuse it themselves: index_body
  // before the name, parse_create_type after it.
  const bool or_replace = accept_keywords(p, "OR", "REPLACE");
  if (accept_keyword(p, "TABLE")) return table_statement(p, or_replace);
  if (accept_keyword(p, "TRIGGER")) return parse_create_trigger(p, or_replace);
  // Must be determined before the skip below, because afterwards the keyword that tells a function
  // from a procedure is gone.
  const bool function = at_keyword(p, "FUNCTION");
  if (function || at_keyword(p, "PROCEDURE")) {
    skip(p);
    auto name = parse_qualified_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    return parse_routine_definition(p, function, or_replace, std::move(*name), create);
  }
  stmt::CreateIndex index;
  // UNIQUE commits to an index, so from here on a missing INDEX is an error and no other object is
  // tried.
  if (accept_keyword(p, "UNIQUE")) {
    index.unique = true;
    index.where_not_null = accept_keywords(p, "WHERE", "NOT", "NULL");
    if (auto ok = expect_keyword(p, "INDEX"); !ok) return std::unexpected(std::move(ok.error()));
    return index_body(p, std::move(index), or_replace);
  }
  index.encoded_vector = accept_keywords(p, "ENCODED", "VECTOR");
  if (accept_keyword(p, "INDEX")) return index_body(p, std::move(index), or_replace);
  // ENCODED VECTOR has been consumed by now and nothing but an index can follow it. When it was
  // absent the flag is false and the search goes on.
  if (index.encoded_vector) return std::unexpected(p.expected("INDEX"));
  if (accept_keyword(p, "TYPE")) return parse_create_type(p, or_replace);
  if (accept_keyword(p, "ALIAS")) return alias_body(p, or_replace);
  if (accept_keyword(p, "VIEW")) return view_body(p, or_replace);
  // COLLECTION is accepted as another word for SCHEMA and gives the same statement.
  if (accept_keyword(p, "SCHEMA") || accept_keyword(p, "COLLECTION")) return schema_body(p);
  if (accept_keyword(p, "SEQUENCE")) return sequence_body(p, or_replace);
  if (accept_keyword(p, "VARIABLE")) return variable_body(p, or_replace);
  return std::unexpected(not_supported("that CREATE statement"));
}

// Entered after TYPE. Reads either an array type, when ARRAY follows the source type, or a
// distinct type based on that source type.
Parsed<Statement> parse_create_type(Parser& p, bool or_replace) {
  stmt::CreateType type;
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  type.name = std::move(*name);
  if (or_replace) return std::unexpected(not_supported("CREATE OR REPLACE TYPE"));
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  auto source = parse_data_type(p);
  if (!source) return std::unexpected(std::move(source.error()));
  type.source_type = std::move(*source);
  if (accept_keyword(p, "ARRAY")) {
    if (auto ok = expect_punct(p, '['); !ok) return std::unexpected(std::move(ok.error()));
    type.array = true;
    // Empty brackets mean the largest cardinality, 2147483647; a written number replaces it below.
    type.cardinality = 2147483647;
    if (!accept_punct(p, ']')) {
      const Token& t = current_token(p);
      std::uint64_t value = 0;
      bool valid = t.kind == TokenKind::Number;
      std::string_view digits = t.text;
      // A sign may be part of the number token, so +10 is read as 10. The limit on length turns
      // down long digit strings before the loop starts.
      if (digits.starts_with('+')) digits.remove_prefix(1);
      valid = valid && !digits.empty() && digits.size() <= 20;
      // The limit is checked after each digit, so a value that is still valid is at most
      // 2147483647 and ten times that plus nine fits in 64 bits. For 2147483648 the ninth digit
      // gives 214748364 and the tenth exceeds the limit. In 12.5 the point ends the loop.
      for (char c : digits) {
        if (!valid) break;
        valid = c >= '0' && c <= '9';
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 2147483647) valid = false;
      }
      // Zero passes the loop as a proper number and has to be refused here. The token is skipped
      // after this check, so the error is raised while the parser still stands on it.
      if (!valid || value == 0) return std::unexpected(p.expected("the largest cardinality, 1 to 2147483647"));
      skip(p);
      type.cardinality = value;
      if (auto ok = expect_punct(p, ']'); !ok) return std::unexpected(std::move(ok.error()));
    }
    return make(std::move(type));
  }
  // The words are optional and change nothing in the statement.
  accept_keywords(p, "WITH", "COMPARISONS");
  // NOT FINAL and UNDER mark a structured type, which is named in the message instead of being
  // left over as unexpected words.
  if (accept_keywords(p, "NOT", "FINAL") || at_keyword(p, "UNDER")) return std::unexpected(not_supported("structured types"));
  return make(std::move(type));
}

} // namespace sql
