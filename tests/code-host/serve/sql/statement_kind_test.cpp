// How sql.run names a statement's kind, and the text it sends.
#include <gtest/gtest.h>

#include <string>

#include "code-host/serve/sql/statement_kind.hpp"

namespace {

using codehost::sql::StatementKind;

// The kind follows from two inputs: a statement with columns is a query, and otherwise the first
// word decides between Update and Ddl.
TEST(StatementKind, TheFirstWordAfterCommentsAndParenthesesDecides) {
  struct Case {
    std::string text;
    bool has_columns;
    StatementKind kind;
  };
  // Blanks, comments and opening parentheses are skipped first. An unended comment swallows the
  // rest, so its insert does not count and the result is Ddl. The word is compared whole and
  // without regard to case: INSERTS is not INSERT, but UPDATE1 ends before the digit and is
  // UPDATE. Ddl is the fallback for everything else, even a select without columns.
  const Case cases[] = {
      {"INSERT INTO T VALUES(1)", false, StatementKind::Update},
      {"update t set a = 1", false, StatementKind::Update},
      {"DeLeTe FROM T", false, StatementKind::Update},
      {"merge into t using s on 1=1 when matched then delete", false, StatementKind::Update},
      {"/* why */ -- and how\n  ((insert into t select * from s))", false, StatementKind::Update},
      {"--only a comment", false, StatementKind::Ddl},
      {"/* unended insert", false, StatementKind::Ddl},
      {"-- first\r\n/* second */\u3000\tUPDATE T SET A=1", false, StatementKind::Update},
      {"CREATE TABLE T (A INT)", false, StatementKind::Ddl},
      {"call demo.wait_forever()", false, StatementKind::Ddl},
      {"INSERTS", false, StatementKind::Ddl},
      {"UPDATED T", false, StatementKind::Ddl},
      {"UPDATE1", false, StatementKind::Update}, // the word ends at the first character that is no letter
      {"", false, StatementKind::Ddl},
      {"((", false, StatementKind::Ddl},
      // A statement with columns is a query whatever its first word.
      {"SELECT * FROM T", true, StatementKind::Query},
      {"VALUES 1", true, StatementKind::Query},
      {"CALL P()", true, StatementKind::Query},
      {"DELETE FROM T", true, StatementKind::Query},
      {"select * from t", false, StatementKind::Ddl},
  };
  for (const auto& c : cases) EXPECT_EQ(codehost::sql::statement_kind(c.text, c.has_columns), c.kind) << c.text;
}

TEST(StatementKind, TheSentTextLosesItsBlanksAndOneSemicolon) {
  struct Case {
    std::string text;
    std::string sent;
  };
  // Blanks go first, then one semicolon, then the blanks that stood before it: "SELECT 1 ;"
  // becomes "SELECT 1". A second semicolon is left for the host to judge, so ";;" is sent as ";"
  // and does not count as empty.
  const Case cases[] = {
      {"SELECT 1", "SELECT 1"},
      {"  SELECT 1;  ", "SELECT 1"},
      {"SELECT 1 ;", "SELECT 1"},
      {"SELECT 1;;", "SELECT 1;"},
      {"\u3000SELECT 1\u00a0;\n", "SELECT 1"},
      {" ; ", ""},
      {";", ""},
      {"   ", ""},
      {";;", ";"},
  };
  for (const auto& c : cases) EXPECT_EQ(codehost::sql::statement_text(c.text), c.sent) << c.text;
}

} // namespace
