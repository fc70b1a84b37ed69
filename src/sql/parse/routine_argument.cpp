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
    return one_argument_call(std::move(name), std::move(*value));
  }
  return parse_guarded_condition(p);
}

} // namespace sql
