/*
 * Turns expression trees and data types into compact nested text that tests can compare with plain
 * strings. The print function for expressions follows the chain of left operands in a loop, takes
 * each link's name and other operand from link, and hands the innermost node to leaf. Both helpers
 * call print again for operands, so the text grows by mutual recursion. Enum names come from
 * arrays indexed by the enum's value, so their order must follow the enum declarations. The
 * parsed_condition function runs the path from source text through the tokenizer and parser to
 * this text.
 */
#include "expr_printer.hpp"

#include <utility>

#include "query_printer.hpp"
#include "sql/parse/productions.hpp"

namespace sqltest {

namespace {

using namespace sql;

std::string name(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

// A comma is added once `out` holds text, which relies on no item printing as an empty string. An
// empty list gives an empty string, so a call without arguments shows as "F()".
std::string list(const std::vector<Expr>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + print(item);
  return out;
}

// Only descending keys are marked, so ascending A followed by descending B gives "A,B desc".
std::string keys(const std::vector<SortKey>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ",") + print(k.expr) + (k.descending ? " desc" : "");
  return out;
}

std::string bound(const FrameBound& b) {
  static const char* kinds[] = {"unbounded preceding", "preceding", "current row", "following", "unbounded following"};
  return (b.offset ? print(*b.offset) + " " : std::string()) + kinds[static_cast<int>(b.kind)];
}

// Agg[call;order keys;overflow ...]
std::string ordered_aggregate(const OrderedAggregateRecord& a) {
  // Wrapping the call in a temporary Expr lets the ordinary print render it.
  std::string out = "Agg[" + print(Expr(a.call));
  if (!a.order_by.empty()) out += ";order " + keys(a.order_by);
  if (a.overflow) {
    // The filler and the count option are shown only for truncation, since the else belongs to
    // this inner test. A filler of "..." with a count gives ";overflow truncate '...' with count".
    if (!a.overflow->truncate) out += ";overflow error";
    else
      out += ";overflow truncate" + (a.overflow->filler ? " '" + *a.overflow->filler + "'" : std::string()) +
             (a.overflow->with_count ? " with count" : " without count");
  }
  return out + "]";
}

// Window#n[function;ignore nulls;partition ...;order ...;rows start..end]
std::string window(const WindowRecord& w) {
  // The number is part of the text, so two windows with equal specifications still print
  // differently. Number 1 with function text F() and order key A gives "Window#1[F();order A]".
  std::string out = "Window#" + std::to_string(w.number) + "[" + print(w.function);
  if (w.ignore_nulls) out += ";ignore nulls";
  if (!w.spec.partition_by.empty()) out += ";partition " + list(w.spec.partition_by);
  if (!w.spec.order_by.empty()) out += ";order " + keys(w.spec.order_by);
  if (w.spec.frame)
    out += std::string(w.spec.frame->rows ? ";rows " : ";range ") + bound(w.spec.frame->start) + ".." +
           bound(w.spec.frame->end);
  return out + "]";
}

const char* op_name(BinaryOp op) {
  static const char* names[] = {"Add", "Subtract", "Multiply", "Divide", "Concat"};
  return names[static_cast<int>(op)];
}

const char* comparison_name(ComparisonOp op) {
  static const char* names[] = {"Eq", "Ne", "Lt", "Le", "Gt", "Ge"};
  return names[static_cast<int>(op)];
}

std::string literal(const expr::Literal& l) {
  switch (l.kind) {
  // The kinds that carry text dereference `text`, so it must be set for them; Boolean and Null do
  // not touch it. The text goes between the quotes as it is, with nothing escaped.
  case LiteralKind::String: return "'" + *l.text + "'";
  case LiteralKind::Hex: return "X'" + *l.text + "'";
  case LiteralKind::Binary: return "BX'" + *l.text + "'";
  case LiteralKind::Boolean: return l.truth ? "TRUE" : "FALSE";
  case LiteralKind::Number: return *l.text;
  case LiteralKind::Null: return "NULL";
  case LiteralKind::Date: return "DATE'" + *l.text + "'";
  case LiteralKind::Time: return "TIME'" + *l.text + "'";
  case LiteralKind::Timestamp: return "TIMESTAMP'" + *l.text + "'";
  }
  return "?";
}

// The text of a node that is not a chain link.
std::string leaf(const Expr& e) {
  // The branches are chosen with if constexpr because each one names members that only its own
  // node type has. An ordinary if would not compile for the other alternatives. Node types without
  // a branch come out as "?".
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, expr::Literal>) return literal(n);
        else if constexpr (std::is_same_v<N, expr::Column>)
          return (n.qualifier ? name_text(*n.qualifier) + "." : std::string()) + name_text(n.name);
        else if constexpr (std::is_same_v<N, expr::Parameter>) return "?" + std::to_string(n.index);
        else if constexpr (std::is_same_v<N, expr::HostVar>) return ":" + n.name + (n.indicator ? ":" + *n.indicator : "");
        else if constexpr (std::is_same_v<N, expr::Negate>) return "Negate(" + print(*n.operand) + ")";
        else if constexpr (std::is_same_v<N, expr::LabeledDuration>) {
          static const char* units[] = {"Years", "Months", "Days", "Hours", "Minutes", "Seconds", "Microseconds"};
          return std::string(units[static_cast<int>(n.unit)]) + "(" + print(*n.operand) + ")";
        } else if constexpr (std::is_same_v<N, expr::ScalarSubquery>) return "Subquery(" + print(*n.query) + ")";
        else if constexpr (std::is_same_v<N, expr::FunctionCall>) return n.name + "(" + list(n.arguments) + ")";
        else if constexpr (std::is_same_v<N, expr::Row>) return "Row(" + list(n.items) + ")";
        else if constexpr (std::is_same_v<N, expr::NextValue>) return "NextValue(" + name(n.sequence) + ")";
        else if constexpr (std::is_same_v<N, expr::PreviousValue>) return "PreviousValue(" + name(n.sequence) + ")";
        else if constexpr (std::is_same_v<N, expr::SpecialRegister>) {
          static const char* kinds[] = {"CurrentDate",   "CurrentTime",     "CurrentTimestamp", "User",
                                        "CurrentServer", "CurrentSchema",   "CurrentPath",      "CurrentTimezone",
                                        "CurrentDecfloatRoundingMode", "Named"};
          // A Named register shows its own name; the others show the fixed text for their kind.
          std::string text = n.kind == RegisterKind::Named ? n.name : kinds[static_cast<int>(n.kind)];
          // Precision is shown for this register alone: 6 gives "Register(CurrentTimestamp/6)".
          if (n.kind == RegisterKind::CurrentTimestamp) text += "/" + std::to_string(n.precision);
          return "Register(" + text + ")";
        }
        else if constexpr (std::is_same_v<N, expr::Default>) return "DEFAULT";
        else if constexpr (std::is_same_v<N, expr::Cast>) return "Cast(" + print(*n.operand) + " AS " + print(n.target) + ")";
        else if constexpr (std::is_same_v<N, expr::Case>) {
          // Every part but the else ends in a semicolon. Operand A with one branch and an else
          // gives "Case(A;when 1 then 2;else 3)"; without the else the text ends in ";)".
          std::string out = "Case(";
          if (n.operand) out += print(**n.operand) + ";";
          for (const auto& [c, r] : n.when) out += "when " + print(c) + " then " + print(r) + ";";
          if (n.else_result) out += "else " + print(**n.else_result);
          return out + ")";
        } else if constexpr (std::is_same_v<N, expr::Comparison>) {
          // A quantified comparison carries its quantifier after the operator name, as in
          // "Eq.Any(A,...)"; a plain one adds nothing.
          std::string q = n.quantifier == Quantifier::All ? ".All" : n.quantifier == Quantifier::Any ? ".Any" : "";
          return comparison_name(n.op) + q + "(" + print(*n.left) + "," + print(*n.right) + ")";
        } else if constexpr (std::is_same_v<N, expr::Not>) return "Not(" + print(*n.operand) + ")";
        else if constexpr (std::is_same_v<N, expr::IsNull>) return std::string(n.negated ? "IsNotNull(" : "IsNull(") + print(*n.operand) + ")";
        else if constexpr (std::is_same_v<N, expr::Between>)
          return std::string(n.negated ? "NotBetween(" : "Between(") + print(*n.operand) + "," + print(*n.low) + "," + print(*n.high) + ")";
        else if constexpr (std::is_same_v<N, expr::InList>)
          return std::string(n.negated ? "NotIn(" : "In(") + print(*n.operand) + ",[" + list(n.list) + "])";
        else if constexpr (std::is_same_v<N, expr::InSubquery>)
          return std::string(n.negated ? "NotInSubquery(" : "InSubquery(") + print(*n.operand) + "," + print(*n.query) + ")";
        else if constexpr (std::is_same_v<N, expr::Like>)
          return std::string(n.negated ? "NotLike(" : "Like(") + print(*n.operand) + "," + print(*n.pattern) +
                 (n.escape ? "," + print(**n.escape) : "") + ")";
        else if constexpr (std::is_same_v<N, expr::Exists>) return "Exists(" + print(*n.query) + ")";
        else if constexpr (std::is_same_v<N, expr::OrderedAggregate>) return ordered_aggregate(*n.record);
        else if constexpr (std::is_same_v<N, expr::Window>) return window(*n.record);
        else if constexpr (std::is_same_v<N, expr::SchemaColumn>)
          return name_text(n.path->schema) + "." + name_text(n.path->table) + "." + name_text(n.path->column);
        else return "?";
      },
      e.node);
}

// A link's name and the text of its other operand.
std::pair<std::string, std::string> link(const Expr& e) {
  // Call this only for a node where chain_left finds a left operand. Any other node type reaches
  // the std::get below, which throws when the node is not a function call.
  if (auto* b = std::get_if<expr::BinaryOperation>(&e.node)) return {op_name(b->op), print(*b->right)};
  if (auto* a = std::get_if<expr::And>(&e.node)) return {"And", print(*a->right)};
  if (auto* o = std::get_if<expr::Or>(&e.node)) return {"Or", print(*o->right)};
  const auto& c = std::get<expr::FunctionCall>(e.node);
  // A function call that forms a link must have at least two arguments; the second is the other
  // operand.
  return {c.name, print(c.arguments[1])};
}

// The sizes of a built-in type as written, "(n)" or "(p,s)"; nothing for a type without.
std::string sizes(const BuiltinType& b) {
  std::string out;
  // The decimal types show their scale even when it is 0, as in "(5,0)". Timestamp and Decfloat
  // show precision alone, and the string and binary types show length.
  switch (b.kind) {
  case TypeKind::Decimal:
  case TypeKind::Numeric: out += "(" + std::to_string(b.precision) + "," + std::to_string(b.scale) + ")"; break;
  case TypeKind::Timestamp:
  case TypeKind::Decfloat: out += "(" + std::to_string(b.precision) + ")"; break;
  case TypeKind::Char: case TypeKind::Varchar: case TypeKind::Graphic: case TypeKind::Vargraphic:
  case TypeKind::Binary: case TypeKind::Varbinary: case TypeKind::Blob: case TypeKind::Clob: case TypeKind::Dbclob:
    out += "(" + std::to_string(b.length) + ")";
    break;
  default: break;
  }
  return out;
}

} // namespace

std::string print(const DataType& t) {
  if (const auto* d = std::get_if<DistinctType>(&t.form)) return "Distinct(" + d->name + ")";
  const auto& b = std::get<BuiltinType>(t.form);
  static const char* kinds[] = {"Char",  "Varchar", "Graphic", "Vargraphic", "Decimal",   "Numeric", "Smallint",
                                "Integer", "Bigint", "Real",    "Double",     "Date",      "Time",    "Timestamp",
                                "Decfloat", "Binary", "Varbinary", "Boolean", "Blob",      "Clob",    "Dbclob"};
  std::string out = kinds[static_cast<int>(b.kind)];
  // Sizes a signature leaves open show as "()".
  if (b.open_sizes) out += "()";
  else out += sizes(b);
  // An allocate value of 0 counts as absent, while ccsid is optional and would print even as 0.
  // The order is fixed, for example "Varchar(10) allocate 5 ccsid 37".
  if (b.allocate) out += " allocate " + std::to_string(b.allocate);
  if (b.ccsid) out += " ccsid " + std::to_string(*b.ccsid);
  if (b.for_bit_data) out += " bit";
  return out;
}

std::string print(const Expr& e) {
  // Links are gathered from the outermost inward without recursion, so a long chain of left
  // operands does not deepen the call stack. For A + B - C this collects Subtract with C, then Add
  // with B, and stops at A.
  std::vector<std::pair<std::string, std::string>> links;
  const Expr* at = &e;
  while (const Expr* left = chain_left(*at)) {
    links.push_back(link(*at));
    at = left;
  }
  std::string out;
  // Names open from the outside in and the other operands close in reverse. The example becomes
  // "Subtract(Add(", then "A", then ",B)" and ",C)", giving "Subtract(Add(A,B),C)".
  for (const auto& l : links) out += l.first + "(";
  out += leaf(*at);
  for (auto l = links.rbegin(); l != links.rend(); ++l) out += "," + l->second + ")";
  return out;
}

std::string parsed_condition(std::string_view text, Naming naming) {
  auto parser = tokenize(text, naming);
  // A tokenizer failure gives this fixed text, while a parser failure gives the error's own text,
  // so tests can tell the two stages apart.
  if (!parser) return "lex error";
  auto e = parse_search_condition(*parser);
  if (!e) return e.error().text();
  std::string out = print(*e);
  // The parser may stop before the end of the input. Naming the token it stopped at keeps a
  // partial parse from looking like a complete one.
  if (!at_end_of_statement(*parser)) out += " then " + describe_token(current_token(*parser));
  return out;
}

} // namespace sqltest
