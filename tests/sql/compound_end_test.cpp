// Where a statement with a compound body ends, from its tokens alone: the END of the outermost
// BEGIN and the ";" after it, whatever the parser makes of the statement.
#include <gtest/gtest.h>

#include <string>

#include "sql/analysis/compound_end.hpp"
#include "sql/lex/tokenize.hpp"

namespace {

// "END line:column, then line:column" for the END and the token after the statement; "never
// closes" when the body has no END; "next ;" when the statement holds no compound body.
std::string end_of(const char* text) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  if (!parser) return "lexical error";
  const auto& tokens = parser->tokens;
  auto place = [&](std::size_t i) { return std::to_string(tokens[i].line) + ":" + std::to_string(tokens[i].column); };
  std::optional<sql::CompoundEnd> body = sql::compound_end(tokens, 0);
  if (!body) return "next ;";
  std::string after = tokens[body->after].is_punct(';') ? place(body->after) : "the end";
  if (!body->end) return "never closes, then " + after;
  return "END " + place(*body->end) + ", then " + after;
}

TEST(CompoundEnd, IsTheEndOfTheOutermostBeginAndTheSemicolonAfterIt) {
  struct Row {
    const char* text;
    const char* end;
  };
  const Row rows[] = {
      {"BEGIN END; COMMIT", "END 1:7, then 1:10"},
      {"BEGIN SET X = 1; END", "END 1:18, then the end"},
      {"MAIN: BEGIN SET X = 1; END MAIN;", "END 1:24, then 1:32"},
      {"MAIN:BEGIN SET X = 1; END MAIN;", "END 1:23, then 1:31"},
      {"L1 : BEGIN ATOMIC END L1 ;", "END 1:19, then 1:26"},
      {"CREATE PROCEDURE P (IN A INT) LANGUAGE SQL BEGIN SET A = 1; END P; COMMIT", "END 1:61, then 1:66"},
      {"CREATE OR REPLACE FUNCTION F () RETURNS INT BEGIN RETURN 1; END;", "END 1:61, then 1:64"},
      {"CREATE TRIGGER T AFTER INSERT ON X FOR EACH ROW WHEN (1 = 1) BEGIN ATOMIC END;", "END 1:75, then 1:78"},
      {"ALTER SPECIFIC PROCEDURE P REPLACE () BEGIN END;", "END 1:45, then 1:48"},
      // Inner levels, both forms of CASE, and the END forms that close statements of no level.
      {"BEGIN\n"
       "  B: BEGIN NOT ATOMIC SET X = CASE WHEN Y = 1 THEN 2 END; END B;\n"
       "  CASE X WHEN 1 THEN L:BEGIN END; END CASE;\n"
       "  IF X THEN LOOP LEAVE L; END LOOP; ELSE WHILE X DO REPEAT SET X = 1; UNTIL X END REPEAT; END WHILE; END IF;\n"
       "  FOR R AS SELECT A FROM T DO END FOR;\n"
       "END;",
       "END 6:1, then 6:4"},
      // A period's ROW BEGIN and ROW END open and close nothing.
      {"BEGIN CREATE TABLE T (S TIMESTAMP GENERATED ALWAYS AS ROW BEGIN, E TIMESTAMP GENERATED ALWAYS AS ROW END); END;",
       "END 1:108, then 1:111"},
      // Words inside texts, delimited names and comments are no levels.
      {"BEGIN SET \"END\" = 'END' /* END */; -- END\n SET \"BEGIN\" = 1; END;", "END 2:19, then 2:22"},
      {"CREATE PROCEDURE P BEGIN SET X = 1; BEGIN SET Y = 2;", "never closes, then the end"},
      {"BEGIN CASE WHEN X = 1 THEN SET Y = 1; END; COMMIT", "never closes, then the end"},
      // No compound body: the next ";" ends the statement.
      {"SELECT CASE WHEN A = 1 THEN 2 END FROM T; BEGIN END;", "next ;"},
      {"CREATE FUNCTION F () RETURNS INT RETURN CASE WHEN 1 = 1 THEN 1 END; BEGIN END;", "next ;"},
      {"CREATE PROCEDURE P LANGUAGE RPGLE EXTERNAL NAME LIB/PGM; BEGIN END;", "next ;"},
      {"CREATE TABLE T (S TIMESTAMP GENERATED ALWAYS AS ROW BEGIN); END;", "next ;"},
      {"ALTER TABLE T ADD COLUMN C INT; BEGIN END;", "next ;"},
      {"", "next ;"},
  };
  for (const Row& row : rows) EXPECT_EQ(end_of(row.text), row.end) << row.text;
}

} // namespace
