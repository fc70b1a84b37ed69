// XMLPARSE and XMLSERIALIZE, option-encoded as the SQL/JSON functions are.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

// Starts inside the parentheses: neither the function name nor "(" is consumed here, but the
// closing ")" is. PRESERVE WHITESPACE yields the option ws=preserve, and no type is handed to the
// built call.
Parsed<Expr> parse_xmlparse(Parser& p) {
  // Tested before DOCUMENT is demanded, so CONTENT is reported as unsupported instead of as a
  // missing keyword.
  if (at_keyword(p, "CONTENT")) return std::unexpected(not_supported("XMLPARSE(CONTENT ...): only DOCUMENT"));
  if (auto ok = expect_keyword(p, "DOCUMENT"); !ok) return std::unexpected(std::move(ok.error()));
  auto operand = parse_guarded_condition(p);
  if (!operand) return std::unexpected(std::move(operand.error()));
  FunctionOptions options;
  // STRIP WHITESPACE is the default and leaves no trace.
  if (accept_keywords(p, "PRESERVE", "WHITESPACE")) options.set("ws", "preserve");
  else accept_keywords(p, "STRIP", "WHITESPACE");
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  std::vector<Expr> operands;
  operands.push_back(std::move(*operand));
  return build_option_call("XMLPARSE", options, std::nullopt, std::move(operands));
}

// Also starts after "(". Unlike XMLPARSE it requires AS and a data type, which travels beside the
// operand instead of among the options.
Parsed<Expr> parse_xmlserialize(Parser& p) {
  // Optional, and the result is dropped, so the same tree results with or without the word.
  accept_keyword(p, "CONTENT");
  auto operand = parse_guarded_condition(p);
  if (!operand) return std::unexpected(std::move(operand.error()));
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  auto type = parse_data_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  FunctionOptions options;
  // VERSION and the declaration clauses are accepted in any order. EXCLUDING XMLDECLARATION is
  // consumed by the last test and sets nothing, so on its own it gives the same options as no
  // clause.
  for (;;) {
    if (accept_keyword(p, "VERSION")) {
      skip(p); // the version string is not kept
    } else if (accept_keywords(p, "INCLUDING", "XMLDECLARATION")) {
      options.set("decl", "1");
    } else if (!accept_keywords(p, "EXCLUDING", "XMLDECLARATION")) {
      break;
    }
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  std::vector<Expr> operands;
  operands.push_back(std::move(*operand));
  return build_option_call("XMLSERIALIZE", options, std::move(*type), std::move(operands));
}

} // namespace sql
