// Value expressions and search conditions, with the records that travel beside them. Every node
// owns its parts; copies are deep. The chains that the grammar builds in loops (OR, AND, the
// arithmetic and concatenation operators, "*ELEMENT" subscripts) are copied, compared and
// released along their left spine without recursion, so a long chain never exhausts the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "sql/tree/data_type.hpp"
#include "sql/tree/name.hpp"
#include "support/box.hpp"

namespace sql {

using support::Box;
using support::box;

struct Expr;
struct Query; // sql/tree/query.hpp
struct OrderedAggregateRecord;
struct WindowRecord;

enum class LiteralKind : std::uint8_t { String, Hex, Binary, Boolean, Number, Null, Date, Time, Timestamp };
enum class BinaryOp : std::uint8_t { Add, Subtract, Multiply, Divide, Concat };
enum class DurationUnit : std::uint8_t { Years, Months, Days, Hours, Minutes, Seconds, Microseconds };
enum class ComparisonOp : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };
enum class Quantifier : std::uint8_t { All, Any, None };
enum class RegisterKind : std::uint8_t {
  CurrentDate,
  CurrentTime,
  CurrentTimestamp,
  User,
  CurrentServer,
  CurrentSchema,
  CurrentPath,
  CurrentTimezone,
  CurrentDecfloatRoundingMode,
  Named,
};

namespace expr {
struct Literal {
  LiteralKind kind = LiteralKind::Null;
  bool truth = false;              // Boolean only
  std::optional<std::string> text; // absent for Boolean and Null; bytes for Hex and Binary
  bool operator==(const Literal&) const = default;
};
struct Column {
  Name name;
  std::optional<Name> qualifier;
  bool operator==(const Column&) const = default;
};
struct Parameter {
  std::uint64_t index = 0;
  bool operator==(const Parameter&) const = default;
};
struct HostVar {
  std::string name;
  std::optional<std::string> indicator;
  bool operator==(const HostVar&) const = default;
};
struct Negate {
  Box<Expr> operand;
  bool operator==(const Negate&) const;
};
struct BinaryOperation {
  BinaryOp op;
  Box<Expr> left;
  Box<Expr> right;
  bool operator==(const BinaryOperation&) const;
};
struct LabeledDuration {
  DurationUnit unit;
  Box<Expr> operand;
  bool operator==(const LabeledDuration&) const;
};
struct ScalarSubquery {
  Box<Query> query;
  bool operator==(const ScalarSubquery&) const;
};
struct FunctionCall {
  std::string name;
  std::vector<Expr> arguments;
  bool distinct = false;
  bool star = false;
  bool operator==(const FunctionCall&) const;
};
struct Row {
  std::vector<Expr> items; // two or more; none for the empty grouping set
  bool operator==(const Row&) const;
};
struct NextValue {
  QualifiedName sequence;
  bool operator==(const NextValue&) const = default;
};
struct PreviousValue {
  QualifiedName sequence;
  bool operator==(const PreviousValue&) const = default;
};
// A special register or built-in global variable; Named ones carry their full name
// ("CURRENT DEGREE", "QSYS2.JOB_NAME").
struct SpecialRegister {
  RegisterKind kind = RegisterKind::Named;
  std::uint8_t precision = 6; // fractional-second digits of CurrentTimestamp
  std::string name;           // Named only
  bool operator==(const SpecialRegister&) const = default;
};
struct Default {
  bool operator==(const Default&) const = default;
};
struct Cast {
  Box<Expr> operand;
  DataType target;
  bool operator==(const Cast&) const;
};
struct Case {
  std::optional<Box<Expr>> operand; // a simple CASE
  std::optional<Box<Expr>> else_result;
  std::vector<std::pair<Expr, Expr>> when; // condition, result; never empty
  bool operator==(const Case&) const;
};
struct Comparison {
  ComparisonOp op;
  Quantifier quantifier = Quantifier::None;
  Box<Expr> left;
  Box<Expr> right;
  bool operator==(const Comparison&) const;
};
struct And {
  Box<Expr> left;
  Box<Expr> right;
  bool operator==(const And&) const;
};
struct Or {
  Box<Expr> left;
  Box<Expr> right;
  bool operator==(const Or&) const;
};
struct Not {
  Box<Expr> operand;
  bool operator==(const Not&) const;
};
struct IsNull {
  bool negated = false;
  Box<Expr> operand;
  bool operator==(const IsNull&) const;
};
struct Between {
  bool negated = false;
  Box<Expr> operand;
  Box<Expr> low;
  Box<Expr> high;
  bool operator==(const Between&) const;
};
struct InList {
  bool negated = false;
  Box<Expr> operand;
  std::vector<Expr> list;
  bool operator==(const InList&) const;
};
struct InSubquery {
  bool negated = false;
  Box<Expr> operand;
  Box<Query> query;
  bool operator==(const InSubquery&) const;
};
struct Like {
  bool negated = false;
  std::optional<Box<Expr>> escape;
  Box<Expr> operand;
  Box<Expr> pattern;
  bool operator==(const Like&) const;
};
struct Exists {
  Box<Query> query;
  bool operator==(const Exists&) const;
};
// An aggregate with WITHIN GROUP, a LISTAGG overflow clause or ARRAY_AGG's ORDER BY.
struct OrderedAggregate {
  Box<OrderedAggregateRecord> record;
  bool operator==(const OrderedAggregate&) const;
};
// A function with an OVER window.
struct Window {
  Box<WindowRecord> record;
  bool operator==(const Window&) const;
};
// A column named with its table and that table's schema (MYLIB.T.X). The three names are held
// in a block of their own, so that this rare node leaves every other node its size.
struct ColumnPath {
  Name schema;
  Name table;
  Name column;
  bool operator==(const ColumnPath&) const = default;
};
struct SchemaColumn {
  Box<ColumnPath> path;
  bool operator==(const SchemaColumn&) const = default;
};
} // namespace expr

using ExprNode = std::variant<expr::Literal, expr::Column, expr::Parameter, expr::HostVar, expr::Negate,
                              expr::BinaryOperation, expr::LabeledDuration, expr::ScalarSubquery, expr::FunctionCall,
                              expr::Row, expr::NextValue, expr::PreviousValue, expr::SpecialRegister, expr::Default,
                              expr::Cast, expr::Case, expr::Comparison, expr::And, expr::Or, expr::Not, expr::IsNull, expr::Between,
                              expr::InList, expr::InSubquery, expr::Like, expr::Exists, expr::OrderedAggregate,
                              expr::Window, expr::SchemaColumn>;

template <class T, class Variant>
struct is_alternative_of : std::false_type {};
template <class T, class... Ts>
struct is_alternative_of<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

// One of the node types (tested by name only, so that no Expr converts to a node).
template <class T>
concept ExprNodeType = is_alternative_of<std::remove_cvref_t<T>, ExprNode>::value;

struct Expr {
  // Held in a union so that the expression, not the variant, releases it: the leaves, most of
  // all the nodes, are released by a test of their kind rather than a call through the
  // variant's table of destructors.
  union {
    ExprNode node;
  };

  // Defined, and made for every node type, where every node type is complete.
  Expr();
  template <ExprNodeType Node>
  Expr(Node&& n);
  // A node of type Node made in place from `args` (a default-made one when there are none), so
  // that a record filled after is never moved. Where every node type is complete only.
  template <ExprNodeType Node, class... Args>
  explicit Expr(std::in_place_type_t<Node>, Args&&... args) {
    ::new (static_cast<void*>(&node)) ExprNode(std::in_place_type<Node>, std::forward<Args>(args)...);
  }
  Expr(const Expr& other);
  Expr(Expr&& other) noexcept;
  Expr& operator=(const Expr& other);
  Expr& operator=(Expr&& other) noexcept;
  ~Expr() {
    if (!release_as<expr::Literal>() && !release_as<expr::Column>()) release();
  }

  // Makes `n` the node in place of the current one, which is released first; `n` must not be
  // a part of it (a part moved out of it is fine). Where every node type is complete only.
  template <ExprNodeType Node>
  void replace(Node&& n) noexcept(std::is_nothrow_constructible_v<std::remove_cvref_t<Node>, Node&&>);

  bool operator==(const Expr& other) const;

private:
  static constexpr std::size_t kLiteral = 0;
  static constexpr std::size_t kColumn = 1;
  static_assert(std::is_same_v<std::variant_alternative_t<kLiteral, ExprNode>, expr::Literal> &&
                std::is_same_v<std::variant_alternative_t<kColumn, ExprNode>, expr::Column>);
  // Releases a node of any other kind.
  void release() noexcept;
  // Releases the node if it is a Node, by a direct call of its destructor.
  template <class Node>
  bool release_as() noexcept {
    Node* held = std::get_if<Node>(&node);
    if (!held) return false;
    held->~Node();
    return true;
  }
};

template <ExprNodeType Node>
void Expr::replace(Node&& n) noexcept(std::is_nothrow_constructible_v<std::remove_cvref_t<Node>, Node&&>) {
  static_assert(std::is_nothrow_constructible_v<std::remove_cvref_t<Node>, Node&&>,
                "a node that may fail to be made would leave no node behind");
  this->~Expr();
  ::new (static_cast<void*>(&node)) ExprNode(std::in_place_type<std::remove_cvref_t<Node>>, std::forward<Node>(n));
}

// The left operand when the node is a link of a chain (OR, AND, an arithmetic or concatenation
// operator, a "*ELEMENT" subscript), else null.
const Expr* chain_left(const Expr& e);

// An expression or condition kept with the source text it was read from.
struct ExprWithText {
  Expr expr;
  std::string text;
  bool operator==(const ExprWithText&) const = default;
};

// The ordered name=value pairs of an option-encoded call; each key at most once, the key set
// last standing last.
struct FunctionOptions {
  std::vector<std::pair<std::string, std::string>> pairs;
  void set(std::string key, std::string value);
  bool operator==(const FunctionOptions&) const = default;
};

// "key=value;" for each pair, in order.
std::string option_text(const FunctionOptions& options);

// The ON OVERFLOW clause of LISTAGG: ON OVERFLOW ERROR, or ON OVERFLOW TRUNCATE [filler]
// WITH|WITHOUT COUNT. No clause at all is an empty optional where one may stand.
struct ListaggOverflow {
  bool truncate = false;
  std::optional<std::string> filler; // the text of the string constant; TRUNCATE only
  bool with_count = false;           // TRUNCATE only
  bool operator==(const ListaggOverflow&) const = default;
};

// One key of ORDER BY or of a window ordering.
struct SortKey {
  Expr expr;
  std::uint8_t nulls = 2; // where nulls sort; 2 (not given) is the only value the grammar makes
  bool descending = false;
  bool operator==(const SortKey&) const = default;
};

// One bound of a window frame.
enum class FrameBoundKind : std::uint8_t {
  unbounded_preceding,
  preceding,
  current_row,
  following,
  unbounded_following,
};
struct FrameBound {
  FrameBoundKind kind = FrameBoundKind::current_row;
  std::optional<Expr> offset; // preceding and following only
  bool operator==(const FrameBound&) const = default;
};

// ROWS or RANGE with its bounds; a single bound ends at CURRENT ROW.
struct WindowFrame {
  FrameBound start;
  FrameBound end;
  bool rows = false; // ROWS; RANGE otherwise
  bool operator==(const WindowFrame&) const = default;
};

// What OVER ( ... ) holds; every part may be absent.
struct WindowSpec {
  std::optional<WindowFrame> frame;
  std::vector<Expr> partition_by;
  std::vector<SortKey> order_by;
  bool operator==(const WindowSpec&) const = default;
};

struct OrderedAggregateRecord {
  expr::FunctionCall call;
  std::vector<SortKey> order_by; // empty when only an overflow clause was given
  std::optional<ListaggOverflow> overflow;
  bool operator==(const OrderedAggregateRecord&) const = default;
};

struct WindowRecord {
  WindowSpec spec;
  Expr function;          // a FunctionCall or an OrderedAggregate
  std::uint64_t number = 0; // windows are numbered in the order their ")" is read
  bool ignore_nulls = false;
  bool operator==(const WindowRecord&) const = default;
};

// The format an SQL/JSON operand is given in.
enum class JsonFormat : std::uint8_t { none, json, bson };

} // namespace sql
