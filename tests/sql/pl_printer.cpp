/*
 * Turns parsed SQL PL trees into one-line strings that tests compare with expected text. Control
 * starts in parsed_pl, which tokenizes, parses one statement and hands the tree or the error to a
 * print overload. For a statement, print adds line and label, then kind picks the text by variant
 * alternative. Bodies recurse through list, compound and handler back into print, so nested
 * statements carry their own line and label. The helpers keep no state between calls; the table
 * literals are part of the expected strings in the tests, so changing punctuation here breaks
 * them.
 */
#include "pl_printer.hpp"

#include <utility>

#include "expr_printer.hpp"
#include "sql/parse/productions.hpp"

namespace sqltest {

namespace {

using namespace sql;
using namespace sql::pl;

// The separator goes in only once out holds text, so an empty list gives "" and callers print "[]"
// or "Begin()" without a special case.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : std::string(separator)) + part;
  return out;
}

// Joins with a bare comma, unlike texts, which adds a blank: names give "A,B", expressions "1, 2".
std::string names(const std::vector<Name>& list) {
  std::vector<std::string> parts;
  for (const Name& n : list) parts.push_back(name_text(n));
  return join(parts, ",");
}

std::string texts(const std::vector<ExprWithText>& list) {
  std::vector<std::string> parts;
  for (const auto& e : list) parts.push_back(e.text);
  return join(parts, ", ");
}

// A qualifier is followed by "." whichever separator the source used: LIB/QSQLSRC prints as
// LIB.QSQLSRC.
std::string qualified(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

std::string embedded(const EmbeddedStatement& e) {
  return e.text + (e.into.empty() ? "" : " into " + names(e.into));
}

std::string list(const StatementList& statements) {
  std::vector<std::string> parts;
  for (const auto& s : statements) parts.push_back(print(s));
  return "[" + join(parts, "; ") + "]";
}

// Keeps a missing ELSE apart from an empty one: the first adds nothing, the second " else []".
std::string else_list(const std::optional<StatementList>& statements) {
  return statements ? " else " + list(*statements) : "";
}

std::string variable(const VariableDeclaration& v) {
  std::string type = std::holds_alternative<DataType>(v.type)        ? print(std::get<DataType>(v.type))
                     : std::holds_alternative<QualifiedName>(v.type) ? "type " + qualified(std::get<QualifiedName>(v.type))
                                                                      : "result set locator";
  // The constant flag shows only together with a value; without one, nothing follows the type.
  std::string value = v.value ? (v.constant ? " constant " : " default ") + v.value->text : "";
  return "var " + names(v.names) + " " + type + value;
}

std::string cursor(const CursorDeclaration& c) {
  // Indexed by the numeric value of return_to, so the order must match that enum. The empty last
  // entry is for a cursor without a return clause.
  static const char* kReturn[] = {" return caller", " return client", ""};
  return "cursor " + name_text(c.name) + (c.scroll ? " scroll" : "") + (c.hold ? " hold" : "") +
         kReturn[static_cast<int>(c.return_to)] +
         (c.query ? " for (" + embedded(*c.query) + ")" : "") + (c.statement ? " for " + name_text(*c.statement) : "");
}

// The handled statement goes through print, so it must be non-null and shows its own label and
// line. kKinds is indexed by the enum value and must keep its order.
std::string handler(const HandlerDeclaration& h) {
  static const char* kKinds[] = {"continue", "exit", "undo"};
  std::vector<std::string> conditions;
  for (const auto& c : h.conditions) conditions.push_back(print(c));
  return std::string(kKinds[static_cast<int>(h.kind)]) + " handler for " + join(conditions, ",") + ": " +
         print(*h.statement);
}

// Output is grouped by declaration kind, not by source order: a variable, a condition and a second
// variable print as var, var, condition. A test on this text therefore can't show how they were
// interleaved.
std::string compound(const Compound& c) {
  std::vector<std::string> parts;
  for (const auto& v : c.variables) parts.push_back(variable(v));
  for (const auto& d : c.conditions) parts.push_back("condition " + name_text(d.name) + " '" + d.sqlstate + "'");
  for (const auto& d : c.cursors) parts.push_back(cursor(d));
  for (const auto& d : c.handlers) parts.push_back(handler(d));
  for (const auto& s : c.statements) parts.push_back(print(s));
  return std::string(c.atomic ? "Atomic" : "Begin") + "(" + join(parts, "; ") + ")";
}

// Values print bare and a query in parentheses, so the two sources stay distinct. Any source other
// than Values must be Select, or std::get throws.
std::string assignment(const pl::Assignment& a) {
  std::string out = names(a.targets) + (a.index ? "[" + a.index->text + "]" : "") + " = ";
  if (auto* v = std::get_if<source::Values>(&a.source)) return out + texts(v->values);
  return out + "(" + embedded(std::get<source::Select>(a.source).query) + ")";
}

// N is the alternative's plain type, and if constexpr compiles just the matching branch, since
// members such as branches or whens exist on some types only. The chain has no fallback, so a new
// alternative in PlStatementKind needs its own branch that returns.
std::string kind(const PlStatementKind& k) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, Compound>) return compound(n);
        if constexpr (std::is_same_v<N, Sql>) return "Sql(" + embedded(n.statement) + ")";
        if constexpr (std::is_same_v<N, Set>) {
          std::vector<std::string> parts;
          for (const auto& a : n.assignments) parts.push_back(assignment(a));
          return "Set(" + join(parts, ", ") + ")";
        }
        if constexpr (std::is_same_v<N, If>) {
          std::vector<std::string> parts;
          for (const auto& b : n.branches) parts.push_back(b.condition.text + " then " + list(b.statements));
          return "If(" + join(parts, " elseif ") + else_list(n.else_statements) + ")";
        }
        // The operand brings its own trailing blank, giving "Case(v when 1 ..." with one and
        // "Case(when a = 1 ..." without.
        if constexpr (std::is_same_v<N, Case>) {
          std::vector<std::string> parts;
          for (const auto& w : n.whens) parts.push_back("when " + w.condition.text + " then " + list(w.statements));
          return "Case(" + (n.operand ? n.operand->text + " " : std::string()) + join(parts, " ") +
                 else_list(n.else_statements) + ")";
        }
        if constexpr (std::is_same_v<N, Loop>) return "Loop" + list(n.statements);
        if constexpr (std::is_same_v<N, While>) return "While(" + n.condition.text + ")" + list(n.statements);
        if constexpr (std::is_same_v<N, Repeat>) return "Repeat" + list(n.statements) + "(until " + n.condition.text + ")";
        // "-" stands for a loop without a name, so FOR c1 CURSOR FOR ... gives "For(- cursor C1 as
        // ...", where c1 is clearly the cursor.
        if constexpr (std::is_same_v<N, For>)
          return "For(" + (n.variable ? name_text(*n.variable) : "-") + (n.cursor ? " cursor " + name_text(*n.cursor) : "") + " as " +
                 embedded(n.query) + ")" + list(n.statements);
        if constexpr (std::is_same_v<N, Leave>) return "Leave " + name_text(n.label);
        if constexpr (std::is_same_v<N, Iterate>) return "Iterate " + name_text(n.label);
        if constexpr (std::is_same_v<N, Goto>) return "Goto " + name_text(n.label);
        if constexpr (std::is_same_v<N, Return>) return n.value ? "Return(" + n.value->text + ")" : "Return";
        if constexpr (std::is_same_v<N, ReturnQuery>) return "ReturnQuery(" + embedded(n.query) + ")";
        if constexpr (std::is_same_v<N, Call>) return "Call " + qualified(n.procedure) + "(" + texts(n.arguments) + ")";
        // Only the message is shown. SIGNAL SQLSTATE '75001' with the text 'no rows' prints
        // "Signal('no rows')", so a test can't check the state here.
        if constexpr (std::is_same_v<N, Signal>)
          return std::string(n.signal.resignal ? "Resignal" : "Signal") +
                 (n.signal.message ? "(" + n.signal.message->text + ")" : "");
        if constexpr (std::is_same_v<N, GetDiagnostics>) {
          std::vector<std::string> parts;
          for (const auto& i : n.items) parts.push_back(name_text(i.target) + " = " + i.item);
          return std::string("GetDiagnostics") + (n.stacked ? " stacked" : "") +
                 (n.condition ? " condition " + std::to_string(*n.condition) : "") + "(" + join(parts, ", ") + ")";
        }
        if constexpr (std::is_same_v<N, Open>)
          return "Open " + name_text(n.cursor) + (n.using_values.empty() ? "" : " using " + texts(n.using_values));
        if constexpr (std::is_same_v<N, Fetch>)
          return "Fetch(" + n.orientation + ") " + name_text(n.cursor) + (n.into.empty() ? "" : " into " + names(n.into));
        if constexpr (std::is_same_v<N, Close>) return "Close " + name_text(n.cursor);
        if constexpr (std::is_same_v<N, Prepare>) return "Prepare " + name_text(n.statement) + " from " + n.text.text;
        if constexpr (std::is_same_v<N, Execute>)
          return "Execute " + name_text(n.statement) + (n.into.empty() ? "" : " into " + names(n.into)) +
                 (n.using_values.empty() ? "" : " using " + texts(n.using_values));
        if constexpr (std::is_same_v<N, ExecuteImmediate>) return "ExecuteImmediate " + n.text.text;
        if constexpr (std::is_same_v<N, SetResultSets>) return "SetResultSets(" + names(n.sets.cursors) + ")";
        if constexpr (std::is_same_v<N, Associate>) return "Associate(" + names(n.locators) + ") " + qualified(n.procedure);
        if constexpr (std::is_same_v<N, AllocateCursor>)
          return "Allocate " + name_text(n.cursor) + " for " + name_text(n.locator);
        // A path prints in quotes, a file as a qualified name. When path is absent, file must be
        // set because it is dereferenced.
        if constexpr (std::is_same_v<N, Include>)
          return "Include " + (n.path ? "'" + *n.path + "'" : qualified(*n.file)) +
                 (n.member ? "(" + name_text(*n.member) + ")" : "");
      },
      k);
}

} // namespace

std::string print(const PlStatement& s) {
  return (s.line != 1 ? "@" + std::to_string(s.line) + " " : std::string()) +
         (s.label ? name_text(*s.label) + ": " : std::string()) + kind(s.kind);
}

// States are quoted and names follow "condition", so a delimited name spelled "SQLEXCEPTION"
// differs from the general condition. The final std::get relies on Condition being the one
// alternative left.
std::string print(const ConditionValue& c) {
  if (std::holds_alternative<condition::SqlException>(c)) return "SQLEXCEPTION";
  if (std::holds_alternative<condition::SqlWarning>(c)) return "SQLWARNING";
  if (std::holds_alternative<condition::NotFound>(c)) return "NOT FOUND";
  if (auto* s = std::get_if<condition::SqlState>(&c)) return "SQLSTATE '" + s->text + "'";
  return "condition " + name_text(std::get<condition::Condition>(c).name);
}

// The SQLSTATE appears only when set: "SQL0204 42704: type ..." against "SQL0104: syntax error
// ...".
std::string print(const SqlError& e) {
  return e.message_id() + (e.sqlstate.empty() ? "" : " " + e.sqlstate) + ": " + e.text();
}

std::string parsed_pl(std::string_view text, Naming naming) {
  auto parser = tokenize(text, naming);
  if (!parser) return "lex error";
  auto s = parse_pl_statement_nested(*parser);
  if (!s) return print(s.error());
  std::string out = print(*s);
  // Parsing has moved the current token past the statement, so this must run after it. A ";"
  // counts as left over: "RETURN;" gives "Return then ;". Only the first leftover token is named.
  if (!at_end_of_statement(*parser)) out += " then " + describe_token(current_token(*parser));
  return out;
}

} // namespace sqltest
