/*
 * Turns parsed statements, table definitions and constraints into one line of compact text, so
 * that a test can compare a whole tree with a string. parsed_statement drives the path: it
 * tokenizes, parses one statement, prints the tree and adds the first leftover token, or returns
 * an error text instead. The printer for statements visits the node, formats the kinds it knows,
 * offers the rest to the object and routine printers, and falls back to the numeric tag. Pieces
 * are appended in a fixed order, which the expected strings in the tests depend on.
 */
#include "ddl_printer.hpp"

#include <utility>

#include "expr_printer.hpp"
#include "object_printer.hpp"
#include "query_printer.hpp"
#include "pl_printer.hpp"
#include "routine_printer.hpp"
#include "sql/parse/statement_entry.hpp"

namespace sqltest {

namespace {

using namespace sql;

// Joins the parts with a dot whichever separator the SQL used, so LIB/T prints as LIB.T.
std::string name(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

std::string names(const std::vector<Name>& list) {
  std::string out = "(";
  // The opening parenthesis already makes the size 1, so a larger size means that a name came
  // before and a comma is due.
  for (const Name& n : list) out += (out.size() > 1 ? "," : "") + name_text(n);
  return out + ")";
}

// "(A,B for=BSYS)": column names with the system names given to them.
std::string names(const std::vector<Name>& list, const std::vector<std::optional<Name>>& system_names) {
  std::string out = "(";
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += (i ? "," : "") + name_text(list[i]);
    // The list of system names may be shorter than the list of columns, so the index is checked
    // before it is used. A column without an entry prints its name alone.
    if (i < system_names.size() && system_names[i]) out += " for=" + name_text(*system_names[i]);
  }
  return out + ")";
}

std::string optional_name(const std::optional<Name>& n) { return n ? "[" + name_text(*n) + "]" : std::string(); }

// The standard to_string has no overload for 128-bit integers, so the digits are produced here by
// repeated division by ten.
std::string int128(Int128 v) {
  // The loop below would leave an empty string for zero.
  if (v == 0) return "0";
  const bool negative = v < 0;
  // Negating the smallest value directly would overflow. Adding 1 first keeps the negation in
  // range, and the 1 is given back in unsigned arithmetic: -5 becomes -4, then 4, then 5.
  unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
  std::string digits;
  while (magnitude != 0) {
    // Digits come out lowest first, so each goes to the front: 42 yields "2" and then "42".
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  }
  return (negative ? "-" : "") + digits;
}

const char* tristate(Tristate t) { return t == Tristate::Yes ? "yes" : t == Tristate::No ? "no" : "-"; }

// Gives nothing for an option that was not given, " no_min" for one that was switched off and "
// min=5" for a value of 5. The value is read only in the last case. The leading blank belongs to
// the result, so callers append it as it is.
std::string bound(std::string_view label, const BoundOption& b) {
  if (b.state == Tristate::NotGiven) return {};
  if (b.state == Tristate::No) return std::string(" no_") + std::string(label);
  return " " + std::string(label) + "=" + int128(b.value);
}

std::string exprs(const std::vector<Expr>& list) {
  std::string out = "(";
  for (const auto& e : list) out += (out.size() > 1 ? "," : "") + print(e);
  return out + ")";
}

// Columns and values are both lists, so each side is parenthesised even for one column: SET (A, B)
// = (1, 2), C = C + 1 prints set[(A,B)=(1,2);(C)=(Add(C,1))].
std::string assignments(const std::vector<Assignment>& list) {
  std::string out = "set[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ";" : "") + names(list[i].columns) + "=" + exprs(list[i].values);
  return out + "]";
}

std::string isolation(const std::optional<IsolationLevel>& level) {
  // Presence decides, not the value: level 0 is a real level and prints isolation=0, while no
  // clause prints nothing.
  return level ? " isolation=" + std::to_string(static_cast<int>(*level)) : std::string();
}

// A statement without a WHERE clause matches neither alternative and adds nothing.
std::string update_where(const UpdateWhere& w) {
  if (const auto* c = std::get_if<where::Condition>(&w.node)) return " where=" + print(c->condition);
  if (const auto* c = std::get_if<where::CurrentOf>(&w.node)) return " current_of=" + name_text(c->cursor);
  return {};
}

std::string insert(const stmt::Insert& i) {
  std::string out = "Insert " + name(i.table);
  if (!i.columns.empty()) out += " " + names(i.columns);
  if (i.overriding != Overriding::None) out += i.overriding == Overriding::User ? " overriding_user" : " overriding_system";
  // The source is exactly one of the variant's alternatives. The last branch uses std::get, which
  // throws if a further alternative is added without a branch of its own.
  if (std::holds_alternative<insert::DefaultValues>(i.source)) out += " default_values";
  else if (const auto* q = std::get_if<insert::FromQuery>(&i.source)) out += " query=" + print(*q->query);
  else
    for (const auto& row : std::get<insert::Values>(i.source).rows) out += " row" + exprs(row);
  return out + isolation(i.isolation);
}

std::string merge_statement(const stmt::Merge& m) {
  std::string out = "Merge " + name(m.target) + (m.correlation ? " " + name_text(*m.correlation) : "") + " using " +
                    print(m.source) + " on " + print(m.condition);
  // Clauses print in the order they were written. Neither MATCHED nor NOT MATCHED is shown, so a
  // reader has to infer it from the action.
  for (const auto& c : m.clauses) {
    out += " when";
    if (c.condition) out += "(" + print(*c.condition) + ")";
    if (const auto* u = std::get_if<merge::Update>(&c.action)) out += " update " + assignments(u->assignments);
    else if (std::holds_alternative<merge::Delete>(c.action)) out += " delete";
    else {
      const auto& ins = std::get<merge::Insert>(c.action);
      // Without a column list only the row is printed, as in insert(5); with one, the two lists
      // stand side by side, as in insert(A,B)(Y.A,Y.B).
      out += " insert" + (ins.columns.empty() ? std::string() : names(ins.columns)) + exprs(ins.row);
    }
  }
  return out;
}

// Only departures from a plain ascending index are spelled out: a key without desc is ascending,
// and each flag appears only when it is set.
std::string create_index(const stmt::CreateIndex& i) {
  std::string out = "CreateIndex " + name(i.name) + " on " + name(i.table) + " (";
  for (std::size_t k = 0; k < i.keys.size(); ++k)
    out += (k ? "," : "") + name_text(i.keys[k].column) + (i.keys[k].descending ? " desc" : "");
  out += ")";
  if (i.unique) out += " unique";
  if (i.where_not_null) out += " where_not_null";
  if (i.encoded_vector) out += " encoded_vector";
  for (const auto& text : i.include) out += " include{" + text + "}";
  if (i.rcdfmt) out += " rcdfmt=" + name_text(*i.rcdfmt);
  // The condition is shown as a tree and as its stored text, so a test can catch either one going
  // wrong.
  if (i.condition) out += " where=" + print(*i.condition) + "{" + i.condition_text + "}";
  return out;
}

} // namespace

std::string print(const TableConstraint& c) {
  // A qualified constraint name shows as [SCHEMA.NAME].
  auto named = [&](const std::optional<Name>& n) {
    // The schema is printed only together with a name. An unnamed constraint goes to optional_name
    // and yields an empty string.
    return n && c.schema ? "[" + name_text(*c.schema) + "." + name_text(*n) + "]" : optional_name(n);
  };
  return std::visit(
      [&](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, constraint::PrimaryKey>) return "PrimaryKey" + named(k.name) + names(k.columns);
        else if constexpr (std::is_same_v<K, constraint::Unique>) return "Unique" + named(k.name) + names(k.columns);
        else if constexpr (std::is_same_v<K, constraint::Check>)
          return "Check" + named(k.name) + "{" + k.text + "}" + print(k.condition);
        else {
          // This branch takes whatever is left after the three kinds above. A new kind of
          // constraint without the parent fields would fail to compile here.
          std::string out = "ForeignKey" + named(k.name) + names(k.columns) + "->" + name(k.parent);
          if (!k.parent_columns.empty()) out += names(k.parent_columns);
          // The delete rule is printed as its numeric value and is present in each foreign key,
          // while the update rule is mentioned only when it restricts.
          out += " delete=" + std::to_string(static_cast<int>(k.delete_rule));
          if (k.update_restrict) out += " update_restrict";
          return out;
        }
      },
      c.form);
}

// Serves identity columns and CREATE SEQUENCE alike, so a sequence also starts with always or
// by_default.
std::string print(const IdentityOptions& o) {
  std::string out = o.always ? "always" : "by_default";
  if (o.start) out += " start=" + int128(*o.start);
  if (o.increment) out += " increment=" + int128(*o.increment);
  out += bound("min", o.min_value) + bound("max", o.max_value);
  // A restart in the No state prints as a bare restart, where bound would have written no_restart.
  if (o.restart.state == Tristate::No) out += " restart";
  else out += bound("restart", o.restart);
  if (o.cache) out += " cache=" + std::to_string(*o.cache);
  if (o.cycle != Tristate::NotGiven) out += std::string(" cycle=") + tristate(o.cycle);
  if (o.order != Tristate::NotGiven) out += std::string(" order=") + tristate(o.order);
  return out;
}

std::string print(const ColumnDefinition& c) {
  std::string out = name_text(c.name) + " " + print(c.data_type);
  if (c.system_name) out += " for=" + name_text(*c.system_name);
  if (c.not_null) out += " not_null";
  if (c.hidden) out += " hidden";
  // Whether a default was given and whether it has a value are separate facts: DEFAULT alone
  // prints default, and a value is added after an equals sign.
  if (c.default_value.given) out += c.default_value.value ? " default=" + print(*c.default_value.value) : " default";
  // The chain has no final branch, so an alternative that is not listed prints nothing. A new kind
  // of generated column would stay invisible in the tests until a branch is added.
  std::visit(
      [&](const auto& g) {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, generated::RowChangeTimestamp>)
          out += std::string(" row_change_timestamp(") + (g.always ? "always" : "by_default") + ")";
        else if constexpr (std::is_same_v<G, generated::Text>)
          out += " generated{" + g.text + "}(" + (g.always ? "always" : "by_default") + ")";
        else if constexpr (std::is_same_v<G, generated::Expression>)
          out += " generated=" + print(g.expression);
        else if constexpr (std::is_same_v<G, generated::SystemTime>) {
          // Indexed by the numeric value of the kind, so the three texts have to keep the order of
          // the enum.
          static const char* kinds[] = {"row_begin", "row_end", "transaction_start_id"};
          out += std::string(" ") + kinds[static_cast<int>(g.kind)];
        }
      },
      c.generated);
  if (c.identity) out += " identity(" + print(*c.identity) + ")";
  for (const auto& k : c.constraints) out += " " + print(k);
  return out;
}

std::string print(const TableDefinition& t) {
  std::string out = name(t.name);
  if (t.system_name) out += " for=" + name_text(*t.system_name);
  for (const auto& c : t.columns) out += " [" + print(c) + "]";
  for (const auto& k : t.constraints) out += " [" + print(k) + "]";
  if (t.period) out += " [period(" + name_text(t.period->begin) + "," + name_text(t.period->end) + ")]";
  if (!t.column_names.empty()) out += " names" + names(t.column_names, t.column_system_names);
  // The parentheses around LIKE are part of the output because the two spellings are kept apart in
  // the definition.
  if (t.like) out += (t.like_in_parentheses ? " (like " : " like ") + name(*t.like) + (t.like_in_parentheses ? ")" : "");
  if (t.query) out += " as " + print(*t.query->query) + (t.query->with_data ? " with_data" : " no_data");
  if (t.record_format) out += " rcdfmt=" + name_text(*t.record_format);
  if (t.or_replace) out += " or_replace";
  // Preserving rows is the silent case, so only its absence is printed.
  if (!t.on_replace_preserve_rows) out += " on_replace_delete";
  // Only the presence of the clause is shown, not what it names.
  if (t.in_clause) out += " in";
  if (t.volatility != Tristate::NotGiven) out += t.volatility == Tristate::Yes ? " volatile" : " not_volatile";
  return out;
}

std::string print(const Statement& s) {
  return std::visit(
      [&](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        // Types matched by this chain are settled at compile time. The others reach the run-time
        // calls at its end, where each helper may decline by returning an empty result. A kind
        // that both decline still gives text such as "Statement 1", without any of its fields.
        if constexpr (std::is_same_v<N, stmt::CreateTable>) return "CreateTable " + print(n.definition);
        else if constexpr (std::is_same_v<N, stmt::CreateIndex>) return create_index(n);
        else if constexpr (std::is_same_v<N, stmt::CreateView>) {
          std::string out = "CreateView " + name(n.name);
          if (n.system_name) out += " for=" + name_text(*n.system_name);
          if (!n.columns.empty()) out += " " + names(n.columns, n.column_system_names);
          // The tree is followed by the query text as stored, so a test also checks where that
          // text begins and ends.
          out += " " + print(n.query) + " {" + n.query_text + "}";
          // The local flag matters only when there is a check option, so it is read only then.
          if (n.check_option) out += n.local_check ? " local_check" : " check";
          if (n.rcdfmt) out += " rcdfmt=" + name_text(*n.rcdfmt);
          if (n.or_replace) out += " or_replace";
          return out;
        } else if constexpr (std::is_same_v<N, stmt::CreateAlias>) {
          std::string out = "CreateAlias " + name(n.name) + " for " + name(n.table);
          if (n.member) out += "(" + name_text(*n.member) + ")";
          if (n.or_replace) out += " or_replace";
          return out;
        } else if constexpr (std::is_same_v<N, stmt::CreateSchema>) return "CreateSchema " + name_text(n.name);
        else if constexpr (std::is_same_v<N, stmt::CreateSequence>) {
          std::string out = "CreateSequence " + name(n.name);
          if (n.system_name) out += " for=" + name_text(*n.system_name);
          if (n.data_type) out += " as " + print(*n.data_type);
          out += " " + print(n.options);
          if (n.or_replace) out += " or_replace";
          return out;
        } else if constexpr (std::is_same_v<N, stmt::CreateVariable>) {
          std::string out = "CreateVariable " + name(n.name) + " " + print(n.data_type);
          if (n.default_value)
            out += (n.constant ? " constant=" : " default=") + print(*n.default_value) + "{" + n.default_text + "}";
          if (n.or_replace) out += " or_replace";
          return out;
        } else if constexpr (std::is_same_v<N, stmt::CreateType>) {
          std::string out = "CreateType " + name(n.name) + " " + print(n.source_type);
          if (n.array) out += " array[" + std::to_string(n.cardinality) + "]";
          return out;
        } else if constexpr (std::is_same_v<N, stmt::Insert>) return insert(n);
        else if constexpr (std::is_same_v<N, stmt::Update>)
          return "Update " + name(n.table) + (n.correlation ? " " + name_text(*n.correlation) : "") + " " +
                 assignments(n.assignments) + update_where(n.where) + isolation(n.isolation);
        else if constexpr (std::is_same_v<N, stmt::Delete>)
          return "Delete " + name(n.table) + (n.correlation ? " " + name_text(*n.correlation) : "") + update_where(n.where) +
                 isolation(n.isolation);
        else if constexpr (std::is_same_v<N, stmt::Merge>) return merge_statement(n);
        else if constexpr (std::is_same_v<N, stmt::Select>) return "Select " + print(n.query);
        else if constexpr (std::is_same_v<N, stmt::Compound>) return "Compound " + print(*n.statement);
        else if (auto object = print_object_statement(s)) return *object;
        else if (auto routine = print_routine_statement(s)) return *routine;
        else
          return "Statement " + std::to_string(static_cast<int>(s.tag()));
      },
      s.node);
}

// A tokenizing failure is reduced to "lex error", whereas a parse failure keeps its full message
// with line and column.
std::string parsed_statement(std::string_view text, Naming naming) {
  auto parser = tokenize(text, naming);
  if (!parser) return "lex error";
  auto s = parse_statement(*parser);
  if (!s) return s.error().text();
  std::string out = print(*s);
  // parse_statement may succeed with tokens left, and this makes that visible. A test for a
  // complete statement therefore fails if the parser stops early, even when the tree itself is
  // right.
  if (!at_end_of_statement(*parser)) out += " then " + describe_token(current_token(*parser));
  return out;
}

} // namespace sqltest
