// COMMENT ON and LABEL ON: one object's text, one column's, a list of columns of a table, or
// (COMMENT ON only) a list of a routine's parameters.
#include <array>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The kinds of object named by their word and a name, kept as written; a SCHEMA has one name.
constexpr std::array<std::string_view, 8> kObjectWords{"VARIABLE", "TYPE",       "SCHEMA",  "CONSTRAINT",
                                                       "MASK",     "PERMISSION", "PACKAGE", "XSROBJECT"};

bool at_object_word(const Parser& p) {
  for (std::string_view w : kObjectWords)
    if (at_keyword(p, w)) return true;
  return false;
}

// IS string, the text of the single-object form.
Parsed<void> read_is(Parser& p, CommentOrLabel& record) {
  if (auto ok = expect_keyword(p, "IS"); !ok) return ok;
  auto text = expect_string(p);
  if (!text) return std::unexpected(std::move(text.error()));
  record.text = std::move(*text);
  return {};
}

// Whether a name and "(" follow: the column-list form. Reads nothing.
bool column_list_follows(Parser& p) {
  const std::size_t start = p.position;
  const bool list = parse_qualified_name(p).has_value() && at_punct(p, '(');
  p.position = start;
  return list;
}


// The single-column form, after COLUMN: table.column, schema.table.column in SQL naming, and
// schema/table.column or table.column in system naming.
Parsed<CommentTarget> parse_column_target(Parser& p) {
  auto first = expect_name(p);
  if (!first) return std::unexpected(std::move(first.error()));
  const char separator = p.naming == Naming::sql ? '.' : '/';
  if (accept_punct(p, separator)) {
    auto second = expect_name(p);
    if (!second) return std::unexpected(std::move(second.error()));
    if (accept_punct(p, '.')) {
      auto third = expect_name(p);
      if (!third) return std::unexpected(std::move(third.error()));
      return comment_target::Column{std::move(*first), std::move(*second), std::move(*third)};
    }
    if (p.naming == Naming::system) return std::unexpected(p.expected("a column name"));
    return comment_target::Column{std::nullopt, std::move(*first), std::move(*second)};
  }
  if (accept_punct(p, '.')) {
    auto second = expect_name(p);
    if (!second) return std::unexpected(std::move(second.error()));
    if (accept_punct(p, '.')) { // schema.table.column in system naming too
      auto third = expect_name(p);
      if (!third) return std::unexpected(std::move(third.error()));
      return comment_target::Column{std::move(*first), std::move(*second), std::move(*third)};
    }
    return comment_target::Column{std::nullopt, std::move(*first), std::move(*second)};
  }
  return std::unexpected(p.expected("."));
}

// "(" column [TEXT] IS string {"," ...} ")"; TEXT for LABEL ON only.
Parsed<std::vector<ColumnText>> parse_column_texts(Parser& p, bool comment) {
  std::vector<ColumnText> columns;
  while (true) {
    auto column = expect_name(p);
    if (!column) return std::unexpected(std::move(column.error()));
    const bool is_text = comment || accept_keyword(p, "TEXT");
    if (auto ok = expect_keyword(p, "IS"); !ok) return std::unexpected(std::move(ok.error()));
    auto text = expect_string(p);
    if (!text) return std::unexpected(std::move(text.error()));
    columns.push_back(ColumnText{std::move(*column), std::move(*text), is_text});
    if (accept_punct(p, ',')) continue;
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    return columns;
  }
}

Statement make_statement(CommentOrLabel record, bool comment) {
  if (comment) return Statement{stmt::CommentOn{std::move(record)}};
  return Statement{stmt::LabelOn{std::move(record)}};
}

} // namespace

Parsed<Statement> parse_comment_or_label(Parser& p, bool comment) {
  skip(p);
  if (auto ok = expect_keyword(p, "ON"); !ok) return std::unexpected(std::move(ok.error()));
  CommentOrLabel record;
  record.is_text = comment;
  const bool column_word = accept_keyword(p, "COLUMN");
  const bool column_list = column_list_follows(p);
  if (column_word && !column_list) {
    auto target = parse_column_target(p);
    if (!target) return std::unexpected(std::move(target.error()));
    record.target = std::move(*target);
    if (accept_keyword(p, "TEXT")) record.is_text = true; // the column's text, not its heading
    if (auto ok = read_is(p, record); !ok) return std::unexpected(std::move(ok.error()));
    return make_statement(std::move(record), comment);
  }
  enum class Kind { table, index, alias } kind = Kind::table;
  if (!column_list) {
    if (accept_keyword(p, "TABLE") || accept_keyword(p, "VIEW")) kind = Kind::table;
    else if (accept_keyword(p, "INDEX")) kind = Kind::index;
    else if (accept_keyword(p, "ALIAS")) kind = Kind::alias;
    else if (at_keyword(p, "SEQUENCE") || at_keyword(p, "TRIGGER")) {
      const bool sequence = advance(p).text == "SEQUENCE";
      auto name = parse_qualified_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      if (sequence) record.target = comment_target::Sequence{std::move(*name)};
      else record.target = comment_target::Trigger{std::move(*name)};
      if (auto ok = read_is(p, record); !ok) return std::unexpected(std::move(ok.error()));
      return make_statement(std::move(record), comment);
    } else if (at_routine_designator(p)) {
      auto routine = parse_routine_designator(p);
      if (!routine) return std::unexpected(std::move(routine.error()));
      record.target = comment_target::Routine{std::move(*routine)};
      if (auto ok = read_is(p, record); !ok) return std::unexpected(std::move(ok.error()));
      return make_statement(std::move(record), comment);
    } else if (comment && accept_keyword(p, "PARAMETER")) {
      // The "(" after the routine's name opens the parameters' texts, not a list of types. The
      // name alone, before that "(", names a procedure or a function, as ROUTINE does.
      RoutineDesignator routine;
      if (column_list_follows(p)) {
        routine.is_function = true;
        if (auto ok = parse_qualified_name_into(p, routine.name); !ok) return std::unexpected(std::move(ok.error()));
      } else if (auto read = parse_routine_kind_and_name(p)) {
        routine = std::move(*read);
        // The data types of the routine's signature may stand between its name and the texts:
        // a list whose first item is no name followed by IS.
        if (!routine.specific && at_punct(p, '(') && !(peek_next(p).is_name() && peek_keyword_at(p, 2, "IS"))) {
          skip(p);
          auto types = parse_parameter_types(p);
          if (!types) return std::unexpected(std::move(types.error()));
          routine.parameter_types = std::move(*types);
        }
      } else {
        return std::unexpected(std::move(read.error()));
      }
      record.target = comment_target::Parameters{std::move(routine)};
      if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
      auto parameters = parse_column_texts(p, comment);
      if (!parameters) return std::unexpected(std::move(parameters.error()));
      record.columns = std::move(*parameters);
      return make_statement(std::move(record), comment);
    } else if (at_object_word(p)) {
      comment_target::Object object{std::string(advance(p).text), {}};
      if (object.kind == "SCHEMA") {
        if (auto ok = expect_name_into(p, object.name.name); !ok) return std::unexpected(std::move(ok.error()));
      } else if (auto ok = parse_qualified_name_into(p, object.name); !ok) {
        return std::unexpected(std::move(ok.error()));
      }
      record.target = std::move(object);
      if (auto ok = read_is(p, record); !ok) return std::unexpected(std::move(ok.error()));
      return make_statement(std::move(record), comment);
    } else {
      return std::unexpected(p.expected("TABLE, COLUMN, INDEX or ALIAS"));
    }
  }
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  switch (kind) {
  case Kind::table: record.target = comment_target::Table{std::move(*name)}; break;
  case Kind::index: record.target = comment_target::Index{std::move(*name)}; break;
  case Kind::alias: record.target = comment_target::Alias{std::move(*name)}; break;
  }
  if (accept_punct(p, '(')) {
    auto columns = parse_column_texts(p, comment);
    if (!columns) return std::unexpected(std::move(columns.error()));
    record.columns = std::move(*columns);
    return make_statement(std::move(record), comment);
  }
  if (auto ok = read_is(p, record); !ok) return std::unexpected(std::move(ok.error()));
  return make_statement(std::move(record), comment);
}

} // namespace sql
