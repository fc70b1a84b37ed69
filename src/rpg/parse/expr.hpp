// One node of an RPG expression tree. A node owns its children. Operator chains of real source
// (a + b + c ... or long AND lists) make trees as deep as the chain is long, so release, copy and
// comparison work from a work list and never recurse along the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rpg {

// The order is the kinds' identity in the rest of the front end.
enum class ExprKind : std::uint8_t { Name, Special, BuiltIn, Literal, Figurative, Unary, Binary, Assign, List, Omitted };
enum class LiteralKind : std::uint8_t { Numeric, Character, Hex, Graphic, Ucs2, Date, Time, Timestamp };
enum class FigurativeKind : std::uint8_t { Blanks, Zeros, HiVal, LoVal, On, Off, Null, All, AllX, AllG };
enum class UnaryOp : std::uint8_t { Neg, Plus, Not };
enum class BinaryOp : std::uint8_t { Pow, Mul, Div, Add, Sub, Eq, Ne, Lt, Gt, Le, Ge, And, Or, In };
enum class AssignOp : std::uint8_t { Assign, AddAssign, SubAssign, MulAssign, DivAssign, PowAssign };

struct Expr;

// One step after a name: an argument list (index) or a full stop and a name (qualifier).
struct PathStep {
  bool is_index = false;
  std::vector<Expr> args; // for an index
  std::string name;       // for a qualifier
};

struct Expr {
  ExprKind kind = ExprKind::Omitted;
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  // Name, Special, BuiltIn: the name; Literal: its text; Figurative: the text of the *ALL kinds.
  std::string text;
  // LiteralKind, FigurativeKind, UnaryOp, BinaryOp or AssignOp by the kind.
  std::uint8_t op = 0;
  std::vector<PathStep> path; // Name
  std::vector<Expr> items;    // BuiltIn: the arguments; List: the items
  // Unary: the operand; Special: the index, when written; Binary: the left and the right side;
  // Assign: the target and the value. A node's children share one allocation.
  std::unique_ptr<Expr[]> children;
  std::uint8_t child_count = 0; // of `children`; 0 without them

  Expr() = default;
  Expr(ExprKind k, std::uint32_t l, std::uint16_t c) : kind(k), line(l), column(c) {}
  Expr(Expr&&) noexcept = default;
  Expr& operator=(Expr&& other) noexcept;
  Expr(const Expr& other);
  Expr& operator=(const Expr& other);
  ~Expr();

  bool operator==(const Expr& other) const;

  // The child at i; null where there is none.
  const Expr* child(std::size_t i) const { return children && i < child_count ? &children[i] : nullptr; }
  // Named views of the two child slots.
  const Expr* operand() const { return child(0); }
  const Expr* index() const { return child(0); }
  const Expr* lhs() const { return child(0); }
  const Expr* rhs() const { return child(1); }
  const Expr* target() const { return child(0); }
  const Expr* value() const { return child(1); }
  // Gives the node one child, or two.
  void set_children(Expr&& only);
  void set_children(Expr&& one, Expr&& two);

  static Expr literal(LiteralKind k, std::string text, std::uint32_t line, std::uint16_t column);
  static Expr figurative(FigurativeKind k, std::uint32_t line, std::uint16_t column, std::string text = {});
  static Expr unary(UnaryOp op, Expr&& operand, std::uint32_t line, std::uint16_t column);
  static Expr binary(BinaryOp op, Expr&& lhs, Expr&& rhs, std::uint32_t line, std::uint16_t column);
  static Expr assign(AssignOp op, Expr&& target, Expr&& value, std::uint32_t line, std::uint16_t column);

private:
  bool has_children() const;
  // Moves every child into the work list, leaving this node without children.
  void take_children(std::vector<Expr>& work);
};

// A one-line form for tests and logs: Add(Name A, Mul(Name B, Name C)). Built without recursion.
std::string describe(const Expr& expr);

} // namespace rpg
