// Column definitions of CREATE TABLE and ALTER TABLE ... ADD COLUMN: the name, the type and the
// attributes in any order (nullability, default, generation, hiding, system name, constraints).
#include <algorithm>
#include <array>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The special registers a generated column may take its value from, as the text keeps them.
constexpr std::array<std::string_view, 6> kGeneratedRegisters{"SESSION_USER", "USER", "CURRENT_USER", "SYSTEM_USER",
                                                              "CURRENT_SERVER", "CURRENT SERVER"};

// The register of kGeneratedRegisters whose words are next, directly followed by ")".
std::optional<std::string_view> generated_register_at(const Parser& p) {
  for (std::string_view reg : kGeneratedRegisters) {
    std::size_t blank = reg.find(' ');
    std::size_t words = 1;
    bool match = peek_keyword_at(p, 0, reg.substr(0, blank));
    if (match && blank != std::string_view::npos) {
      match = peek_keyword_at(p, 1, reg.substr(blank + 1));
      words = 2;
    }
    if (match && p.position + words < p.tokens.size() && p.tokens[p.position + words].is_punct(")")) return reg;
  }
  return std::nullopt;
}

// GENERATED, already consumed, and the rest of its clause into the column.
Parsed<void> parse_generated_clause(Parser& p, ColumnDefinition& column) {
  bool always = true;
  if (!accept_keyword(p, "ALWAYS")) {
    if (auto ok = expect_keywords(p, {"BY", "DEFAULT"}); !ok) return ok;
    always = false;
  }
  if (accept_keywords(p, "FOR", "EACH", "ROW", "ON", "UPDATE", "AS", "ROW", "CHANGE", "TIMESTAMP")) {
    column.generated = generated::RowChangeTimestamp{always};
    return {};
  }
  if (auto ok = expect_keyword(p, "AS"); !ok) return ok;
  if (always) { // the columns of the system time period are generated always
    std::optional<generated::SystemTimeColumn> kind;
    if (accept_keywords(p, "ROW", "BEGIN")) kind = generated::SystemTimeColumn::RowBegin;
    else if (accept_keywords(p, "ROW", "END")) kind = generated::SystemTimeColumn::RowEnd;
    else if (accept_keywords(p, "TRANSACTION", "START", "ID")) kind = generated::SystemTimeColumn::TransactionStartId;
    if (kind) {
      column.generated = generated::SystemTime{*kind};
      return {};
    }
  }
  if (accept_keyword(p, "IDENTITY")) {
    IdentityOptions options;
    options.always = always;
    if (accept_punct(p, '(')) {
      if (auto ok = parse_identity_options(p, options, false); !ok) return ok;
      if (auto ok = expect_punct(p, ')'); !ok) return ok;
    }
    column.identity = std::move(options);
    return {};
  }
  if (!accept_punct(p, '('))
    return std::unexpected(p.expected("IDENTITY, ( or FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP"));
  std::optional<std::string> text;
  if (accept_keywords(p, "DATA", "CHANGE", "OPERATION")) {
    text = "DATA CHANGE OPERATION";
  } else if (auto reg = generated_register_at(p)) {
    text = std::string(*reg);
    skip(p);
    if (reg->find(' ') != std::string_view::npos) skip(p);
  }
  if (text) {
    if (auto ok = expect_punct(p, ')'); !ok) return ok;
    column.generated = generated::Text{std::move(*text), always};
    return {};
  }
  auto expression = parse_guarded_condition(p);
  if (!expression) return std::unexpected(std::move(expression.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return ok;
  column.generated = generated::Expression{std::move(*expression)};
  return {};
}

// One column constraint; false when none starts here. No result record is made before a
// constraint word is seen: most columns end where this is asked.
Parsed<bool> parse_column_constraint(Parser& p, ColumnDefinition& column) {
  std::optional<Name> name, schema;
  const bool named = accept_keyword(p, "CONSTRAINT");
  if (named)
    if (auto ok = parse_constraint_name(p, name, schema); !ok) return std::unexpected(std::move(ok.error()));
  auto keep = [&](Parsed<TableConstraint> constraint) -> Parsed<bool> {
    if (!constraint) return std::unexpected(std::move(constraint.error()));
    if (auto ok = parse_constraint_attributes(p); !ok) return std::unexpected(std::move(ok.error()));
    constraint->schema = std::move(schema);
    column.constraints.push_back(std::move(*constraint));
    return true;
  };
  if (accept_keywords(p, "PRIMARY", "KEY"))
    return keep(TableConstraint{constraint::PrimaryKey{std::move(name), {column.name}}});
  if (accept_keyword(p, "UNIQUE")) return keep(TableConstraint{constraint::Unique{std::move(name), {column.name}}});
  if (accept_keyword(p, "REFERENCES")) return keep(parse_references_clause(p, std::move(name), {column.name}));
  if (accept_keyword(p, "CHECK")) return keep(parse_check_clause(p, std::move(name)));
  if (named) return std::unexpected(p.expected("PRIMARY KEY, UNIQUE, CHECK or REFERENCES"));
  return false;
}

// A varying-length or LOB column keeps room for ALLOCATE(n) of its length in the row.
BuiltinType* allocatable(ColumnDefinition& column) {
  auto* type = std::get_if<BuiltinType>(&column.data_type.form);
  if (!type) return nullptr;
  switch (type->kind) {
  case TypeKind::Varchar: case TypeKind::Vargraphic: case TypeKind::Varbinary:
  case TypeKind::Blob: case TypeKind::Clob: case TypeKind::Dbclob: return type;
  default: return nullptr;
  }
}

// ALLOCATE, already consumed, "(" n ")", at most the length; the type's attributes (CCSID and the
// like) may follow it.
Parsed<void> parse_allocate(Parser& p, BuiltinType& type) {
  if (auto ok = expect_punct(p, '('); !ok) return ok;
  const std::size_t at = p.position;
  auto n = parse_unsigned_integer(p);
  if (!n) return std::unexpected(std::move(n.error()));
  if (*n > type.length) {
    p.position = at;
    return std::unexpected(p.expected("an allocated length within the column's length"));
  }
  type.allocate = static_cast<std::uint32_t>(*n);
  if (auto ok = expect_punct(p, ')'); !ok) return ok;
  return read_type_attributes(p, type);
}

} // namespace

Parsed<void> read_system_column_name(Parser& p, std::optional<Name>& system_name) {
  accept_keyword(p, "COLUMN");
  return expect_name_into(p, system_name.emplace());
}

Parsed<void> read_column_name_list(Parser& p, std::vector<Name>& names,
                                   std::vector<std::optional<Name>>& system_names) {
  if (auto ok = expect_punct(p, '('); !ok) return ok;
  do {
    if (auto ok = expect_name_into(p, names.emplace_back()); !ok) return ok;
    std::optional<Name>& system_name = system_names.emplace_back();
    if (accept_keyword(p, "FOR"))
      if (auto ok = read_system_column_name(p, system_name); !ok) return ok;
  } while (accept_punct(p, ','));
  return expect_punct(p, ')');
}

Parsed<ColumnDefinition> parse_column_definition(Parser& p) {
  ColumnDefinition column;
  if (auto ok = read_column_definition(p, column); !ok) return std::unexpected(std::move(ok.error()));
  return column;
}

Parsed<void> read_column_definition(Parser& p, ColumnDefinition& column) {
  if (auto ok = expect_name_into(p, column.name); !ok) return ok;
  if (accept_keyword(p, "FOR"))
    if (auto ok = read_system_column_name(p, column.system_name); !ok) return ok;
  if (auto ok = read_type_or_distinct_type(p, column.data_type); !ok) return ok;
  for (;;) {
    // Every attribute begins with a word: most columns end here, at "," or ")".
    if (!current_token(p).is_word()) return {};
    if (accept_keyword(p, "FOR")) {
      if (auto ok = read_system_column_name(p, column.system_name); !ok) return ok;
    } else if (accept_keywords(p, "NOT", "NULL")) {
      column.not_null = true;
    } else if (accept_keywords(p, "WITH", "DEFAULT") || accept_keyword(p, "DEFAULT")) {
      if (auto ok = read_default_value(p, column.default_value); !ok) return ok;
    } else if (accept_keyword(p, "GENERATED")) {
      if (auto ok = parse_generated_clause(p, column); !ok) return std::unexpected(std::move(ok.error()));
    } else if (accept_keywords(p, "IMPLICITLY", "HIDDEN")) {
      column.hidden = true;
    } else if (BuiltinType* type = at_keyword(p, "ALLOCATE") ? allocatable(column) : nullptr) {
      skip(p);
      if (auto ok = parse_allocate(p, *type); !ok) return ok;
    } else {
      auto constraint = parse_column_constraint(p, column);
      if (!constraint) return std::unexpected(std::move(constraint.error()));
      if (!*constraint) return {};
    }
  }
}

Parsed<ColumnDefault> parse_default_value(Parser& p) {
  ColumnDefault made;
  if (auto ok = read_default_value(p, made); !ok) return std::unexpected(std::move(ok.error()));
  return made;
}

// The operand goes straight into the column's default, replacing an earlier one.
Parsed<void> read_default_value(Parser& p, ColumnDefault& value) {
  static constexpr std::array<std::string_view, 10> kNoOperand{"NOT",    "FOR",       "WITH",       "CHECK",
                                                               "CCSID",  "UNIQUE",    "PRIMARY",    "GENERATED",
                                                               "CONSTRAINT", "REFERENCES"};
  const Token& t = current_token(p);
  // The end of the statement too: ALTER TABLE ... ADD C INT WITH DEFAULT may end there.
  value.given = true;
  value.value.reset();
  if (t.is_punct(",") || t.is_punct(")") || t.kind == TokenKind::EndOfStatement) return {};
  if (t.is_word() && std::ranges::find(kNoOperand, t.text) != kNoOperand.end()) return {};
  auto operand = parse_guarded_condition(p);
  if (!operand) return std::unexpected(std::move(operand.error()));
  value.value = std::move(*operand);
  return {};
}

} // namespace sql
