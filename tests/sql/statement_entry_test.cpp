// The statement entry: dispatch, the short statements it parses itself, the refused statements,
// the nesting guard and the per-statement state.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

using sql::Naming;
using sql::Parser;
using sql::Statement;
using sql::StatementTag;

// The position is written before the result is returned, so a caller also gets it when the parse
// fails. After a lexical error it is left as it was.
sql::Parsed<Statement> parse(std::string_view text, std::size_t* position = nullptr) {
  auto parser = sql::tokenize(text, Naming::sql);
  if (!parser) return std::unexpected(parser.error());
  auto statement = sql::parse_statement(*parser);
  if (position) *position = parser->position;
  return statement;
}

// The placeholder for a successful parse equals none of the expected errors, so a text that is
// wrongly accepted shows up as a mismatch.
std::string error_of(std::string_view text) {
  auto statement = parse(text);
  return statement ? std::string("(parsed)") : statement.error().text();
}

struct Case {
  const char* text;
  const char* error;
};

// The messages quote the token as the lexer holds it: foo is folded to FOO and x'0aff' to X'0AFF',
// while the contents of 'abc' and "select" keep their case. Columns count from 1, and a missing
// token is reported one past the text, so the five letters of CLOSE give column 6. EXPLAIN reports
// the error of the statement inside it, as the LOCK row shows.
TEST(StatementEntry, RefusesAndMisplacedStartsWithExactTexts) {
  const Case cases[] = {
      {"foo x", "syntax error at line 1 column 1: FOO; expected a statement"},
      {"from t", "keyword FROM not expected at line 1 column 1"},
      {"  where x", "keyword WHERE not expected at line 1 column 3"},
      {"'abc'", "syntax error at line 1 column 1: 'abc'; expected a statement"},
      {"\"select\" 1", "syntax error at line 1 column 1: \"select\"; expected a statement"},
      {"x'0aff'", "syntax error at line 1 column 1: X'0AFF'; expected a statement"},
      {"bx'00'", "syntax error at line 1 column 1: BX'00'; expected a statement"},
      {":h:i", "syntax error at line 1 column 1: :H:I; expected a statement"},
      {"?", "syntax error at line 1 column 1: ?; expected a statement"},
      {"", "syntax error at line 1 column 1: end of statement; expected a statement"},
      {")", "syntax error at line 1 column 1: ); expected a statement"},
      {"LOCK TABLE t IN EXCLUSIVE MODE", "not supported: LOCK statement"},
      {"prepare s from :x", "not supported: PREPARE statement"},
      {"EXECUTE s", "not supported: EXECUTE statement"},
      {"CONNECT TO x", "not supported: CONNECT statement"},
      {"REFRESH TABLE t", "not supported: REFRESH statement"},
      {"DESCRIBE s", "not supported: DESCRIBE statement"},
      {"DISCONNECT ALL", "not supported: DISCONNECT statement"},
      {"RELEASE ALL", "not supported: RELEASE statement"},
      {"RELEASE TO s1", "not supported: RELEASE of a connection"},
      {"CLOSE", "syntax error at line 1 column 6: end of statement; expected a name"},
      {"SAVEPOINT", "syntax error at line 1 column 10: end of statement; expected a name"},
      {"SAVEPOINT s", "syntax error at line 1 column 12: end of statement; expected ON"},
      {"SAVEPOINT s ON", "syntax error at line 1 column 15: end of statement; expected ROLLBACK"},
      {"SAVEPOINT s ON ROLLBACK", "syntax error at line 1 column 24: end of statement; expected RETAIN"},
      {"SAVEPOINT s ON ROLLBACK RETAIN LOCKS", "syntax error at line 1 column 32: LOCKS; expected CURSORS"},
      {"SAVEPOINT s UNIQUE UNIQUE", "keyword UNIQUE not expected at line 1 column 20"},
      {"SAVEPOINT s ON ROLLBACK RETAIN CURSORS ON ROLLBACK RETAIN", "syntax error at line 1 column 58: end of statement; expected LOCKS"},
      {"RELEASE SAVEPOINT", "syntax error at line 1 column 18: end of statement; expected a name"},
      {"ROLLBACK TO s1", "syntax error at line 1 column 13: S1; expected SAVEPOINT"},
      {"ROLLBACK TO SAVEPOINT 'x'", "syntax error at line 1 column 23: 'x'; expected a name"},
      {"EXPLAIN", "syntax error at line 1 column 8: end of statement; expected a statement"},
      {"EXPLAIN LOCK TABLE t", "not supported: LOCK statement"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

TEST(StatementEntry, ShortStatementsGiveTheirRecords) {
  // The result has three outcomes: true, false, or empty for a failed parse or another statement.
  // An empty optional equals neither bool, so a failure can't pass for a statement without HOLD.
  auto hold = [](std::string_view text) -> std::optional<bool> {
    auto s = parse(text);
    if (!s) return std::nullopt;
    if (auto* c = std::get_if<sql::stmt::Commit>(&s->node)) return c->hold;
    if (auto* r = std::get_if<sql::stmt::Rollback>(&s->node)) return r->hold;
    return std::nullopt;
  };
  // WORK is optional and changes nothing, and HOLD may follow with or without it.
  const std::pair<const char*, bool> holds[] = {{"COMMIT", false},        {"commit work", false}, {"COMMIT HOLD", true},
                                                {"COMMIT WORK HOLD", true}, {"ROLLBACK", false},    {"ROLLBACK WORK HOLD", true}};
  for (auto [text, expected] : holds) EXPECT_EQ(hold(text), expected) << text;
  EXPECT_EQ(parse("COMMIT")->tag(), StatementTag::Commit);
  EXPECT_EQ(parse("ROLLBACK HOLD")->tag(), StatementTag::Rollback);

  auto close = parse("close \"c1\"");
  ASSERT_TRUE(close);
  // The delimited cursor name keeps its lower case and has the flag set. The undelimited savepoint
  // names below are folded to upper case and have it clear.
  EXPECT_EQ(std::get<sql::stmt::Close>(close->node).cursor, (sql::Name{"c1", true}));

  // The lambda returns a plain value, so kind is copied out before the temporary parse result is
  // destroyed at the end of the expression.
  auto savepoint = [](std::string_view text) { return std::get<sql::stmt::Savepoint>(parse(text)->node).kind; };
  using Kind = decltype(sql::stmt::Savepoint::kind);
  // Setting, releasing and rolling back to a savepoint share one statement record, and its kind
  // tells them apart. The last member of SetSavepoint is true when UNIQUE was written, as in the
  // next check.
  EXPECT_EQ(savepoint("SAVEPOINT s ON ROLLBACK RETAIN CURSORS"), Kind(sql::SetSavepoint{{"S", false}, false}));
  EXPECT_EQ(savepoint("SAVEPOINT s UNIQUE ON ROLLBACK RETAIN CURSORS ON ROLLBACK RETAIN LOCKS"),
            Kind(sql::SetSavepoint{{"S", false}, true}));
  EXPECT_EQ(savepoint("RELEASE SAVEPOINT s1"), Kind(sql::ReleaseSavepoint{{"S1", false}}));
  // TO is accepted before the word SAVEPOINT and makes no difference. Without that word, RELEASE
  // TO s1 is refused as the release of a connection.
  EXPECT_EQ(savepoint("RELEASE TO SAVEPOINT s1"), Kind(sql::ReleaseSavepoint{{"S1", false}}));
  // The savepoint name is optional here, unlike in RELEASE SAVEPOINT. Both the end of the text and
  // a semicolon mean that none was given, and the record then holds no name.
  EXPECT_EQ(savepoint("ROLLBACK TO SAVEPOINT"), Kind(sql::RollbackToSavepoint{}));
  EXPECT_EQ(savepoint("ROLLBACK TO SAVEPOINT;"), Kind(sql::RollbackToSavepoint{}));
  EXPECT_EQ(savepoint("ROLLBACK WORK TO SAVEPOINT s1"), Kind(sql::RollbackToSavepoint{sql::Name{"S1", false}}));
}

// The second, optional ON ROLLBACK RETAIN LOCKS is taken up when its first three words are there.
// With RETAIN present, a missing LOCKS is an error, as in the table of refusals. Without RETAIN
// nothing of the phrase is consumed and the statement succeeds.
TEST(StatementEntry, OnRollbackRetainIsConsumedOnlyAsAWhole) {
  std::size_t position = 0;
  auto s = parse("SAVEPOINT s ON ROLLBACK RETAIN CURSORS ON ROLLBACK", &position);
  ASSERT_TRUE(s) << s.error().text();
  // Token indexes start at 0: SAVEPOINT 0, the name 1, ON 2, ROLLBACK 3, RETAIN 4, CURSORS 5, so
  // the second ON is 6.
  EXPECT_EQ(position, 6u); // left on the second ON for the caller's end check
}

TEST(StatementEntry, ExplainNestsAndCopiesDeeply) {
  auto s = parse("EXPLAIN EXPLAIN COMMIT HOLD");
  ASSERT_TRUE(s);
  ASSERT_EQ(s->tag(), StatementTag::Explain);
  const Statement& inner = *std::get<sql::stmt::Explain>(s->node).statement;
  ASSERT_EQ(inner.tag(), StatementTag::Explain);
  EXPECT_EQ(std::get<sql::stmt::Explain>(inner.node).statement->tag(), StatementTag::Commit);

  std::optional<Statement> copy = *s;
  // Equality must look through the nested statements. Comparing where they are stored would make a
  // deep copy differ from its source.
  EXPECT_EQ(*copy, *s);
  // Replacing the original drops its nested statements. A copy that merely pointed into them would
  // be left dangling, so the checks below read the copy down to the innermost COMMIT and its hold
  // flag.
  s.value() = Statement{sql::stmt::Commit{false}};
  const Statement& kept = *std::get<sql::stmt::Explain>(copy->node).statement;
  EXPECT_EQ(std::get<sql::stmt::Commit>(std::get<sql::stmt::Explain>(kept.node).statement->node).hold, true);
}

// Each repetition ends in a blank, so the tail can follow directly: two levels with COMMIT give
// "EXPLAIN EXPLAIN COMMIT".
std::string explains(std::size_t n, std::string_view tail) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "EXPLAIN ";
  return text + std::string(tail);
}

// Parsing starts at depth 0 and each EXPLAIN adds one level, while the COMMIT at the end adds
// none. So 64 of them just reach the limit and the 65th is refused.
TEST(StatementEntry, ExplainCountsOneNestingLevelEach) {
  EXPECT_TRUE(parse(explains(64, "COMMIT")));
  auto deeper = parse(explains(65, "COMMIT"));
  ASSERT_FALSE(deeper);
  EXPECT_EQ(deeper.error(), sql::SqlError::too_complex());
  // The comparison above uses the same factory that the parser may use, so the wording is checked
  // separately here.
  EXPECT_EQ(deeper.error().text(), "the statement is too long or too complex");
}

// A compound statement run on its own is an SQL PL statement one level down, as a routine's body.
TEST(StatementEntry, ACompoundStatementStandsOnItsOwn) {
  // Each row pairs a text with its printed tree or its error. "L1:BEGIN" has no blank after the
  // colon, yet it must be read as a label, although ":h:i" elsewhere is a single token. A label in
  // front of LOOP is refused at the label itself, since that statement can't stand alone.
  // Statements inside the block need their semicolon: without it the parser stops at END, column
  // 17.
  const std::pair<const char*, const char*> cases[] = {
      {"BEGIN CALL MYLIB.LOG_LINE('x'); END", "Compound Begin(Call MYLIB.LOG_LINE('x'))"},
      {"BEGIN ATOMIC DECLARE V INT DEFAULT 0; DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET V = 1; SET V = V + 1; END",
       "Compound Atomic(var V Integer default 0; continue handler for SQLEXCEPTION: Set(V = 1); Set(V = V + 1))"},
      {"L1: BEGIN LEAVE L1; END L1", "Compound L1: Begin(Leave L1)"},
      {"L1:BEGIN END", "Compound L1: Begin()"},
      {"BEGIN SET V = 1 END", "syntax error at line 1 column 17: END; expected ;"},
      {"BEGIN SET V = 1;", "syntax error at line 1 column 17: end of statement; expected END"},
      {"L1: LOOP END LOOP", "syntax error at line 1 column 1: L1; expected a statement"},
      {"BEGIN DECLARE V INT; END", "Compound Begin(var V Integer)"},
  };
  for (auto [text, tree] : cases) EXPECT_EQ(sqltest::parsed_statement(text), tree) << text;

  auto made = parse("BEGIN DECLARE C1 CURSOR FOR SELECT 1 FROM T; OPEN C1; END");
  ASSERT_TRUE(made) << made.error().text();
  EXPECT_EQ(made->tag(), StatementTag::Compound);
  std::optional<Statement> copy = *made;
  EXPECT_EQ(*copy, *made);
  // The two blocks differ only in the constant selected by the cursor, so equality has to reach
  // down into the cursor's query.
  EXPECT_NE(*copy, *parse("BEGIN DECLARE C1 CURSOR FOR SELECT 2 FROM T; OPEN C1; END"));

  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "BEGIN ";
    // The innermost END closes an empty block and stands alone. Each further one first ends the
    // inner block with a semicolon, so two levels give "BEGIN BEGIN END; END".
    for (int i = 0; i < levels; ++i) text += i ? "; END" : "END";
    return text;
  };
  // Each block costs one level, as EXPLAIN does: 64 blocks fit and the 65th is refused.
  EXPECT_TRUE(parse(nested(64)));
  auto deeper = parse(nested(65));
  ASSERT_FALSE(deeper);
  EXPECT_EQ(deeper.error(), sql::SqlError::too_complex());
}

TEST(StatementEntry, TheGuardReadsNothingAndRestoresTheDepth) {
  auto parser = sql::tokenize("COMMIT", Naming::sql);
  ASSERT_TRUE(parser);
  // One level is left. The outer guard takes it and runs its body at the limit, and the inner
  // guard then has to refuse.
  parser->depth = sql::kMaxNesting - 1;
  // A refusal by the outer guard would give the same TooComplex error as one by the inner guard.
  // Only this flag shows that the outer body was entered.
  bool ran = false;
  auto inner = sql::guarded(*parser, [&]() -> sql::Parsed<int> {
    ran = true;
    EXPECT_EQ(parser->depth, sql::kMaxNesting);
    return sql::guarded(*parser, [&]() -> sql::Parsed<int> {
      // The inner body must not be called at all, so reaching it is itself the failure. The return
      // is there to satisfy the result type.
      ADD_FAILURE() << "ran at the limit";
      return 0;
    });
  });
  EXPECT_TRUE(ran);
  ASSERT_FALSE(inner);
  EXPECT_EQ(inner.error().kind, sql::SqlErrorKind::TooComplex);
  // The outer level is given back even though its body returned an error. Without that, a failed
  // statement would leave less nesting for whatever is parsed next on this parser.
  EXPECT_EQ(parser->depth, sql::kMaxNesting - 1);
  EXPECT_EQ(parser->position, 0u);
}

// Clause state is examined after a statement has parsed, so even a valid COMMIT fails if some is
// left over. Reporting it also clears it, which keeps the next statement unaffected.
TEST(StatementEntry, LeftOverClauseStateRefusesTheStatementThatLeftIt) {
  auto parser = sql::tokenize("COMMIT; COMMIT; COMMIT", Naming::sql);
  ASSERT_TRUE(parser);
  Parser& p = *parser;
  p.skip_locked_data = true;
  EXPECT_EQ(sql::parse_statement(p).error().text(), "not supported: SKIP LOCKED DATA on a statement that is not a query");
  EXPECT_FALSE(p.skip_locked_data);

  // parse_statement stops in front of the semicolon, so the caller has to step over it to reach
  // the next COMMIT.
  sql::advance(p);
  p.pending = sql::not_supported("WAIT FOR OUTCOME");
  // With both kinds of state set, the pending error is the one reported.
  p.skip_locked_data = true;
  EXPECT_EQ(sql::parse_statement(p).error().text(), "not supported: WAIT FOR OUTCOME");
  EXPECT_FALSE(p.pending);
}

TEST(StatementEntry, EveryStatementStartsWithClearedState) {
  // A statement that fails leaves its state behind; clearing before the next one keeps it from
  // refusing a valid statement.
  auto parser = sql::tokenize("CLOSE; COMMIT", Naming::sql);
  ASSERT_TRUE(parser);
  Parser& p = *parser;
  p.pending = sql::not_supported("USE AND KEEP ... LOCKS");
  p.skip_locked_data = true;
  p.depth = sql::kMaxNesting;
  // CLOSE fails for want of a cursor name. A failing parse returns its own error and neither
  // reports nor clears the leftover state, so both fields are still set below.
  EXPECT_FALSE(sql::parse_statement(p));
  EXPECT_TRUE(p.pending);
  EXPECT_TRUE(p.skip_locked_data);
  sql::advance(p);
  // The reset clears the pending error, the flag and the depth but leaves the position alone. That
  // is why it can come after the step over the semicolon, and the COMMIT is still the next token.
  sql::reset_statement_state(p);
  EXPECT_FALSE(p.pending);
  EXPECT_FALSE(p.skip_locked_data);
  EXPECT_EQ(p.depth, 0u);
  auto commit = sql::parse_statement(p);
  ASSERT_TRUE(commit) << commit.error().text();
  EXPECT_EQ(commit->tag(), StatementTag::Commit);
}

TEST(StatementEntry, DispatchesEveryFirstWordToItsProduction) {
  // Queries go through the nesting guard; every other word of the table reaches its production.
  for (const char* text : {"SELECT 1", "VALUES 1", "WITH x AS (SELECT 1) SELECT 1", "(SELECT 1) UNION SELECT 2"}) {
    auto parser = sql::tokenize(text, Naming::sql);
    // With no level left, a query is refused by the guard before its text matters. TooComplex
    // therefore shows that the word took the query path, where another path would give a different
    // error.
    parser->depth = sql::kMaxNesting;
    EXPECT_EQ(sql::dispatch_statement(*parser).error().kind, sql::SqlErrorKind::TooComplex) << text;
  }
  // The token each error expects serves as the mark of the production that was reached. INSERT
  // misses INTO, for example, and UPDATE takes x as its table and then misses SET at column 9. A
  // word that was not dispatched would give "expected a statement" instead.
  const std::pair<const char*, const char*> built[] = {
      {"INSERT x", "syntax error at line 1 column 8: X; expected INTO"},
      {"UPDATE x", "syntax error at line 1 column 9: end of statement; expected SET"},
      {"DELETE 5", "syntax error at line 1 column 8: 5; expected FROM"},
      {"MERGE x", "syntax error at line 1 column 7: X; expected INTO"},
      {"DROP x", "syntax error at line 1 column 7: end of statement; expected a name"},
      {"LABEL x", "syntax error at line 1 column 7: X; expected ON"},
      {"COMMENT x", "syntax error at line 1 column 9: X; expected ON"},
      {"RENAME x", "syntax error at line 1 column 9: end of statement; expected TO"},
      {"DECLARE x", "syntax error at line 1 column 10: end of statement; expected CURSOR"},
      {"GRANT x", "syntax error at line 1 column 8: end of statement; expected ON"},
      {"REVOKE x", "syntax error at line 1 column 9: end of statement; expected ON"},
      {"ALTER x", "syntax error at line 1 column 7: X; expected TABLE"},
  };
  for (auto [text, error] : built) {
    auto statement = parse(text);
    ASSERT_FALSE(statement) << text;
    EXPECT_EQ(statement.error().text(), error);
  }
  // TABLE is optional after TRUNCATE, so this text is a complete statement and success is what can
  // be checked.
  EXPECT_TRUE(parse("TRUNCATE x"));
  for (const char* word : {"CREATE"}) {
    auto statement = parse(std::string(word) + " x");
    ASSERT_FALSE(statement) << word;
    // An unknown first word ends in a syntax error, so an error of another kind shows that CREATE
    // got past the dispatch.
    EXPECT_NE(statement.error().kind, sql::SqlErrorKind::Syntax) << word;
  }
}

// The tokens are a 0, the string 1, two semicolons 2 and 3, b 4, a semicolon 5 and the end 6.
// text_since runs up to the current token and drops trailing blanks and semicolons. A position
// past the end counts as the end, and one before the start gives an empty text.
TEST(Parser, TextSinceCutsTheSourceBetweenTokens) {
  auto parser = sql::tokenize("  a 'é' ;;\r\n b ; ", Naming::sql);
  ASSERT_TRUE(parser);
  Parser& p = *parser;
  p.position = 4; // B
  EXPECT_EQ(p.text_since(0), "a 'é'");
  p.position = 99;
  EXPECT_EQ(p.text_since(0), "a 'é' ;;\r\n b");
  EXPECT_EQ(p.text_since(4), "b");
  p.position = 1;
  EXPECT_EQ(p.text_since(3), "");
  // The end index is exclusive, so the second semicolon is left out. Unlike text_since, this cut
  // keeps a semicolon at its end.
  EXPECT_EQ(sql::source_text_between(p, 1, 3), "'é' ;");
  EXPECT_EQ(sql::source_text_between(p, 3, 1), "");
}

TEST(Parser, TokenTestsClampToTheLastToken) {
  auto parser = sql::tokenize("a ( b", Naming::sql);
  Parser& p = *parser;
  EXPECT_TRUE(sql::next_is_punct(p, '('));
  EXPECT_TRUE(sql::at_keywords(p, {"A"}));
  // A sequence of keywords is accepted as a whole or not at all: A matches, B does not, and the
  // position stays at 0.
  EXPECT_FALSE(sql::accept_keywords(p, {"A", "B"}));
  EXPECT_EQ(p.position, 0u);
  EXPECT_TRUE(sql::peek_keyword_at(p, 2, "B"));
  EXPECT_FALSE(sql::peek_keyword_at(p, 9, "B"));
  // Six steps over four tokens must stop on the end token. Looking ahead from there gives the end
  // token again, so callers need no bounds check.
  for (int i = 0; i < 6; ++i) sql::advance(p);
  EXPECT_TRUE(sql::at_end_of_statement(p));
  EXPECT_EQ(sql::current_token(p).kind, sql::TokenKind::EndOfStatement);
  EXPECT_EQ(sql::peek_next(p).kind, sql::TokenKind::EndOfStatement);
}

TEST(Parser, NameListsAndQueryStarts) {
  auto names = [](std::string_view text) -> std::string {
    auto parser = sql::tokenize(text, Naming::sql);
    auto list = sql::parse_name_list(*parser);
    if (!list) return list.error().text();
    std::string out;
    for (const auto& n : *list) out += sql::name_text(n) + " ";
    return out;
  };
  // name_text writes a delimited name back with its quotes and doubles the quote inside it. The
  // helper adds a blank after each name, hence the trailing one.
  EXPECT_EQ(names("(A, b, \"c\"\"d\")"), "A B \"c\"\"d\" ");
  EXPECT_EQ(names("()"), "syntax error at line 1 column 2: ); expected a name");
  EXPECT_EQ(names("(A,)"), "syntax error at line 1 column 4: ); expected a name");
  EXPECT_EQ(names("(A B)"), "syntax error at line 1 column 4: B; expected )");
  EXPECT_EQ(names("A"), "syntax error at line 1 column 1: A; expected (");
  // A reserved word where a comma or parenthesis belongs is reported as a misplaced keyword. An
  // ordinary word such as B gets "expected )" instead.
  EXPECT_EQ(names("(A FROM"), "keyword FROM not expected at line 1 column 4");

  // The test looks past opening parentheses for SELECT or VALUES, so "(1" stays an ordinary
  // expression. WITH counts only when it is not parenthesized, and a delimited "SELECT" is a name.
  auto starts = [](std::string_view text) { return sql::query_starts_here(*sql::tokenize(text, Naming::sql)); };
  EXPECT_TRUE(starts("WITH x"));
  EXPECT_TRUE(starts("((SELECT"));
  EXPECT_TRUE(starts("(VALUES"));
  EXPECT_FALSE(starts("(WITH x"));
  EXPECT_FALSE(starts("(1"));
  EXPECT_FALSE(starts("\"SELECT\""));
}

} // namespace
