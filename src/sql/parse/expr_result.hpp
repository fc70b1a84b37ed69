// Building expression results where they are returned: a node goes straight into the result
// slot, and a chain link replaces its left operand's node in place, so no Expr is moved on the
// way out of the precedence levels.
#pragma once

#include <utility>

#include "sql/error/sql_error.hpp"
#include "sql/tree/expr.hpp"

namespace sql {

// A successful result holding `node`, built in the caller's slot.
template <ExprNodeType Node>
Parsed<Expr> expr_result(Node&& node) {
  return Parsed<Expr>(std::in_place, std::forward<Node>(node));
}

// Replaces the held expression by `node`, which was built from (and may own) its old parts.
template <ExprNodeType Node>
void replace_node(Parsed<Expr>& slot, Node&& node) {
  slot->replace(std::forward<Node>(node));
}

// Turns the slot into the failure `error`.
inline void fail_with(Parsed<Expr>& slot, SqlError&& error) { slot = std::unexpected(std::move(error)); }

} // namespace sql
