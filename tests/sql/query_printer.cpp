/*
 * Turns a parsed query into one line of text that tests can compare with an expected string.
 * parsed_query tokenizes and parses the input, then hands the query to print, which writes the
 * body first and the trailing clauses after it. Bodies and table references are each walked down
 * their left operands in a loop; what remains at the end goes to leaf or table_leaf, which call
 * print again for nested queries. Optional clauses add text only when they are present, so a
 * missing clause and a present one never look the same. Expressions and names are formatted by
 * helpers from expr_printer.hpp.
 */
#include "query_printer.hpp"

#include <utility>
#include <vector>

#include "expr_printer.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"

namespace sqltest {

namespace {

using namespace sql;

std::string names(const std::vector<Name>& list) {
  std::string out;
  for (const auto& n : list) out += (out.empty() ? "" : ",") + name_text(n);
  return out;
}

std::string exprs(const std::vector<Expr>& list) {
  std::string out;
  for (const auto& e : list) out += (out.empty() ? "" : ",") + print(e);
  return out;
}

std::string correlation(const Name& alias, const std::vector<Name>& columns) {
  return " AS " + name_text(alias) + (columns.empty() ? "" : "(" + names(columns) + ")");
}

std::string qualified(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

// The array is indexed by the enum's value, so its order must match the enumerators of JoinKind,
// and a new kind needs an entry here.
const char* join_name(JoinKind kind) {
  static const char* names[] = {"Join", "LeftJoin", "RightJoin", "FullJoin", "LeftExceptionJoin", "RightExceptionJoin", "CrossJoin"};
  return names[static_cast<int>(kind)];
}

std::string item(const SelectItem& i) {
  if (std::holds_alternative<item::Wildcard>(i.node)) return "*";
  if (const auto* q = std::get_if<item::QualifiedWildcard>(&i.node))
    return (q->schema ? name_text(*q->schema) + "." : std::string()) + name_text(q->qualifier) + ".*";
  const auto& e = std::get<item::Expression>(i.node);
  return print(e.expr) + (e.alias ? " AS " + name_text(*e.alias) : "");
}

// Clauses are separated by semicolons in a fixed order, whatever is absent. A select of A from T
// where only FROM is present gives Select(A;from T).
std::string subselect(const Subselect& s) {
  std::string out = s.distinct ? "Select(distinct " : "Select(";
  std::string items;
  for (const auto& i : s.items) items += (items.empty() ? "" : ",") + item(i);
  out += items;
  if (!s.from.empty()) {
    std::string from;
    for (const auto& t : s.from) from += (from.empty() ? "" : ",") + print(t);
    out += ";from " + from;
  }
  if (s.where_condition) out += ";where " + print(*s.where_condition);
  if (s.hierarchy) {
    // The first star opens the optional, the second the box inside it. CONNECT BY is printed for
    // each hierarchy, while START WITH may be missing.
    const Hierarchy& h = **s.hierarchy;
    if (h.start_with) out += ";start " + print(*h.start_with);
    out += std::string(";connect") + (h.nocycle ? " nocycle " : " ") + print(h.connect_by);
  }
  if (!s.group_by.empty()) out += ";group " + exprs(s.group_by);
  if (s.having) out += ";having " + print(*s.having);
  return out + ")";
}

// Expects a body that is not a set operation. print ensures this by following chain_left until it
// returns null; a SetOperation passed here would make std::get throw.
std::string leaf(const QueryBody& b) {
  if (const auto* s = std::get_if<Box<Subselect>>(&b.node)) return subselect(**s);
  if (const auto* v = std::get_if<body::Values>(&b.node)) {
    std::string rows;
    for (const auto& row : v->rows) rows += (rows.empty() ? "" : ",") + ("(" + exprs(row) + ")");
    return "Values(" + rows + ")";
  }
  return "Nested(" + print(*std::get<body::Nested>(b.node).query) + ")";
}

std::string recursive(const RecursiveQuery& r) {
  std::string out = name_text(r.name) + "(" + names(r.columns) + ") initial ";
  // The separator depends on the index, not on whether out is empty, because out already holds the
  // name and columns.
  for (std::size_t i = 0; i < r.initial.size(); ++i) out += (i ? "," : "") + print(r.initial[i]);
  out += " recursive ";
  for (std::size_t i = 0; i < r.recursive.size(); ++i) out += (i ? "," : "") + print(r.recursive[i]);
  if (r.search)
    out += std::string(" search ") + (r.search->depth_first ? "depth " : "breadth ") + names(r.search->columns) + " set " +
           name_text(r.search->sequence_column);
  if (r.cycle)
    out += " cycle " + names(r.cycle->columns) + " set " + name_text(r.cycle->mark_column) + " to " + r.cycle->mark_value +
           " default " + r.cycle->default_value + (r.cycle->path_column ? " using " + name_text(*r.cycle->path_column) : "");
  return out;
}

std::string table_leaf(const TableRef& t) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, table::Table>) {
          std::string period;
          if (n.period) {
            // Indexed by PeriodKind, so the order must match the enum. With an end value the
            // second keyword depends on the kind: "from X to Y" but "between X and Y"; "as of X"
            // has no second part.
            static const char* kinds[] = {" as of ", " from ", " between "};
            const PeriodSpecification& s = **n.period;
            period = std::string(" system_time") + kinds[static_cast<int>(s.kind)] + print(s.start) +
                     (s.end ? (s.kind == PeriodKind::FromTo ? " to " : " and ") + print(*s.end) : "");
          }
          return qualified(n.name) + period + (n.alias ? correlation(*n.alias, n.columns) : "");
        }
        else if constexpr (std::is_same_v<N, table::Derived>)
          return "Derived(" + print(*n.query) + ")" + (n.alias ? correlation(*n.alias, n.columns) : "");
        else if constexpr (std::is_same_v<N, table::Lateral>) return "Lateral(" + print(*n.inner) + ")";
        else if constexpr (std::is_same_v<N, table::TableFunction>)
          return "Function " + qualified(n.name) + "(" + exprs(n.arguments) + ")" +
                 (n.alias ? correlation(*n.alias, n.columns) : "");
        else if constexpr (std::is_same_v<N, table::RecursiveReference>)
          return "Recursive(" + recursive(*n.definition) + ")" + correlation(n.alias, n.columns);
        else if constexpr (std::is_same_v<N, table::DataChange>)
          return std::string(n.kind == DataChangeKind::Final ? "FinalTable" : "NewTable") + correlation(n.alias, n.columns);
        else return "?";
      },
      t.node);
}

} // namespace

// Collects the operators from the outermost inwards, then opens them in that order and closes them
// in reverse. For A UNION B UNION ALL C the links are UnionAll with C and Union with B, which
// gives UnionAll(Union(A,B),C). Only right operands are printed by recursion, so a long left chain
// does not deepen the call stack.
std::string print(const QueryBody& b) {
  std::vector<std::pair<std::string, std::string>> links;
  const QueryBody* at = &b;
  while (const QueryBody* left = chain_left(*at)) {
    const auto& s = std::get<body::SetOperation>(at->node);
    static const char* ops[] = {"Union", "Except", "Intersect"};
    links.emplace_back(std::string(ops[static_cast<int>(s.op)]) + (s.all ? "All" : ""), print(*s.right));
    at = left;
  }
  std::string out;
  for (const auto& l : links) out += l.first + "(";
  out += leaf(*at);
  for (auto l = links.rbegin(); l != links.rend(); ++l) out += "," + l->second + ")";
  return out;
}

// Works like the walk over set operations, with the join condition or USING columns kept beside
// the right operand. T JOIN U ON c LEFT JOIN V ON d gives the shape LeftJoin(Join(T,U on c),V on
// d).
std::string print(const TableRef& t) {
  std::vector<std::pair<std::string, std::string>> links;
  const TableRef* at = &t;
  while (const TableRef* left = chain_left(*at)) {
    if (const auto* j = std::get_if<table::Join>(&at->node))
      links.emplace_back(join_name(j->kind), print(*j->right) + (j->condition ? " on " + print(*j->condition) : ""));
    else {
      // A node with a left operand that is not a Join must be a JoinUsing, or std::get throws.
      const auto& u = std::get<table::JoinUsing>(at->node);
      links.emplace_back(join_name(u.kind), print(*u.right) + " using " + names(u.columns));
    }
    at = left;
  }
  std::string out;
  for (const auto& l : links) out += l.first + "(";
  out += table_leaf(*at);
  for (auto l = links.rbegin(); l != links.rend(); ++l) out += "," + l->second + ")";
  return out;
}

std::string print(const Query& q) {
  std::string out = print(q.body);
  if (!q.order_by.empty()) {
    std::string keys;
    for (const auto& key : q.order_by) keys += (keys.empty() ? "" : ",") + print(key.expr) + (key.descending ? " DESC" : "");
    out += (q.order_siblings ? " order siblings " : " order ") + keys;
  }
  if (q.offset) out += " offset " + print(*q.offset);
  if (q.fetch) out += " fetch " + print(*q.fetch);
  // An empty column list still prints as for update(), which differs from having no FOR UPDATE
  // clause at all.
  if (q.for_update) out += " for update(" + names(*q.for_update) + ")";
  if (q.read_only) out += " read only";
  if (q.optimize_for) out += " optimize " + std::to_string(*q.optimize_for);
  // The isolation level appears as its enum value, so reordering those enumerators changes the
  // expected strings.
  if (q.isolation) out += " isolation " + std::to_string(static_cast<int>(*q.isolation));
  if (q.skip_locked_data) out += " skip locked";
  return out;
}

std::string parsed_query(std::string_view text, Naming naming) {
  auto parser = tokenize(text, naming);
  if (!parser) return "lex error";
  auto statement = parse_statement(*parser);
  if (!statement) return statement.error().text();
  // Statements other than a Select parse without error but have no query to print, so they get a
  // fixed text instead.
  const auto* select = std::get_if<stmt::Select>(&statement->node);
  if (!select) return "not a query";
  std::string out = print(select->query);
  if (!at_end_of_statement(*parser)) out += " then " + describe_token(current_token(*parser));
  return out;
}

} // namespace sqltest
