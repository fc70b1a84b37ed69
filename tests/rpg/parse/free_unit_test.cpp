// Free-form operations: how each statement is classified and where its operands go, and the
// messages of the operation, operand and expression parsers as the editor sees them.
#include "rpg/parse/free_unit.hpp"
#include "rpg/lex/lexer.hpp"

#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

// Entries are parted by "; " because a tree already uses ", " inside. "[Name DS; Special *ALL]" is
// two operands, while "[List(Name K1, Name K2)]" is one.
std::string list(const std::vector<rpg::Expr>& exprs) {
  std::string out = "[";
  for (std::size_t i = 0; i < exprs.size(); ++i) out += (i ? "; " : "") + rpg::describe(exprs[i]);
  return out + "]";
}

// "OPCODE(EXT) f1 f2 result | extended | clauses"
std::string show(const rpg::Statement& s) {
  std::string out = s.opcode;
  if (!s.extender.empty()) out += "(" + s.extender + ")";
  // An extended operand takes the place of the three factors in the output, and clauses are shown
  // only along with it. A statement that found no operand falls to the other branch: "if;" prints
  // as IF [] [] [].
  if (s.extended) {
    out += " | " + rpg::describe(*s.extended);
    for (const rpg::Clause& c : s.clauses) out += " " + c.keyword + " " + rpg::describe(c.expr);
  } else {
    out += " " + list(s.factor1) + " " + list(s.factor2) + " " + list(s.result);
  }
  return out;
}

struct Case {
  std::string source; // free-form statements from column 8
  std::vector<std::string> statements;
  std::vector<std::string> diagnostics = {};
};

// Reads only the statements of the main line. Those inside a procedure belong to its own record
// and do not appear here.
std::vector<std::string> statements_of(const rpg::AnalyzedProgram& p) {
  std::vector<std::string> out;
  for (const rpg::Statement& s : p.program.statements) out.push_back(show(s));
  return out;
}

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    rpg::AnalyzedProgram p = rpgtest::analyze("**FREE\n" + c.source + "\n");
    EXPECT_EQ(statements_of(p), c.statements) << c.source;
    EXPECT_EQ(rpgtest::diagnostics(p), c.diagnostics) << c.source;
  }
}

// What follows the first word decides as much as the word does. An assignment operator makes an
// EVAL even of "read = 0", and parentheses right after a name make a call even of "move(a : b)".
// Only then is the word looked at as an operation code, so "move a b" is refused.
TEST(FreeOperations, Classification) {
  // Surplus text after a call is reported, but the call stays. An expression that is neither a
  // call nor an assignment is dropped, as "1 + 2" shows. SQL text keeps its case, while its
  // comment and the indentation of its lines are removed.
  run({
      {"x = 1;", {"EVAL | Assign(Name X, Numeric 1)"}},
      {"total += amount;", {"EVAL | AddAssign(Name TOTAL, Name AMOUNT)"}},
      {"read.fld = 0;", {"EVAL | Assign(Name READ.FLD, Numeric 0)"}},
      {"read = 0;", {"EVAL | Assign(Name READ, Numeric 0)"}},
      {"eval x = 1;", {"EVAL | Assign(Name X, Numeric 1)"}},
      {"proc(a : b);", {"CALLP | Name PROC[Name A, Name B]"}},
      {"proc;", {"CALLP | Name PROC"}},
      {"move(a : b);", {"CALLP | Name MOVE[Name A, Name B]"}},
      {"dsply(1) = 2;", {"EVAL | Assign(Name DSPLY[Numeric 1], Numeric 2)"}},
      {"1 + 2;", {}, {"2:1 RNF0955 30 This item cannot be the target of an assignment."}},
      {"proc x;", {"CALLP | Name PROC"}, {"2:6 RNF5377 20 The expression should end here."}},
      {"proc);", {"CALLP | Name PROC"}, {"2:5 RNF0633 20 A right parenthesis closes nothing; it is ignored."}},
      {"move a b;", {}, {"2:1 RNF5346 30 Operation MOVE is not allowed in free form."}},
      {"ifeq a;", {}, {"2:1 RNF5346 30 Operation IFEQ is not allowed in free form."}},
      {"if a = b;", {"IF | Eq(Name A, Name B)"}},
      {"if;", {"IF [] [] []"}},
      {"exec sql select a\n  into :b // note\n  from t;", {"EXEC SQL [] [Character select a\ninto :b\nfrom t] []"}},
      {"exec sql;", {"EXEC SQL [] [Character ] []"}},
  });
}

// Parentheses written against the code may still hold an operand. In "read(q) file" the q is taken
// as the key without a message, whereas EVAL has no such operand and reports the x.
TEST(FreeOperations, Extenders) {
  // The two messages differ: RNF5048 is for a letter that EVAL does not know as an extender,
  // RNF5049 for one such as H that DSPLY or SETLL does not take. In both cases the statement is
  // kept without the extender, and the message points at the letter, column 6 in "eval(x)".
  run({
      {"read(e) file;", {"READ(E) [] [Name FILE] []"}},
      {"read(q) file;", {"READ [] [Name Q] [Name FILE]"}},
      {"eval(h) x = 1;", {"EVAL(H) | Assign(Name X, Numeric 1)"}},
      {"eval(x) a = b;", {"EVAL | Assign(Name A, Name B)"},
       {"2:6 RNF5048 20 The operation extender is not valid; it is ignored."}},
      {"dsply(h) x;", {"DSPLY [Name X] [] []"},
       {"2:7 RNF5049 20 The extender is not one this operation takes; it is ignored."}},
      // An extender is written against the operation code: after a blank, a parenthesised list is
      // the first operand, even one of extender letters.
      {"setll (k) file;", {"SETLL [List(Name K)] [Name FILE] []"}},
      {"reade (e) file;", {"READE [List(Name E)] [Name FILE] []"}},
      {"read (e) file;", {"READ [] [Name E] [Name FILE]"}},
      {"dsply (name);", {"DSPLY [Name NAME] [] []"}},
      {"if (m);", {"IF | Name M"}},
      {"setll(h) file;", {"SETLL [Name FILE] [] []"},
       {"2:7 RNF5049 20 The extender is not one this operation takes; it is ignored."}},
      {"eval-corr(h) a = b;", {"EVAL-CORR(H) | Assign(Name A, Name B)"}},
      {"eval-corr (h) = b;", {"EVAL-CORR | Assign(Name H, Name B)"}},
  });
}

// The number of operands decides the places. DELETE puts a lone operand in factor 2, but with two
// the first one becomes factor 1. WRITE and CHAIN put the data structure in the result.
TEST(FreeOperations, OperandPlacement) {
  // A key in parentheses stays a List even with one entry, so "(k)" and a plain k remain
  // distinguishable. The separator of a date format stays part of it, as in *YMD. and *ISO-. One
  // operand too many costs the whole statement: "clear a b" reports the b in column 9 and leaves
  // nothing.
  run({
      {"delete k file;", {"DELETE [Name K] [Name FILE] []"}},
      {"delete file;", {"DELETE [] [Name FILE] []"}},
      {"write rec ds;", {"WRITE [] [Name REC] [Name DS]"}},
      {"chain (k1:k2) file;", {"CHAIN [List(Name K1, Name K2)] [Name FILE] []"}},
      {"chain (k) file ds;", {"CHAIN [List(Name K)] [Name FILE] [Name DS]"}},
      {"chain k file;", {"CHAIN [Name K] [Name FILE] []"}},
      {"dsply msg q r;", {"DSPLY [Name MSG] [Name Q] [Name R]"}},
      {"test(d) *iso fld;", {"TEST(D) [Special *ISO] [] [Name FLD]"}},
      {"test(de) *ymd. fld;", {"TEST(DE) [Special *YMD.] [] [Name FLD]"}},
      {"test(de) *iso- fld;", {"TEST(DE) [Special *ISO-] [] [Name FLD]"}},
      {"clear *nokey *all ds;", {"CLEAR [Special *NOKEY] [Special *ALL] [Name DS]"}},
      {"clear ds *all;", {"CLEAR [] [] [Name DS; Special *ALL]"}},
      {"reset a;", {"RESET [] [] [Name A]"}},
      {"in *lock area;", {"IN [Special *LOCK] [Name AREA] []"}},
      {"begsr sub;", {"BEGSR [Name SUB] [] []"}},
      {"dealloc(n) p;", {"DEALLOC(N) [] [] [Name P]"}},
      {"leave;", {"LEAVE [] [] []"}},
      {"clear a b;", {}, {"2:9 RNF5377 20 The expression should end here."}},
      {"dsply a b c d;", {}, {"2:13 RNF5377 20 The expression should end here."}},
  });
}

// TO, DOWNTO and BY divide a FOR statement only outside parentheses, so the name in %SIZE(TO) is
// left alone. ON-ERROR and SND-MSG collect their operands in one List, which is empty for a bare
// ON-ERROR.
TEST(FreeOperations, ExpressionOperands) {
  // EVAL without an assignment operator is kept with no operands, so the statement still has its
  // place in the program. The message stands where the operator was due: at the semicolon in "eval
  // x;", at the y in "eval x y;".
  run({
      {"for i = 1 to 10 by 2;", {"FOR | Assign(Name I, Numeric 1) TO Numeric 10 BY Numeric 2"}},
      {"for i = 10 downto 1;", {"FOR | Assign(Name I, Numeric 10) DOWNTO Numeric 1"}},
      {"for i = 1 to %size(to);", {"FOR | Assign(Name I, Numeric 1) TO BuiltIn %SIZE(Name TO)"}},
      {"eval x y;", {"EVAL [] [] []"},
       {"2:8 RNF5347 30 An assignment operator is expected.", "2:8 RNF5377 30 The expression should end here."}},
      {"eval x;", {"EVAL [] [] []"}, {"2:7 RNF5347 30 An assignment operator is expected."}},
      {"on-error 1211 : 1218;", {"ON-ERROR | List(Numeric 1211, Numeric 1218)"}},
      {"on-error;", {"ON-ERROR | List()"}},
      {"snd-msg %msg('A' : 1) %target(x);", {"SND-MSG | List(BuiltIn %MSG(Character A, Numeric 1), BuiltIn %TARGET(Name X))"}},
      {"return %xml(x);", {"RETURN | BuiltIn %DROPPED(Name X)"}, {"2:8 RNF0637 30 An operand is missing; the statement is ignored."}},
  });
}

// SORTA sorts an array of data structures by the subfields %FIELDS lists, the first one first;
// anything after the array but such a list is where the operand should have ended.
TEST(FreeOperations, SortaBySubfields) {
  // A list that is empty, unclosed, skips an entry or holds anything but names is refused whole.
  // The message then points at its "%" in column 13, and the array stays as the only operand. Once
  // a list has been accepted, text after it is reported without losing the clause: "duree" in
  // column 28, the extra parenthesis in column 27.
  run({
      {"sorta(a) films %fields(annee:duree);", {"SORTA(A) | Name FILMS %FIELDS BuiltIn %FIELDS(Name ANNEE, Name DUREE)"}},
      {"sorta array %fields(titre);", {"SORTA | Name ARRAY %FIELDS BuiltIn %FIELDS(Name TITRE)"}},
      {"sorta(d) %subarr(films : 2 : n)\n  %fields(annee);",
       {"SORTA(D) | BuiltIn %SUBARR(Name FILMS, Numeric 2, Name N) %FIELDS BuiltIn %FIELDS(Name ANNEE)"}},
      {"sorta films %fields(duree : info.annee);",
       {"SORTA | Name FILMS %FIELDS BuiltIn %FIELDS(Name DUREE, Name INFO.ANNEE)"}},
      {"sorta films(*).annee;", {"SORTA | Name FILMS[Special *].ANNEE"}},
      {"sorta films;", {"SORTA | Name FILMS"}},
      {"sorta films %fields();", {"SORTA | Name FILMS"}, {"2:13 RNF5377 20 The expression should end here."}},
      {"sorta films %trim(annee);", {"SORTA | Name FILMS"}, {"2:13 RNF5377 20 The expression should end here."}},
      {"sorta films %fields(annee : 1);", {"SORTA | Name FILMS"}, {"2:13 RNF5377 20 The expression should end here."}},
      {"sorta films %fields(annee :: duree);", {"SORTA | Name FILMS"}, {"2:13 RNF5377 20 The expression should end here."}},
      {"sorta films %fields(annee;", {"SORTA | Name FILMS"}, {"2:13 RNF5377 20 The expression should end here."}},
      {"sorta films %fields(annee) duree;", {"SORTA | Name FILMS %FIELDS BuiltIn %FIELDS(Name ANNEE)"},
       {"2:28 RNF5377 20 The expression should end here."}},
      {"sorta films %fields(annee));", {"SORTA | Name FILMS %FIELDS BuiltIn %FIELDS(Name ANNEE)"},
       {"2:27 RNF0633 20 A right parenthesis closes nothing; it is ignored."}},
  });
}

// An assignment whose expression yields no tree is dropped, while a float literal that is merely
// reported keeps its statement. A missing operand or parenthesis at the end is placed at the
// semicolon, column 11 in "x = (1 + 2;".
TEST(FreeOperations, ExpressionMessagesReachTheEditor) {
  run({
      {"x = ;", {}, {"2:5 RNF0637 30 An operand is missing; the statement is ignored."}},
      {"x = * 2;", {}, {"2:5 RNF7421 30 The types of the operands do not match."}},
      {"x = . 2;", {}, {"2:5 RNF5358 30 . is not expected here."}},
      {"x = (1 + 2;", {}, {"2:11 RNF0312 20 A right parenthesis is missing."}},
      {"x = 1,5E3;", {"EVAL | Assign(Name X, Numeric 1,5E3)"}, {"2:5 RNF0308 20 The float literal is not valid."}},
  });
}

TEST(FreeOperations, SqlText) {
  // Only the reader runs here, and the positions are given by hand. The result still holds "// c",
  // although an EXEC SQL statement loses its comments, so sql_text with these arguments does not
  // remove them itself.
  rpg::ReaderOutput read = rpgtest::read("**FREE\nexec sql select 'a//b' // c\n  from t;\n");
  // The text starts at "select" (2:10) and ends before the semicolon (3:9).
  EXPECT_EQ(rpg::sql_text(read.lines, 2, 10, 3, 9), "select 'a//b' // c\nfrom t");
  // An end that lies before the start gives an empty text.
  EXPECT_EQ(rpg::sql_text(read.lines, 2, 10, 2, 5), "");
}

// The number is how many tokens the word takes up: DCL-S is lexed as three. They are joined only
// when written without blanks and when the whole is a known word, so "dcl - s" and "abc-def" both
// give just the first name. Text that does not start with a name gives an empty word and 0.
TEST(FreeOperations, StatementWords) {
  const std::vector<std::pair<std::string, rpg::StatementWord>> cases = {
      {"dcl-s x", {"DCL-S", 3}}, {"dcl - s x", {"DCL", 1}}, {"abc-def", {"ABC", 1}},
      {"eval-corr a = b", {"EVAL-CORR", 3}}, {"1 + 2", {"", 0}}, {"data-into x", {"DATA-INTO", 3}}};
  for (const auto& [text, word] : cases) {
    std::vector<rpg::CompileMessage> messages;
    const rpg::Lexed lexed = rpg::lex({rpg::SourceSegment{text, 1, 1}}, messages);
    EXPECT_EQ(rpg::statement_word(lexed.tokens()), word) << text;
  }
}

// Declarations are passed over whole until the declaration parser builds them: the members of a
// group do not come out as statements of their own.
TEST(FreeOperations, DeclarationsDoNotBecomeStatements) {
  // The first source has a structure within a structure, so passing over it has to match each
  // END-DS with its own group; stopping at the inner one would turn the outer END-DS into a stray.
  // In the second, the DCL-S that ends the unclosed group is itself passed over, and only the IF
  // remains.
  run({
      {"dcl-s x char(10);\ndcl-ds d;\n  a char(1);\n  dcl-subf b int(10);\n  dcl-ds inner;\n    c ind;\n  end-ds;\n"
       "end-ds;\nx = 1;",
       {"EVAL | Assign(Name X, Numeric 1)"}},
      {"dcl-ds d;\n  a char(1);\ndcl-s y int(10);\nif y = 1;",
       {"IF | Eq(Name Y, Numeric 1)"},
       {"2:1 RNF3556 20 The group has no END-DS; one is assumed."}},
      // The statement belongs to the procedure, not to the main line.
      {"dcl-proc p;\nreturn;\nend-proc;", {}},
  });
}

} // namespace
