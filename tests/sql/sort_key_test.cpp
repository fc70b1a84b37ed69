// Sort keys: the expression, the direction, ORDER OF, the refused NULLS placement and the guard.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

// The keys read from the text, each "expr" with " desc" when descending, or the error text; with
// " then X" when a token X is left.
std::string sort_list(std::string_view text) {
  auto parser = sql::tokenize(text, Naming::system);
  if (!parser) return "lex error";
  auto keys = sql::parse_sort_list(*parser);
  if (!keys) return keys.error().text();
  std::string out;
  for (const auto& k : *keys) {
    // Each key must carry the same nulls value, because text that spells out a placement is
    // refused. Checking it here covers the whole table without printing it.
    EXPECT_EQ(k.nulls, 2);
    out += (out.empty() ? "" : ";") + sqltest::print(k.expr) + (k.descending ? " desc" : "");
  }
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

// After a key the parser stops without an error at a token it can't use, so "A ASC DESC" leaves
// the second direction word. ORDER OF takes no direction, hence its leftover DESC. A comma commits
// to another key: "A," is two characters long and fails at column 3, just past the text.
TEST(SortKeys, KeysDirectionsAndErrors) {
  const struct {
    const char* text;
    const char* keys;
  } cases[] = {
      {"A", "A"},
      {"A ASC", "A"},
      {"A DESC, B, C ASC", "A desc;B;C"},
      {"A + 1 DESC", "Add(A,1) desc"},
      {"A = B", "Eq(A,B)"},
      {"A ASC DESC", "A then DESC"},
      {"A, B FETCH", "A;B then FETCH"},
      {"ORDER OF T1", "T1.\"*ORD\""},
      {"ORDER OF T1 DESC", "T1.\"*ORD\" then DESC"},
      {"ORDER OF \"t\", B", "\"t\".\"*ORD\";B"},
      {"ORDER OF 1", "syntax error at line 1 column 10: 1; expected a name"},
      {"ORDER", "syntax error at line 1 column 1: ORDER; expected an expression"},
      {"A NULLS LAST", "keyword NULLS not expected at line 1 column 3"},
      {"A DESC NULLS FIRST", "keyword NULLS not expected at line 1 column 8"},
      {"A,", "syntax error at line 1 column 3: end of statement; expected an expression"},
  };
  for (const auto& c : cases) EXPECT_EQ(sort_list(c.text), c.keys) << c.text;
}

TEST(SortKeys, OrderOfIsTheDelimitedOrderColumnQualifiedByTheDesignator) {
  auto parser = sql::tokenize("ORDER OF T1", Naming::system);
  auto key = sql::parse_sort_key(*parser);
  ASSERT_TRUE(key);
  const auto& column = std::get<sql::expr::Column>(key->expr.node);
  // The second member of a Name is true for a delimited name, so this comparison also tells "*ORD"
  // in quotes from an ordinary name.
  EXPECT_EQ(column.name, (sql::Name{"*ORD", true}));
  EXPECT_EQ(column.qualifier, (sql::Name{"T1", false}));
  EXPECT_FALSE(key->descending);
}

TEST(SortKeys, EachKeyIsOneGuardedLevel) {
  auto at_depth = [](std::uint16_t depth) {
    auto parser = sql::tokenize("A", Naming::system);
    // Setting the depth by hand stands in for that many enclosing levels. It is checked again
    // after the call, on success and on refusal alike, so a failed key must give its level back
    // too.
    parser->depth = depth;
    auto key = sql::parse_sort_key(*parser);
    EXPECT_EQ(parser->depth, depth);
    return key ? std::string("ok") : key.error().text();
  };
  EXPECT_EQ(at_depth(sql::kMaxNesting - 1), "ok");
  EXPECT_EQ(at_depth(sql::kMaxNesting), sql::SqlError::too_complex().text());
}

} // namespace
