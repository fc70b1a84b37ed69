/*
 * Gives expression nodes their release, copy, move and comparison, driven by a vector worked from
 * the back, so that stack use does not grow with the depth of the tree. Nodes hang in three
 * places: the child array, the items and the arguments of index steps. Release, copy and
 * comparison each visit all three, so a new place for nodes has to be added to each. The factories
 * set the kind and the operator byte together, and describe turns both back into text through name
 * tables kept in enumerator order.
 */
#include "rpg/parse/expr.hpp"

#include <utility>

namespace rpg {

// Path steps that only qualify, as in A.B, hold no nodes and do not count.
bool Expr::has_children() const {
  if (children || !items.empty()) return true;
  for (const PathStep& step : path)
    if (!step.args.empty()) return true;
  return false;
}

// Takes one level only: the moved nodes keep their own subtrees until they are taken in turn. The
// array released here holds nothing but emptied nodes, whose destructors return at their first
// test.
void Expr::take_children(std::vector<Expr>& work) {
  if (children) {
    for (std::size_t i = 0; i < child_count; ++i) work.push_back(std::move(children[i]));
    children.reset();
    child_count = 0;
  }
  for (Expr& e : items) work.push_back(std::move(e));
  items.clear();
  for (PathStep& step : path) {
    for (Expr& e : step.args) work.push_back(std::move(e));
    step.args.clear();
  }
}

Expr::~Expr() {
  // Leaves and emptied nodes return before a work list is built.
  if (!has_children()) return;
  std::vector<Expr> work;
  take_children(work);
  while (!work.empty()) {
    // Each popped node is stripped before it goes out of scope, so its own destructor finds
    // nothing to release. For Add(Mul(A, B), C) the list holds Mul and C, then Mul, then A and B.
    Expr e = std::move(work.back());
    work.pop_back();
    e.take_children(work);
  }
}

// The old content moves aside before the other node is read, so that node may itself sit inside
// this tree: its storage then belongs to old and lives until the return.
Expr& Expr::operator=(Expr&& other) noexcept {
  if (this == &other) return *this;
  Expr old = std::move(*this); // released without recursion when it goes out of scope
  kind = other.kind;
  line = other.line;
  column = other.column;
  text = std::move(other.text);
  op = other.op;
  path = std::move(other.path);
  items = std::move(other.items);
  children = std::move(other.children);
  // The defaulted move constructor copies the count without clearing it, so a node moved from that
  // way can show a count with no array. This is why the pointer is tested before the count is
  // used.
  child_count = std::exchange(other.child_count, 0);
  return *this;
}

namespace {

void copy_scalars(Expr& to, const Expr& from) {
  to.kind = from.kind;
  to.line = from.line;
  to.column = from.column;
  to.text = from.text;
  to.op = from.op;
}

} // namespace

// Works through pairs of source and destination nodes. The pairs hold addresses inside the new
// arrays and vectors, so each container gets its final size before an address in it is taken and
// is not resized afterwards.
Expr::Expr(const Expr& other) {
  std::vector<std::pair<const Expr*, Expr*>> work{{&other, this}};
  while (!work.empty()) {
    auto [from, to] = work.back();
    work.pop_back();
    copy_scalars(*to, *from);
    if (from->children && from->child_count) {
      to->children = std::make_unique<Expr[]>(from->child_count);
      to->child_count = from->child_count;
      for (std::size_t i = 0; i < from->child_count; ++i) work.emplace_back(&from->children[i], &to->children[i]);
    }
    to->items.resize(from->items.size());
    for (std::size_t i = 0; i < from->items.size(); ++i) work.emplace_back(&from->items[i], &to->items[i]);
    to->path.resize(from->path.size());
    for (std::size_t s = 0; s < from->path.size(); ++s) {
      const PathStep& step = from->path[s];
      PathStep& copy = to->path[s];
      copy.is_index = step.is_index;
      copy.name = step.name;
      copy.args.resize(step.args.size());
      for (std::size_t i = 0; i < step.args.size(); ++i) work.emplace_back(&step.args[i], &copy.args[i]);
    }
  }
}

Expr& Expr::operator=(const Expr& other) {
  // The copy is complete before this node changes, so the source may be part of this tree.
  if (this != &other) *this = Expr(other);
  return *this;
}

// Position counts as well as structure: the same expression written at another line or column is
// unequal. Sizes are compared before pairs are pushed, which keeps the indexing of both sides by
// one count in range.
bool Expr::operator==(const Expr& other) const {
  std::vector<std::pair<const Expr*, const Expr*>> work{{this, &other}};
  while (!work.empty()) {
    auto [a, b] = work.back();
    work.pop_back();
    if (a->kind != b->kind || a->line != b->line || a->column != b->column || a->text != b->text || a->op != b->op ||
        a->items.size() != b->items.size() || a->path.size() != b->path.size())
      return false;
    std::size_t count = a->children ? a->child_count : 0;
    if (count != (b->children ? b->child_count : 0u)) return false;
    for (std::size_t i = 0; i < count; ++i) work.emplace_back(&a->children[i], &b->children[i]);
    for (std::size_t i = 0; i < a->items.size(); ++i) work.emplace_back(&a->items[i], &b->items[i]);
    for (std::size_t s = 0; s < a->path.size(); ++s) {
      const PathStep &x = a->path[s], &y = b->path[s];
      if (x.is_index != y.is_index || x.name != y.name || x.args.size() != y.args.size()) return false;
      for (std::size_t i = 0; i < x.args.size(); ++i) work.emplace_back(&x.args[i], &y.args[i]);
    }
  }
  return true;
}

// The new array is filled before the old one is released, so the operand may come from this node's
// present children.
void Expr::set_children(Expr&& only) {
  children.reset(new Expr[1]{std::move(only)});
  child_count = 1;
}

void Expr::set_children(Expr&& one, Expr&& two) {
  children.reset(new Expr[2]{std::move(one), std::move(two)});
  child_count = 2;
}

Expr Expr::literal(LiteralKind k, std::string text, std::uint32_t line, std::uint16_t column) {
  Expr e(ExprKind::Literal, line, column);
  e.op = std::uint8_t(k);
  e.text = std::move(text);
  return e;
}

Expr Expr::figurative(FigurativeKind k, std::uint32_t line, std::uint16_t column, std::string text) {
  Expr e(ExprKind::Figurative, line, column);
  e.op = std::uint8_t(k);
  e.text = std::move(text);
  return e;
}

Expr Expr::unary(UnaryOp op, Expr&& operand, std::uint32_t line, std::uint16_t column) {
  Expr e(ExprKind::Unary, line, column);
  e.op = std::uint8_t(op);
  e.set_children(std::move(operand));
  return e;
}

Expr Expr::binary(BinaryOp op, Expr&& lhs, Expr&& rhs, std::uint32_t line, std::uint16_t column) {
  Expr e(ExprKind::Binary, line, column);
  e.op = std::uint8_t(op);
  e.set_children(std::move(lhs), std::move(rhs));
  return e;
}

Expr Expr::assign(AssignOp op, Expr&& target, Expr&& value, std::uint32_t line, std::uint16_t column) {
  Expr e(ExprKind::Assign, line, column);
  e.op = std::uint8_t(op);
  e.set_children(std::move(target), std::move(value));
  return e;
}

namespace {

// A name's place in its table is its enumerator's value, and describe repeats each table's length
// as a modulus. A new enumerator needs its name here and the larger modulus there; otherwise a
// ninth literal kind, value 8, would print as Numeric, since 8 % 8 is 0.
constexpr const char* kLiteralNames[] = {"Numeric", "Character", "Hex", "Graphic", "Ucs2", "Date", "Time", "Timestamp"};
constexpr const char* kFigurativeNames[] = {"Blanks", "Zeros", "HiVal", "LoVal", "On", "Off", "Null", "All", "AllX", "AllG"};
constexpr const char* kUnaryNames[] = {"Neg", "Plus", "Not"};
constexpr const char* kBinaryNames[] = {"Pow", "Mul", "Div", "Add", "Sub", "Eq", "Ne", "Lt", "Gt", "Le", "Ge", "And", "Or", "In"};
constexpr const char* kAssignNames[] = {"Assign", "AddAssign", "SubAssign", "MulAssign", "DivAssign", "PowAssign"};

} // namespace

// Writes a node's opening text at once and queues the rest. For Add(Name A, Name B) the root
// writes "Add(" and queues A, the comma, B and the closing parenthesis.
std::string describe(const Expr& root) {
  // Each work item is either a node to print or a text to append.
  struct Item {
    const Expr* node;
    std::string text;
  };
  std::string out;
  std::vector<Item> work{{&root, {}}};
  auto list = [&](std::vector<Item>& pending, const std::vector<Expr>& exprs) {
    for (std::size_t i = 0; i < exprs.size(); ++i) {
      if (i) pending.push_back({nullptr, ", "});
      pending.push_back({&exprs[i], {}});
    }
  };
  while (!work.empty()) {
    Item item = std::move(work.back());
    work.pop_back();
    if (!item.node) {
      out += item.text;
      continue;
    }
    const Expr& e = *item.node;
    std::vector<Item> pending; // in printing order, pushed reversed below
    switch (e.kind) {
    case ExprKind::Name:
      // A subscripted and qualified name comes out as Name DS[Numeric 2].SUB.
      out += "Name " + e.text;
      for (const PathStep& step : e.path) {
        if (!step.is_index) {
          pending.push_back({nullptr, "." + step.name});
          continue;
        }
        pending.push_back({nullptr, "["});
        list(pending, step.args);
        pending.push_back({nullptr, "]"});
      }
      break;
    case ExprKind::Special:
      out += "Special " + e.text;
      if (e.index()) {
        pending.push_back({nullptr, "["});
        pending.push_back({e.index(), {}});
        pending.push_back({nullptr, "]"});
      }
      break;
    case ExprKind::BuiltIn:
      out += "BuiltIn " + e.text + "(";
      list(pending, e.items);
      pending.push_back({nullptr, ")"});
      break;
    case ExprKind::Literal: out += std::string(kLiteralNames[e.op % 8]) + " " + e.text; break;
    case ExprKind::Figurative:
      out += kFigurativeNames[e.op % 10];
      if (!e.text.empty()) out += " " + e.text;
      break;
    case ExprKind::Unary:
      out += std::string(kUnaryNames[e.op % 3]) + "(";
      pending.push_back({e.operand(), {}});
      pending.push_back({nullptr, ")"});
      break;
    case ExprKind::Binary:
    case ExprKind::Assign:
      out += std::string(e.kind == ExprKind::Binary ? kBinaryNames[e.op % 14] : kAssignNames[e.op % 6]) + "(";
      // A missing child gives an item with neither node nor text, which prints nothing.
      pending.push_back({e.child(0), {}});
      pending.push_back({nullptr, ", "});
      pending.push_back({e.child(1), {}});
      pending.push_back({nullptr, ")"});
      break;
    case ExprKind::List:
      out += "List(";
      list(pending, e.items);
      pending.push_back({nullptr, ")"});
      break;
    case ExprKind::Omitted: out += "Omitted"; break;
    }
    // The work list is popped from its end, so the reversed push brings out the first pending item
    // next, and a child's whole text precedes the separator after it.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) work.push_back(std::move(*it));
  }
  return out;
}

} // namespace rpg
