// CREATE TRIGGER: timing, event, REFERENCING, the options and WHEN before the triggered
// statement, and the statement's end.
#include <gtest/gtest.h>

#include "ddl_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

// Pairs one statement with the exact text expected for it. That text is either the printed tree or
// the error message, so accepted and refused statements share one table.
struct Case {
  const char* text;
  const char* result;
};

// Runs every row with EXPECT rather than ASSERT, so one mismatch does not hide the rows after it.
// A failure is located in this helper, not in the calling test, which is why the statement itself
// is added to the message.
void expect_all(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// Pins the wording and the position of each refusal. Columns count from 1 and name the start of
// the refused token: "CREATE TRIGGER T " takes 17 characters, so DURING stands at 18. When the
// text runs out, the column is one past the last character, as with WHEN (1 = 1), which ends at 47
// and reports 48.
TEST(Triggers, HeadErrors) {
  // An incomplete phrase is refused at its first word: NO CASCADE AFTER reports NO, and INSTEAD
  // without OF reports INSTEAD, not the word that broke it. A column list does not make a
  // different event, so UPDATE OF A OR UPDATE counts as a repeat. SECURED is refused as not
  // supported and without a position, while NOT SECURED is read.
  expect_all({
      {"CREATE TRIGGER T DURING INSERT ON X", "syntax error at line 1 column 18: DURING; expected BEFORE, AFTER or INSTEAD OF"},
      {"CREATE TRIGGER T NO CASCADE AFTER INSERT ON X",
       "syntax error at line 1 column 18: NO; expected BEFORE, AFTER or INSTEAD OF"},
      {"CREATE TRIGGER T INSTEAD DELETE ON X",
       "syntax error at line 1 column 18: INSTEAD; expected BEFORE, AFTER or INSTEAD OF"},
      {"CREATE TRIGGER T AFTER MERGE ON X", "syntax error at line 1 column 24: MERGE; expected INSERT, DELETE or UPDATE"},
      {"CREATE TRIGGER T AFTER INSERT OR INSERT ON X", "syntax error at line 1 column 34: INSERT; expected an event not named before"},
      {"CREATE TRIGGER T AFTER UPDATE OF A OR UPDATE ON X",
       "syntax error at line 1 column 39: UPDATE; expected an event not named before"},
      {"CREATE TRIGGER T AFTER INSERT OR ON X", "syntax error at line 1 column 34: ON; expected INSERT, DELETE or UPDATE"},
      // The columns are simple names, so ON is read as one.
      {"CREATE TRIGGER T AFTER UPDATE OF A, ON X", "syntax error at line 1 column 40: X; expected ON"},
      {"CREATE TRIGGER T AFTER DELETE X", "syntax error at line 1 column 31: X; expected ON"},
      {"CREATE TRIGGER T AFTER DELETE ON X SECURED BEGIN END",
       "not supported: SECURED triggers (row and column access control)"},
      {"CREATE TRIGGER T AFTER DELETE ON X SET OPTION 5 = X",
       "syntax error at line 1 column 49: =; expected an option"},
      {"CREATE TRIGGER T AFTER DELETE ON X SET OPTION COMMIT *NONE",
       "syntax error at line 1 column 54: *; expected ="},
      {"CREATE TRIGGER T AFTER DELETE ON X WHEN (1 = 1)",
       "syntax error at line 1 column 48: end of statement; expected the triggered statement"},
      {"CREATE TRIGGER T AFTER DELETE ON X NOT SECURED FOR EACH STATEMENT MODE DB2SQL;",
       "syntax error at line 1 column 78: ;; expected the triggered statement"},
      {"CREATE TRIGGER T AFTER DELETE ON X WHEN 1 = 1", "syntax error at line 1 column 41: 1; expected ("},
      {"CREATE TRIGGER T AFTER DELETE ON X WHEN (1 = 1 BEGIN END", "syntax error at line 1 column 48: BEGIN; expected )"},
  });
}

// Each of the four kinds may be named once, whatever its spelling: OLD and OLD ROW are the same
// kind, and so are OLD_TABLE and OLD TABLE. The message for a repeat gives the second name instead
// of a line and column.
TEST(Triggers, ReferencingErrors) {
  expect_all({
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING FOR EACH ROW",
       "syntax error at line 1 column 48: FOR; expected OLD, NEW, OLD TABLE or NEW TABLE"},
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING OLD A OLD ROW B",
       "B is the second name of the same kind in REFERENCING"},
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING OLD_TABLE A OLD TABLE AS B",
       "B is the second name of the same kind in REFERENCING"},
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING NEW AS 5", "syntax error at line 1 column 55: 5; expected a name"},
  });
  // The table compares only message text, so this repeat is parsed directly to check the error's
  // kind and codes as well.
  auto parser = sql::tokenize("CREATE TRIGGER T AFTER UPDATE ON X REFERENCING NEW N NEW ROW AS M", sql::Naming::system);
  auto s = sql::parse_statement(*parser);
  // Ends the test if the statement is accepted, since error() below may be read only when there is
  // an error.
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().kind, sql::SqlErrorKind::SqlState);
  // A repeated name carries the codes of a plain syntax error although its text is worded
  // differently. The message id holds the same number, padded to four digits.
  EXPECT_EQ(s.error().sqlcode(), -104);
  EXPECT_EQ(s.error().sqlstate, "42601");
  EXPECT_EQ(s.error().message_id(), "SQL0104");
}

// The printed form fills in and reorders what was written. A missing FOR EACH prints as row, LIB/T
// prints as LIB.T, and or_replace comes after the action. NO CASCADE and NOT SECURED leave no mark
// in the output, so these rows show only that they are accepted.
TEST(Triggers, Definitions) {
  // In the LIB/T row the later MODE wins, and two SET OPTION clauses join into one list in written
  // order. Its last semicolon is left unread and shows as "then ;". A second statement after the
  // action is an error instead: in the last row the second SET, at column 59, is refused.
  expect_all({
      // A statement that begins with SET but not SET OPTION is the triggered statement.
      {"CREATE TRIGGER T NO CASCADE BEFORE UPDATE OF A, B ON X FOR EACH ROW MODE DB2ROW SET N.A = 1",
       "CreateTrigger T before update of A,B on X row db2row action=Set{SET N.A = 1}"},
      {"CREATE TRIGGER T AFTER DELETE ON X DELETE FROM L", "CreateTrigger T after delete on X row action=Sql{DELETE FROM L}"},
      {"CREATE OR REPLACE TRIGGER LIB/T INSTEAD OF INSERT ON LIB/V FOR EACH STATEMENT MODE DB2SQL MODE DB2ROW "
       "SET OPTION COMMIT = *NONE, DATFMT = *ISO SET OPTION NAMING = *SYS WHEN (1 = 1) BEGIN ATOMIC DELETE FROM L; END;",
       "CreateTrigger LIB.T instead_of insert on LIB.V statement db2row set(COMMIT=*NONE,DATFMT=*ISO,NAMING=*SYS) "
       "when Eq(1,1){1 = 1} action=Compound{BEGIN ATOMIC DELETE FROM L; END} or_replace then ;"},
      {"CREATE TRIGGER T AFTER DELETE ON X NOT SECURED DELETE FROM L", "CreateTrigger T after delete on X row action=Sql{DELETE FROM L}"},
      // A trigger for several events tells them apart in its body.
      {"CREATE OR REPLACE TRIGGER LIB.TRG BEFORE INSERT OR UPDATE OF A, B OR DELETE ON LIB.T REFERENCING NEW AS N "
       "FOR EACH ROW BEGIN IF INSERTING THEN SET N.A = 1; ELSEIF UPDATING OR DELETING THEN SET N.A = 2; END IF; END",
       "CreateTrigger LIB.TRG before insert or update of A,B or delete on LIB.T referencing(new_row=N) row "
       "action=Compound{BEGIN IF INSERTING THEN SET N.A = 1; ELSEIF UPDATING OR DELETING THEN SET N.A = 2; END IF; END} "
       "or_replace"},
      {"CREATE TRIGGER T AFTER DELETE ON X WHEN (1 = 1) SET A = 1 SET B = 2",
       "syntax error at line 1 column 59: SET; expected end of statement"},
  });
}

// Names print in a fixed order, old row, new row, old table, new table, not as written: NEW_TABLE,
// OLD_TABLE, NEW ROW comes out as new_row, old_table, new_table. AS is optional, and a quoted name
// keeps its quotes and case.
TEST(Triggers, Referencing) {
  expect_all({
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING OLD AS O NEW AS N DELETE FROM L",
       "CreateTrigger T after update on X referencing(old_row=O,new_row=N) row action=Sql{DELETE FROM L}"},
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING OLD ROW O NEW TABLE NT DELETE FROM L",
       "CreateTrigger T after update on X referencing(old_row=O,new_table=NT) row action=Sql{DELETE FROM L}"},
      {"CREATE TRIGGER T AFTER UPDATE ON X REFERENCING NEW_TABLE AS NT OLD_TABLE OT NEW ROW AS \"n\" DELETE FROM L",
       "CreateTrigger T after update on X referencing(new_row=\"n\",old_table=OT,new_table=NT) row action=Sql{DELETE FROM L}"},
  });
}

} // namespace
