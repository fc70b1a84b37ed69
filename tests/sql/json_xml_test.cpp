// The SQL/JSON functions, XMLPARSE and XMLSERIALIZE: each an option-encoded call whose first
// argument is the options text and whose second carries the RETURNING or AS type.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

// Checks how the clauses of the SQL/JSON and XML functions are packed into name=value; items and
// how the operands follow them. The tables feed SQL text through one helper and compare the
// printed call or the error message. A type is carried as a Cast of NULL, and a plain NULL takes
// its place when none is given. The last test works on the parser itself, presetting the nesting
// depth to see that reading an operand needs one more level.
std::string condition(std::string_view text) { return sqltest::parsed_condition(text); }

struct Case {
  const char* text;
  // Printed call with its options string, or the full message for text that must be refused.
  const char* tree;
};

// For JSON_OBJECT and JSON_ARRAY lists, fmt has one letter for each value in order: J for JSON, B
// for BSON, - for neither. A value that is itself a JSON_OBJECT call counts as J without a FORMAT
// clause, so that value followed by X FORMAT BSON gives fmt=JB. When a clause is repeated the last
// one counts: NULL ON NULL and then ABSENT ON NULL leaves null=absent, and a second RETURNING
// replaces the type. In ord each sort key has a letter, D for DESC and A otherwise.
TEST(JsonFunctions, ConstructorsGiveTheirOptionsAndOperands) {
  // KEY is not always the keyword: KEY(1) is a function call, and in KEY VALUE 1 the word VALUE is
  // taken as the key, so 1 stands where another VALUE is expected. A JSON_ARRAY filled from a
  // query is marked sub=1 and has the query as its one operand.
  const Case cases[] = {
      {"JSON_OBJECT()", "JSON_OBJECT('fmt=;',NULL)"},
      {"JSON_ARRAY()", "JSON_ARRAY('',NULL)"},
      {"JSON_OBJECT(KEY 'a' VALUE 1, 'b' VALUE JSON_ARRAY(2) FORMAT JSON)",
       "JSON_OBJECT('fmt=-J;',NULL,'a',1,'b',JSON_ARRAY('fmt=-;',NULL,2))"},
      {"JSON_OBJECT('a' VALUE JSON_OBJECT(), 'b' VALUE X FORMAT BSON)",
       "JSON_OBJECT('fmt=JB;',NULL,'a',JSON_OBJECT('fmt=;',NULL),'b',X)"},
      {"JSON_OBJECT(KEY 'a' VALUE CAST(NULL AS INTEGER))", "JSON_OBJECT('fmt=-;',NULL,'a',Cast(NULL AS Integer))"},
      {"JSON_OBJECT(KEY 'a' VALUE X NULL ON NULL ABSENT ON NULL)", "JSON_OBJECT('fmt=-;null=absent;',NULL,'a',X)"},
      {"JSON_OBJECT(KEY 'a' VALUE X ABSENT ON NULL WITH UNIQUE KEYS RETURNING VARCHAR(100) FORMAT BSON)",
       "JSON_OBJECT('fmt=-;null=absent;unique=1;out=bson;',Cast(NULL AS Varchar(100)),'a',X)"},
      {"JSON_OBJECT(KEY 'a' VALUE X RETURNING CLOB FORMAT JSON WITHOUT UNIQUE RETURNING INTEGER)",
       "JSON_OBJECT('fmt=-;unique=0;',Cast(NULL AS Integer),'a',X)"},
      {"JSON_OBJECT(KEY, 1)", "syntax error at line 1 column 16: ,; expected VALUE"},
      {"JSON_OBJECT(KEY VALUE 1)", "syntax error at line 1 column 23: 1; expected VALUE"},
      {"JSON_OBJECT(KEY(1) VALUE 1)", "JSON_OBJECT('fmt=-;',NULL,KEY(1),1)"},
      // The colon form of KEY ... VALUE; a ":" against the value is read as the separator.
      {"JSON_OBJECT('a' : 1, 'b':X, 'c' :2, 'd' : :H)", "JSON_OBJECT('fmt=----;',NULL,'a',1,'b',X,'c',2,'d',:H)"},
      {"JSON_OBJECTAGG(K : V)", "JSON_OBJECTAGG('',NULL,K,V)"},
      {"JSON_OBJECT('a' 1)", "syntax error at line 1 column 17: 1; expected VALUE"},
      {"JSON_OBJECT('a' :: 1)", "syntax error at line 1 column 18: :; expected an expression"},
      {"JSON_ARRAY(1, 'x' FORMAT JSON, JSON_QUERY(D, '$'))",
       "JSON_ARRAY('fmt=-JJ;',NULL,1,'x',JSON_QUERY('',NULL,D,'$'))"},
      {"JSON_ARRAY(1 ABSENT ON NULL RETURNING VARCHAR(10))", "JSON_ARRAY('fmt=-;null=absent;',Cast(NULL AS Varchar(10)),1)"},
      {"JSON_ARRAY(RETURNING CLOB FORMAT BSON)", "JSON_ARRAY('out=bson;',Cast(NULL AS Clob(1048576)))"},
      {"JSON_ARRAY(SELECT C FROM T)", "JSON_ARRAY('sub=1;',NULL,Subquery(Select(C;from T)))"},
      // The fullselect's rows may be JSON already; a parenthesised scalar subquery before a "," or
      // an operator is the first element instead.
      {"JSON_ARRAY((SELECT JSON_OBJECT('a' : A) FROM T) FORMAT JSON)",
       "JSON_ARRAY('sub=1;fmt=J;',NULL,Subquery(Nested(Select(JSON_OBJECT('fmt=-;',NULL,'a',A);from T))))"},
      {"JSON_ARRAY(SELECT C FROM T FORMAT JSON)", "JSON_ARRAY('sub=1;fmt=J;',NULL,Subquery(Select(C;from T)))"},
      {"JSON_ARRAY((SELECT C FROM T) FORMAT BSON ABSENT ON NULL)",
       "JSON_ARRAY('sub=1;fmt=B;null=absent;',NULL,Subquery(Nested(Select(C;from T))))"},
      {"JSON_ARRAY((SELECT C FROM T) FORMAT JSON, (SELECT D FROM T) + 1)",
       "JSON_ARRAY('fmt=J-;',NULL,Subquery(Select(C;from T)),Add(Subquery(Select(D;from T)),1))"},
      {"JSON_ARRAY((SELECT A FROM T) UNION (SELECT B FROM S))",
       "JSON_ARRAY('sub=1;',NULL,Subquery(Union(Nested(Select(A;from T)),Nested(Select(B;from S)))))"},
      {"JSON_ARRAYAGG(C ORDER BY A DESC, B)", "JSON_ARRAYAGG('ord=DA;',NULL,C,A,B)"},
      {"JSON_ARRAYAGG(NULL)", "JSON_ARRAYAGG('',NULL,NULL)"},
      {"JSON_ARRAYAGG(JSON_OBJECT() ORDER BY A ASC NULL ON NULL)",
       "JSON_ARRAYAGG('fmt=J;ord=A;null=null;',NULL,JSON_OBJECT('fmt=;',NULL),A)"},
      {"JSON_ARRAYAGG(X FORMAT BSON)", "JSON_ARRAYAGG('',NULL,X)"},
      {"JSON_OBJECTAGG(KEY K VALUE V WITHOUT UNIQUE KEYS)", "JSON_OBJECTAGG('unique=0;',NULL,K,V)"},
      {"JSON_OBJECTAGG(K VALUE 'x' FORMAT JSON)", "JSON_OBJECTAGG('fmt=J;',NULL,K,'x')"},
      {"JSON_OBJECTAGG(KEY VALUE NULL)", "syntax error at line 1 column 26: NULL; expected VALUE"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// JSON_VALUE has a fixed shape: options, type, document, path, then the default for EMPTY and the
// default for ERROR, with NULL where there is none. Defaults go to their slot whatever the written
// order, and a repeated one is replaced: DEFAULT 1 ON ERROR, DEFAULT 2 ON EMPTY, DEFAULT 3 ON
// ERROR ends as 2 and 3. WITHOUT WRAPPER and ON SCALAR STRING add nothing to the options, and a
// plain WITH WRAPPER means the same as UNCONDITIONAL.
TEST(JsonFunctions, QueryFunctionsGiveTheirOptionsAndOperands) {
  const Case cases[] = {
      {"JSON_VALUE(DOC FORMAT JSON, '$.a' RETURNING INTEGER DEFAULT 0 ON EMPTY NULL ON ERROR)",
       "JSON_VALUE('in=json;empty=default;error=null;',Cast(NULL AS Integer),DOC,'$.a',0,NULL)"},
      {"JSON_VALUE(DOC, '$.a')", "JSON_VALUE('',NULL,DOC,'$.a',NULL,NULL)"},
      {"JSON_VALUE(DOC FORMAT BSON, '$' DEFAULT 1 ON ERROR DEFAULT 2 ON EMPTY DEFAULT 3 ON ERROR)",
       "JSON_VALUE('in=bson;empty=default;error=default;',NULL,DOC,'$',2,3)"},
      {"JSON_VALUE(DOC, '$' ERROR ON EMPTY ERROR ON ERROR)", "JSON_VALUE('empty=error;error=error;',NULL,DOC,'$',NULL,NULL)"},
      {"JSON_VALUE(JSON_OBJECT(), '$')", "JSON_VALUE('',NULL,JSON_OBJECT('fmt=;',NULL),'$',NULL,NULL)"},
      {"JSON_QUERY(DOC, '$.a' WITH ARRAY WRAPPER)", "JSON_QUERY('wrap=uncond;',NULL,DOC,'$.a')"},
      {"JSON_QUERY(DOC, '$.a' WITH UNCONDITIONAL WRAPPER)", "JSON_QUERY('wrap=uncond;',NULL,DOC,'$.a')"},
      {"JSON_QUERY(DOC, '$.a' WITH CONDITIONAL WRAPPER)", "JSON_QUERY('wrap=cond;',NULL,DOC,'$.a')"},
      {"JSON_QUERY(DOC, '$.a' WITHOUT WRAPPER KEEP QUOTES WITH WRAPPER)", "JSON_QUERY('quotes=keep;wrap=uncond;',NULL,DOC,'$.a')"},
      {"JSON_QUERY(DOC, '$' OMIT QUOTES ON SCALAR STRING RETURNING CLOB(1K) FORMAT BSON)",
       "JSON_QUERY('quotes=omit;out=bson;',Cast(NULL AS Clob(1024)),DOC,'$')"},
      {"JSON_QUERY(DOC, '$' EMPTY ARRAY ON EMPTY)", "JSON_QUERY('empty=array;',NULL,DOC,'$')"},
      {"JSON_QUERY(DOC, '$' EMPTY OBJECT ON ERROR DEFAULT X ON EMPTY)", "JSON_QUERY('error=object;empty=default;',NULL,DOC,'$')"},
      {"JSON_EXISTS(DOC, '$.a' TRUE ON ERROR)", "JSON_EXISTS('error=true;',NULL,DOC,'$.a')"},
      {"JSON_EXISTS(DOC, '$.a' FALSE ON ERROR UNKNOWN ON ERROR)", "JSON_EXISTS('error=unknown;',NULL,DOC,'$.a')"},
      {"JSON_EXISTS(DOC, '$.a') AND X = 1", "And(JSON_EXISTS('',NULL,DOC,'$.a'),Eq(X,1))"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// The column shows how far a clause was accepted. In JSON_VALUE a NULL with no ON after it is not
// a clause, so the message is at NULL itself, column 23; once ON is read, NOTHING at column 31 is
// named instead. RETURNING cannot follow an ON EMPTY clause there. A bare NULL as a value in
// JSON_OBJECT or JSON_ARRAY is looked up as a column, unlike the CAST(NULL AS INTEGER) accepted
// above.
TEST(JsonFunctions, ErrorsWithTheirTexts) {
  const Case cases[] = {
      {"JSON_OBJECT(KEY 'a' VALUE NULL)", "column NULL not found"},
      {"JSON_OBJECT(KEY 'a' 1)", "syntax error at line 1 column 21: 1; expected VALUE"},
      {"JSON_ARRAY(1, NULL)", "column NULL not found"},
      {"JSON_ARRAY(1, 2 WITH UNIQUE KEYS)", "syntax error at line 1 column 17: WITH; expected )"},
      {"JSON_ARRAY((SELECT C FROM T) FORMAT)", "syntax error at line 1 column 30: FORMAT; expected )"},
      {"JSON_ARRAY((SELECT C FROM T) FORMAT JSON, 1 FORMAT JSON RETURNING)",
       "syntax error at line 1 column 66: ); expected a data type"},
      {"JSON_OBJECT(KEY 'a' VALUE 1 RETURNING)", "syntax error at line 1 column 38: ); expected a data type"},
      {"JSON_VALUE(DOC, '$.a' NULL ON EMPTY RETURNING INTEGER)", "syntax error at line 1 column 37: RETURNING; expected )"},
      {"JSON_VALUE(DOC '$.a')", "syntax error at line 1 column 16: '$.a'; expected ,"},
      {"JSON_VALUE(DOC, '$.a' PASSING 1 AS X)", "not supported: PASSING variables in an SQL/JSON path"},
      {"JSON_VALUE(DOC, '$.a' NULL ON NOTHING)", "syntax error at line 1 column 31: NOTHING; expected ERROR"},
      {"JSON_VALUE(DOC, '$.a' NULL)", "syntax error at line 1 column 23: NULL; expected )"},
      {"JSON_VALUE(DOC, '$.a' DEFAULT 1 FROM T)", "syntax error at line 1 column 23: DEFAULT; expected )"},
      {"JSON_QUERY(DOC, '$' WITH ARRAY)", "syntax error at line 1 column 31: ); expected WRAPPER"},
      {"JSON_QUERY(DOC, '$' WITHOUT ARRAY X)", "syntax error at line 1 column 35: X; expected WRAPPER"},
      {"JSON_EXISTS(DOC, '$' WHERE)", "keyword WHERE not expected at line 1 column 22"},
      {"JSON_ARRAYAGG(C ORDER BY A NULLS FIRST)", "keyword NULLS not expected at line 1 column 28"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// XMLPARSE needs the word DOCUMENT, while CONTENT may be left out of XMLSERIALIZE. STRIP
// WHITESPACE leaves no trace in the options, but PRESERVE WHITESPACE gives ws=preserve. Length
// suffixes are worked out while parsing, so CLOB(1M) prints as 1048576.
TEST(XmlFunctions, OptionsOperandsAndErrors) {
  const Case cases[] = {
      {"XMLPARSE(DOCUMENT X)", "XMLPARSE('',NULL,X)"},
      {"XMLPARSE(DOCUMENT X PRESERVE WHITESPACE)", "XMLPARSE('ws=preserve;',NULL,X)"},
      {"XMLPARSE(DOCUMENT X || Y STRIP WHITESPACE)", "XMLPARSE('',NULL,Concat(X,Y))"},
      {"XMLPARSE(X)", "syntax error at line 1 column 10: X; expected DOCUMENT"},
      {"XMLPARSE(CONTENT X)", "not supported: XMLPARSE(CONTENT ...): only DOCUMENT"},
      {"XMLPARSE(DOCUMENT X PRESERVE)", "syntax error at line 1 column 21: PRESERVE; expected )"},
      {"XMLSERIALIZE(CONTENT X AS CLOB(1M))", "XMLSERIALIZE('',Cast(NULL AS Clob(1048576)),X)"},
      {"XMLSERIALIZE(X AS CLOB(1M))", "XMLSERIALIZE('',Cast(NULL AS Clob(1048576)),X)"},
      {"XMLSERIALIZE(X AS VARCHAR(100) VERSION '1.0' INCLUDING XMLDECLARATION)",
       "XMLSERIALIZE('decl=1;',Cast(NULL AS Varchar(100)),X)"},
      {"XMLSERIALIZE(X AS VARCHAR(100) INCLUDING XMLDECLARATION EXCLUDING XMLDECLARATION)",
       "XMLSERIALIZE('decl=1;',Cast(NULL AS Varchar(100)),X)"},
      {"XMLSERIALIZE(X AS CLOB VERSION) + 1", "syntax error at line 1 column 33: +; expected )"},
      {"XMLSERIALIZE(X CLOB)", "syntax error at line 1 column 16: CLOB; expected AS"},
      {"XMLSERIALIZE(X AS INTEGER BAR)", "syntax error at line 1 column 27: BAR; expected )"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// Every operand of these functions is read one level deeper.
TEST(JsonFunctions, EveryOperandIsGuarded) {
  // X marks the operand a row is about; the texts are parsed as they stand, with nothing put in
  // its place.
  const char* texts[] = {
      "JSON_OBJECT(KEY X VALUE 1)",  "JSON_OBJECT(KEY 1 VALUE X)",   "JSON_ARRAY(X)",
      "JSON_VALUE(X, '$')",          "JSON_VALUE(D, X)",              "JSON_VALUE(D, '$' DEFAULT X ON EMPTY)",
      "JSON_QUERY(X, '$')",          "JSON_EXISTS(X, '$')",           "JSON_ARRAYAGG(X)",
      "JSON_ARRAYAGG(1 ORDER BY X)", "JSON_OBJECTAGG(KEY X VALUE 1)", "JSON_OBJECTAGG(KEY 1 VALUE X)",
      "XMLPARSE(DOCUMENT X)",        "XMLSERIALIZE(X AS CLOB)",       "JSON_OBJECT(X : 1)",
      "JSON_OBJECT(1 : X)",
  };
  for (const char* text : texts) {
    // Presets the depth instead of building deeply nested text, and takes a fresh parser for each
    // call because parsing consumes the tokens. It returns "ok" for any tree and the message for a
    // failure, so both outcomes compare as strings.
    auto at_depth = [&](std::uint16_t depth) {
      auto parser = sql::tokenize(text, Naming::system);
      parser->depth = depth;
      auto e = sql::parse_additive(*parser);
      // The reader must give back the levels it took and end at the preset value, on failure as on
      // success.
      EXPECT_EQ(parser->depth, depth) << text;
      return e ? std::string("ok") : e.error().text();
    };
    // One operand raises the depth to exactly kMaxNesting, which is still allowed; starting one
    // higher, the same operand goes past it.
    EXPECT_EQ(at_depth(sql::kMaxNesting - 1), "ok") << text;
    EXPECT_EQ(at_depth(sql::kMaxNesting), sql::SqlError::too_complex().text()) << text;
  }
}

} // namespace
