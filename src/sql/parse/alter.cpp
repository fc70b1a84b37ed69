// ALTER TABLE with its alterations, ALTER SEQUENCE, and ALTER FUNCTION / PROCEDURE, whose
// options are kept as source text.
#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// Looks ahead without consuming anything. PARTITIONING counts only with KEY after it, so ADD
// PARTITIONING INTEGER still goes on to be read as a column, while PARTITION and MATERIALIZED are
// taken on their own; a column with one of those names needs the word COLUMN before it.
bool at_partitioning(const Parser& p) {
  return at_keyword(p, "PARTITION") || at_keywords(p, {"PARTITIONING", "KEY"}) || at_keyword(p, "MATERIALIZED");
}

// Entered with SEQUENCE still the current token, which the first skip moves over.
Parsed<Statement> parse_alter_sequence(Parser& p) {
  skip(p);
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  stmt::AlterSequence sequence{std::move(*name), IdentityOptions{}};
  // Tested before the options are read, so that a data type is refused as unsupported instead of
  // being reported as a missing option.
  if (at_keyword(p, "AS")) return std::unexpected(not_supported("ALTER SEQUENCE ... AS data-type"));
  const std::size_t start = p.position;
  if (auto ok = parse_identity_options(p, sequence.options, true); !ok) return std::unexpected(std::move(ok.error()));
  // An unmoved position means that no option was read: ALTER SEQUENCE S alone is an error, not a
  // change of nothing.
  if (p.position == start)
    return std::unexpected(p.expected("RESTART, INCREMENT BY, MINVALUE, MAXVALUE, CYCLE, CACHE or ORDER"));
  return Statement{std::move(sequence)};
}

// Handles both forms, REPLACE with a whole new definition and ALTER with options. In either one
// the stored text begins after that keyword, and `replace` tells the forms apart.
Parsed<Statement> parse_alter_routine(Parser& p) {
  auto routine = parse_routine_designator(p);
  if (!routine) return std::unexpected(std::move(routine.error()));
  stmt::AlterRoutine altered{std::move(*routine), false, {}};
  std::size_t start = 0;
  if (accept_keyword(p, "REPLACE")) {
    start = p.position;
    // The new definition is read for its errors only; the statement keeps its text.
    auto definition = parse_routine_definition(p, altered.routine.is_function, false, altered.routine.name, start);
    if (!definition) return std::unexpected(std::move(definition.error()));
    altered.replace = true;
  } else {
    if (auto ok = expect_keyword(p, "ALTER"); !ok) return std::unexpected(std::move(ok.error()));
    start = p.position;
  }
  // Stops in front of the ";" or the end token and leaves it unread, so the terminator is never
  // part of the text.
  while (!at_end_of_statement(p) && !at_punct(p, ';')) {
    // Refused at any place among the options of the ALTER form. Only a Word token matches, so a
    // name written between quotation marks as "SPECIFIC" passes.
    if (!altered.replace && current_token(p).is_word("SPECIFIC"))
      return std::unexpected(p.expected("an option of the routine"));
    skip(p);
  }
  altered.text = p.text_since(start);
  if (altered.text.empty()) return std::unexpected(p.expected("the routine's options"));
  return Statement{Box<stmt::AlterRoutine>(std::move(altered))};
}

// Entered after ADD. The column is the last choice because COLUMN may be left out: whatever the
// earlier tests do not claim is read as a column definition, so a new kind of addition has to be
// tested before it.
Parsed<TableAlteration> parse_add(Parser& p) {
  if (at_partitioning(p)) return std::unexpected(partitioned_or_materialized());
  if (system_time_period_starts(p)) {
    skip(p); // PERIOD
    alter::AddPeriod added;
    if (auto ok = read_system_time_period(p, added.period); !ok) return std::unexpected(std::move(ok.error()));
    return added;
  }
  // Both words must match before either is consumed, so ADD VERSIONING INTEGER falls through and
  // adds a column named VERSIONING.
  if (accept_keywords(p, "VERSIONING", "USE")) {
    if (auto ok = expect_keywords(p, {"HISTORY", "TABLE"}); !ok) return std::unexpected(std::move(ok.error()));
    alter::AddVersioning versioning;
    if (auto ok = parse_qualified_name_into(p, versioning.history); !ok) return std::unexpected(std::move(ok.error()));
    versioning.extra_row = accept_keywords(p, "ON", "DELETE", "ADD", "EXTRA", "ROW");
    return versioning;
  }
  if (table_constraint_starts(p)) {
    auto constraint = parse_table_constraint(p);
    if (!constraint) return std::unexpected(std::move(constraint.error()));
    return alter::AddConstraint{std::move(*constraint)};
  }
  accept_keyword(p, "COLUMN");
  auto column = parse_column_definition(p);
  if (!column) return std::unexpected(std::move(column.error()));
  return alter::AddColumn{std::move(*column)};
}

// Entered after DROP. As in parse_add, a bare column name is what remains when no other form
// matches.
Parsed<TableAlteration> parse_drop_part(Parser& p) {
  if (at_partitioning(p)) return std::unexpected(partitioned_or_materialized());
  if (accept_keywords(p, "PERIOD", "SYSTEM_TIME")) return alter::DropPeriod{};
  // DROP VERSIONING; a column of that name is dropped as COLUMN VERSIONING, or with CASCADE or RESTRICT.
  if (at_keyword(p, "VERSIONING") && !peek_keyword_at(p, 1, "CASCADE") && !peek_keyword_at(p, 1, "RESTRICT")) {
    skip(p);
    return alter::DropVersioning{};
  }
  // A primary key is dropped without a name, so it stays apart from the four kinds below, which
  // all need one.
  if (accept_keywords(p, "PRIMARY", "KEY")) return alter::DropPrimaryKey{accept_cascade_or_restrict(p)};
  std::optional<alter::ConstraintKind> kind;
  if (accept_keyword(p, "CHECK")) kind = alter::ConstraintKind::Check;
  else if (accept_keyword(p, "UNIQUE")) kind = alter::ConstraintKind::Unique;
  else if (accept_keyword(p, "CONSTRAINT")) kind = alter::ConstraintKind::Constraint;
  else if (accept_keywords(p, "FOREIGN", "KEY")) kind = alter::ConstraintKind::ForeignKey;
  if (kind) {
    // The name may come with a schema. The dereference of `name` below relies on
    // parse_constraint_name having set it whenever it succeeds.
    std::optional<Name> name, schema;
    if (auto ok = parse_constraint_name(p, name, schema); !ok) return std::unexpected(std::move(ok.error()));
    const bool cascade = accept_cascade_or_restrict(p);
    return alter::DropConstraint{*kind, std::move(*name), cascade, std::move(schema)};
  }
  accept_keyword(p, "COLUMN");
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  return alter::DropColumn{std::move(*name), accept_cascade_or_restrict(p)};
}

// SET GENERATED, AS IDENTITY and the sequence options of an identity column, repeated while a
// pass reads something.
Parsed<alter::ColumnChange> parse_identity_change(Parser& p) {
  // All passes write into this one object, so SET GENERATED ALWAYS SET INCREMENT BY 2 gives a
  // single change that holds both.
  alter::AlterIdentity identity;
  const std::size_t first = p.position;
  std::size_t pass = 0;
  do {
    pass = p.position;
    while (accept_keywords(p, "SET", "GENERATED")) {
      if (accept_keyword(p, "ALWAYS")) {
        identity.generated = alter::Generation::Always;
      } else {
        if (auto ok = expect_keywords(p, {"BY", "DEFAULT"}); !ok) return std::unexpected(std::move(ok.error()));
        identity.generated = alter::Generation::ByDefault;
      }
      // The parenthesised options are optional: AS IDENTITY alone is consumed and changes nothing
      // more.
      if (accept_keywords(p, "AS", "IDENTITY") && accept_punct(p, '(')) {
        if (auto ok = parse_identity_options(p, identity.identity_options, false); !ok)
          return std::unexpected(std::move(ok.error()));
        if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
      }
    }
    // Remembered so that the SET can be given back when no sequence option follows it.
    const std::size_t before_set = p.position;
    const bool set = accept_keyword(p, "SET");
    const std::size_t after_set = p.position;
    if (auto ok = parse_identity_options(p, identity.identity_options, !set); !ok)
      return std::unexpected(std::move(ok.error()));
    // With SET FOO as the only input, the position returns to SET, which equals `first`, so the
    // error below is raised at SET and not at FOO. After an earlier option, as in RESTART SET FOO,
    // the change ends before the SET.
    if (set && p.position == after_set) { // a SET that no option follows is not ours
      p.position = before_set;
      break;
    }
  } while (p.position != pass);
  // The message lists the other column changes too, because parse_column_change comes here when
  // none of its own phrases matched.
  if (p.position == first)
    return std::unexpected(
        p.expected("SET DATA TYPE, SET/DROP DEFAULT, SET/DROP NOT NULL, SET GENERATED, DROP IDENTITY or RESTART"));
  return identity;
}

// Each phrase is matched whole or not consumed at all, so several can begin with SET or DROP and
// the next test still starts at the same token.
Parsed<alter::ColumnChange> parse_column_change(Parser& p) {
  if (accept_keywords(p, "SET", "DATA", "TYPE")) {
    auto type = parse_type_or_distinct_type(p);
    if (!type) return std::unexpected(std::move(type.error()));
    return alter::SetDataType{std::move(*type)};
  }
  if (accept_keywords(p, "SET", "NOT", "NULL")) return alter::SetNotNull{true};
  if (accept_keywords(p, "DROP", "NOT", "NULL")) return alter::SetNotNull{false};
  if (accept_keywords(p, "SET", "DEFAULT") || accept_keywords(p, "SET", "WITH", "DEFAULT")) {
    auto value = parse_default_value(p);
    if (!value) return std::unexpected(std::move(value.error()));
    return alter::SetDefault{std::move(*value)};
  }
  // An empty value stands for removing the default.
  if (accept_keywords(p, "DROP", "DEFAULT")) return alter::SetDefault{std::nullopt};
  if (accept_keywords(p, "DROP", "IDENTITY")) return alter::DropIdentity{};
  if (accept_keywords(p, "DROP", "GENERATED") || accept_keywords(p, "DROP", "ROW", "CHANGE", "TIMESTAMP"))
    return alter::DropGenerated{};
  // Must come before parse_identity_change, which would give back the SET and report a general
  // error.
  if (at_keywords(p, {"SET", "IMPLICITLY", "HIDDEN"}) || at_keywords(p, {"SET", "NOT", "HIDDEN"}))
    return std::unexpected(not_supported("changing whether a column is hidden"));
  return parse_identity_change(p);
}

// Reads one change for the column; a second one, such as SET DEFAULT after SET NOT NULL, needs an
// ALTER of its own.
Parsed<TableAlteration> parse_alter_column(Parser& p) {
  accept_keyword(p, "COLUMN");
  auto column = expect_name(p);
  if (!column) return std::unexpected(std::move(column.error()));
  auto change = parse_column_change(p);
  if (!change) return std::unexpected(std::move(change.error()));
  return alter::AlterColumn{std::move(*column), std::move(*change)};
}

Parsed<Statement> parse_alter_table(Parser& p) {
  if (auto ok = expect_keyword(p, "TABLE"); !ok) return std::unexpected(std::move(ok.error()));
  auto table = parse_qualified_name(p);
  if (!table) return std::unexpected(std::move(table.error()));
  stmt::AlterTable altered{std::move(*table), {}};
  while (true) {
    // A placeholder: each branch below either assigns over it or returns, so its empty message
    // never gets out.
    Parsed<TableAlteration> alteration = std::unexpected(SqlError::not_supported(""));
    if (accept_keyword(p, "ADD")) alteration = parse_add(p);
    else if (accept_keyword(p, "DROP")) alteration = parse_drop_part(p);
    else if (accept_keyword(p, "ALTER")) alteration = parse_alter_column(p);
    else if (at_keyword(p, "VOLATILE") || at_keywords(p, {"NOT", "VOLATILE"})) alteration = alter::SetVolatile{parse_volatile(p)};
    else if (!altered.alterations.empty()) return Statement{std::move(altered)};
    else if (at_keyword(p, "APPEND") || at_keyword(p, "ACTIVATE") || at_keyword(p, "DEACTIVATE"))
      return std::unexpected(not_supported("that ALTER TABLE attribute"));
    else
      return std::unexpected(p.expected("ADD, DROP or ALTER"));
    if (!alteration) return std::unexpected(std::move(alteration.error()));
    altered.alterations.push_back(std::move(*alteration));
    // The comma is optional: ADD A INTEGER, ADD B INTEGER and the same text without the comma give
    // the same two alterations.
    accept_punct(p, ',');
  }
}

} // namespace

// Consumes only ALTER and then looks ahead; the function chosen reads the object's own keyword.
Parsed<Statement> parse_alter(Parser& p) {
  if (auto ok = expect_keyword(p, "ALTER"); !ok) return std::unexpected(std::move(ok.error()));
  if (at_keyword(p, "FUNCTION") || at_keyword(p, "PROCEDURE") || at_keywords(p, {"SPECIFIC", "FUNCTION"}) ||
      at_keywords(p, {"SPECIFIC", "PROCEDURE"}))
    return parse_alter_routine(p);
  if (at_keyword(p, "SEQUENCE")) return parse_alter_sequence(p);
  // Triggers, masks and permissions are altered as written; the checking does not model them.
  if (at_keyword(p, "TRIGGER") || at_keyword(p, "MASK") || at_keyword(p, "PERMISSION"))
    return std::unexpected(not_supported("that ALTER statement"));
  // Anything not recognised above ends here, where the missing TABLE is reported.
  return parse_alter_table(p);
}

} // namespace sql
