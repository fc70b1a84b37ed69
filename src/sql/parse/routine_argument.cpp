// One argument of a procedure call or table function, possibly named with "=>".
#include "sql/parse/productions.hpp"

namespace sql {

Parsed<Expr> parse_routine_argument(Parser& p) {
  if (current_token(p).is_word() && peek_next(p).is_punct("=>")) {
    std::string name = "=>" + std::string(current_token(p).text);
    skip(p);
    skip(p);
    auto value = parse_guarded_condition(p);
    if (!value) return value;
    std::vector<Expr> arguments;
    arguments.push_back(std::move(*value));
    return Expr(expr::FunctionCall{std::move(name), std::move(arguments), false, false});
  }
  return parse_guarded_condition(p);
}

} // namespace sql
