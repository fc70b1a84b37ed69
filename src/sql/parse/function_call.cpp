// Function calls: the functions with a grammar of their own go to their parsers, the ones this
// system refuses are refused by name, INTERPRET carries its type as a cast of NULL, and every
// other call is read by one generic grammar that also takes the keyword-separated arguments of
// SUBSTRING, POSITION, OVERLAY, TRIM and EXTRACT, and arguments named with "=>".
#include <array>
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

using OwnParser = Parsed<Expr> (*)(Parser&);

struct OwnGrammar {
  std::string_view name;
  OwnParser parse;
};

constexpr std::array<OwnGrammar, 9> kOwnGrammars{{
    {"JSON_OBJECT", parse_json_object},
    {"JSON_ARRAY", parse_json_array},
    {"JSON_VALUE", parse_json_value},
    {"JSON_QUERY", parse_json_query},
    {"JSON_EXISTS", parse_json_exists},
    {"JSON_ARRAYAGG", parse_json_arrayagg},
    {"JSON_OBJECTAGG", parse_json_objectagg},
    {"XMLPARSE", parse_xmlparse},
    {"XMLSERIALIZE", parse_xmlserialize},
}};

constexpr std::array<std::string_view, 16> kRefusedXmlFunctions{
    "XMLAGG",    "XMLATTRIBUTES", "XMLCOMMENT", "XMLCONCAT", "XMLDOCUMENT", "XMLELEMENT",
    "XMLEXISTS", "XMLFOREST",     "XMLGROUP",   "XMLNAMESPACES", "XMLPI",   "XMLQUERY",
    "XMLROW",    "XMLTEXT",       "XMLVALIDATE", "XSLTRANSFORM"};

constexpr std::array<std::string_view, 6> kTrimSpecifications{"B", "L", "T", "BOTH", "LEADING", "TRAILING"};

bool is_one_of(std::string_view word, auto const& words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

// INTERPRET(operand AS type): the type travels as CAST(NULL AS type).
Parsed<Expr> interpret(Parser& p) {
  auto operand = parse_guarded_condition(p);
  if (!operand) return operand;
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  auto type = parse_data_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  std::vector<Expr> arguments;
  arguments.reserve(2);
  arguments.push_back(std::move(*operand));
  arguments.push_back(Expr(expr::Cast{box(Expr(expr::Literal{LiteralKind::Null, false, std::nullopt})), std::move(*type)}));
  return Expr(expr::FunctionCall{"INTERPRET", std::move(arguments), false, false});
}

// Appends one guarded argument.
Parsed<void> argument(Parser& p, std::vector<Expr>& arguments) {
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  arguments.push_back(std::move(*value));
  return {};
}

// At most one keyword form after the arguments: IN x, FROM x [FOR y], PLACING x FROM y [FOR z].
Parsed<void> keyword_form(Parser& p, std::vector<Expr>& arguments) {
  if (accept_keyword(p, "IN")) return argument(p, arguments);
  const bool placing = accept_keyword(p, "PLACING");
  if (placing) {
    if (auto ok = argument(p, arguments); !ok) return ok;
    if (auto ok = expect_keyword(p, "FROM"); !ok) return ok;
  } else if (!accept_keyword(p, "FROM")) {
    return {};
  }
  if (auto ok = argument(p, arguments); !ok) return ok;
  if (accept_keyword(p, "FOR")) return argument(p, arguments);
  return {};
}

Parsed<Expr> generic_call(Parser& p, std::string name) {
  expr::FunctionCall call{std::move(name), {}, false, false};
  if (accept_punct(p, ')')) return parse_call_suffix(p, std::move(call), std::nullopt);
  if (accept_punct(p, '*')) {
    call.star = true;
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    return parse_call_suffix(p, std::move(call), std::nullopt);
  }
  if (!accept_keyword(p, "ALL")) call.distinct = accept_keyword(p, "DISTINCT");
  if (call.name == "TRIM" || call.name == "LTRIM" || call.name == "RTRIM") {
    const Token& t = current_token(p);
    const Token& after = peek_next(p);
    if (t.is_word() && is_one_of(t.text, kTrimSpecifications) && !after.is_punct("(") && !after.is_punct(")") &&
        !after.is_punct(",")) {
      call.arguments.push_back(Expr(expr::Literal{LiteralKind::String, false, std::string(t.text)}));
      skip(p);
      // TRIM(BOTH FROM S) names no trim character: the blank is trimmed, so FROM and the
      // source follow the specification at once.
      if (accept_keyword(p, "FROM")) {
        if (auto ok = argument(p, call.arguments); !ok) return std::unexpected(std::move(ok.error()));
        if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
        return parse_call_suffix(p, std::move(call), std::nullopt);
      }
    }
  }
  // Any argument of the list may be named: NAME => value.
  do {
    auto value = parse_routine_argument(p);
    if (!value) return std::unexpected(std::move(value.error()));
    call.arguments.push_back(std::move(*value));
  } while (accept_punct(p, ','));
  if (auto ok = keyword_form(p, call.arguments); !ok) return std::unexpected(std::move(ok.error()));
  if (at_keyword(p, "USING")) return std::unexpected(keyword_not_expected_here(p));
  if (call.name == "ARRAY_AGG" && at_keywords(p, {"ORDER", "BY"})) return parse_array_agg_ordering(p, std::move(call));
  auto overflow = parse_listagg_overflow(p, call.name);
  if (!overflow) return std::unexpected(std::move(overflow.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return parse_call_suffix(p, std::move(call), std::move(*overflow));
}

} // namespace

Parsed<Expr> parse_function_call(Parser& p, std::string name) {
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  for (const OwnGrammar& g : kOwnGrammars)
    if (name == g.name) return g.parse(p);
  if (name == "JSON_TABLE" || name == "XMLTABLE") return std::unexpected(not_supported(name + " outside FROM"));
  if (name == "JSON_UPDATE") return std::unexpected(SqlError::not_found("function", "JSON_UPDATE"));
  if (is_one_of(name, kRefusedXmlFunctions)) return std::unexpected(not_supported("the " + name + " function"));
  if (name == "INTERPRET") return interpret(p);
  return generic_call(p, std::move(name));
}

} // namespace sql
