// Qualified object names in both naming modes, and the built-in global variables.
#include <gtest/gtest.h>

#include <string>

#include "sql/lex/tokenize.hpp"
#include "sql/parse/global_variables.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

// "qualifier|name" (names in their display form) and what is left, or the error text.
std::string read(std::string_view text, Naming naming) {
  // A text the lexer refuses gives the fixed "lex error", while a refused name gives the parser's
  // own message.
  auto parser = sql::tokenize(text, naming);
  if (!parser) return "lex error";
  auto name = sql::parse_qualified_name(*parser);
  if (!name) return name.error().text();
  // An absent qualifier prints as "-", so T reads as "-|T".
  std::string out = (name->qualifier ? sql::name_text(*name->qualifier) : std::string("-")) + "|" + sql::name_text(name->name);
  // Only the first token left over is shown: A/B.C under system naming gives "A|B then ." and the
  // C is not printed.
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

struct Case {
  const char* text;
  const char* sql_naming;
  const char* system_naming;
};

// Under SQL naming a slash ends the name, so LIB/FILE stops at LIB; under system naming it joins
// two parts as a dot does. A second separator of the same kind is an error (A.B.C), but one of the
// other kind just ends the name (A.B/C). Keywords such as FROM and WHERE are accepted as either
// part, and a delimited name keeps its quotes.
TEST(QualifiedName, FollowsTheNamingMode) {
  const Case cases[] = {
      {"T", "-|T", "-|T"},
      {"lib.file", "LIB|FILE", "LIB|FILE"},
      {"LIB/FILE", "-|LIB then /", "LIB|FILE"},
      {"A.B/C", "A|B then /", "A|B then /"},
      {"A/B.C", "-|A then /", "A|B then ."},
      {"A.B.C", "qualified name A.B. has too many parts", "qualified name A.B. has too many parts"},
      {"A/B/C", "-|A then /", "qualified name A/B/ has too many parts"},
      {"\"x\"\"y\".T", "\"x\"\"y\"|T", "\"x\"\"y\"|T"},
      {"\"x\".Y.Z", "qualified name \"x\".Y. has too many parts", "qualified name \"x\".Y. has too many parts"},
      {"FROM.T", "FROM|T", "FROM|T"},
      {"A.", "syntax error at line 1 column 3: end of statement; expected a name",
       "syntax error at line 1 column 3: end of statement; expected a name"},
      {"A/ 'x'", "-|A then /", "syntax error at line 1 column 4: 'x'; expected a name"},
      {"1", "syntax error at line 1 column 1: 1; expected a name", "syntax error at line 1 column 1: 1; expected a name"},
      {"A.WHERE", "A|WHERE", "A|WHERE"},
      {"A.?", "syntax error at line 1 column 3: ?; expected a name", "syntax error at line 1 column 3: ?; expected a name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text, Naming::sql), c.sql_naming) << c.text;
    EXPECT_EQ(read(c.text, Naming::system), c.system_naming) << c.text;
  }
}

// The lookup does not fold case, so a caller must pass names already in upper case: "qsys2" finds
// nothing. A known name under the other qualifier, or just its beginning, finds nothing either.
TEST(GlobalVariables, AreFoundByExactQualifierAndName) {
  const std::pair<const char*, const char*> rows[] = {
      {"QSYS2", "JOB_NAME"},       {"QSYS2", "SERVER_MODE_JOB_NAME"}, {"QSYS2", "PROCESS_ID"},
      {"QSYS2", "THREAD_ID"},      {"SYSIBM", "CLIENT_HOST"},          {"SYSIBM", "CLIENT_IPADDR"},
      {"SYSIBM", "CLIENT_PORT"},   {"SYSIBM", "PACKAGE_NAME"},         {"SYSIBM", "PACKAGE_SCHEMA"},
      {"SYSIBM", "PACKAGE_VERSION"}, {"SYSIBM", "ROUTINE_SCHEMA"},     {"SYSIBM", "ROUTINE_SPECIFIC_NAME"},
      {"SYSIBM", "ROUTINE_TYPE"},
  };
  // A hit returns both parts joined by a dot, such as "QSYS2.JOB_NAME".
  for (auto [qualifier, name] : rows)
    EXPECT_EQ(sql::lookup_global_variable(qualifier, name), std::string(qualifier) + "." + name) << name;
  EXPECT_EQ(sql::lookup_global_variable("qsys2", "JOB_NAME"), std::nullopt);
  EXPECT_EQ(sql::lookup_global_variable("SYSIBM", "JOB_NAME"), std::nullopt);
  EXPECT_EQ(sql::lookup_global_variable("QSYS2", "JOB"), std::nullopt);
}

} // namespace
