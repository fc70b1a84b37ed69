// The error kinds with their codes and texts, the diagnostics built from them and the embedded
// QSQLMSG document.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "msgcat/text_chars.hpp"
#include "sql/error/diagnostic.hpp"
#include "sql/error/qsqlmsg.hpp"

namespace {

using sql::SqlError;
using sql::SqlErrorKind;

// A row's position is the value of its enumerator, so adding a kind in the middle shifts the rows
// after it and must be matched here. The array bound is kSqlErrorKinds, so a table with more rows
// than there are kinds does not compile.
TEST(SqlErrorKinds, CarryTheCodesAndTemplatesInTheirOrder) {
  // 0 marks the kinds that carry their own code.
  const std::pair<int, const char*> kinds[sql::kSqlErrorKinds] = {
      {-104, "syntax error at line {} column {}: {}; expected {}"},
      {-84, "not supported: {}"},
      {-104, "qualified name {} has too many parts"},
      {-107, "the name {} is longer than {} characters"},
      {-302, "literal {} is not valid: {}"},
      {-204, "{} {} not found"},
      {-206, "column {} not found"},
      {-203, "column {} is ambiguous"},
      {-302, "conversion: {}"},
      {-401, "incompatible types: {}"},
      {-802, "overflow: {}"},
      {-407, "column {} does not allow null"},
      {-803, "duplicate key: {}"},
      {-603, "the rows repeat a key of the unique index: {}"},
      {-913, "locked: {}"},
      {-7008, "{}"},
      {-501, "cursor {} {}"},
      {-798, "column {} is an identity column the system generates"},
      {-811, "the subquery returned more than one row"},
      {-802, "division by zero"},
      {-117, "{}"},
      {-551, "{}"},
      {-904, "{}"},
      {-952, "the statement was cancelled"},
      {-101, "the statement is too long or too complex"},
      {-428, "{} is allowed only before the unit of work changes anything"},
      {-601, "{} type {} already exists"},
      {-7029, "system name {} cannot be given here"},
      {-616, "{} cannot be dropped with RESTRICT: {} depend on it"},
      {-153, "a column list is needed: a result column has no name"},
      {-79, "schema {} is not valid for {}"},
      {-161, "the row does not satisfy the definition of view {}"},
      {-557, "privilege not valid for {}"},
      {-7027, "the privileges cannot be granted on {}"},
      {0, "{}"},
      {0, "{}"},
      {-137, "the result is too long: {}"},
      {-120, "{} is not allowed here"},
      {-125, "ORDER BY column number {} is not in the select list"},
      {-199, "keyword {} not expected at line {} column {}"},
      {-115, "comparison {} is not valid between rows of values"},
      {-182, "date, time or timestamp expression not valid: {}"},
      {-187, "labeled duration not valid: {}"},
      {0, "recursive common table expression {}: {}"},
      {-901, "database error: {}"},
      {0, "{}"},
  };
  for (std::size_t i = 0; i < sql::kSqlErrorKinds; ++i) {
    const auto& info = sql::kind_info(static_cast<SqlErrorKind>(i));
    EXPECT_EQ(info.sqlcode, kinds[i].first) << i;
    EXPECT_EQ(info.message, kinds[i].second) << i;
  }
  // The table holds no enumerator names, so these four checks tie names to rows. Counting from 0,
  // row 24 is the "too long or too complex" text, and rows 34 and 43 are kinds with code 0.
  EXPECT_EQ(static_cast<int>(SqlErrorKind::TooComplex), 24);
  EXPECT_EQ(static_cast<int>(SqlErrorKind::SqlState), 34);
  EXPECT_EQ(static_cast<int>(SqlErrorKind::KeywordNotExpected), 39);
  EXPECT_EQ(static_cast<int>(SqlErrorKind::RecursiveCommonTableExpression), 43);
}

// Each factory must put its arguments into the right places of its template. The order can differ:
// keyword_not_expected takes line, column and word, while its text puts the word first. For the
// sql_state and recursive errors the text leaves out the code, so -435 and "428B3" do not show in
// "bad state".
TEST(SqlErrorKinds, FrontEndErrorsRenderTheirTexts) {
  const std::pair<SqlError, const char*> errors[] = {
      {SqlError::syntax(3, 7, "FOO", "a statement"), "syntax error at line 3 column 7: FOO; expected a statement"},
      {SqlError::keyword_not_expected(2, 1, "FROM"), "keyword FROM not expected at line 2 column 1"},
      {SqlError::not_supported("LOCK statement"), "not supported: LOCK statement"},
      {SqlError::too_many_parts("A.B."), "qualified name A.B. has too many parts"},
      {SqlError::invalid_literal("X'1'", "why"), "literal X'1' is not valid: why"},
      {SqlError::not_found("table", "T"), "table T not found"},
      {SqlError::column_not_found("NULL"), "column NULL not found"},
      {SqlError::too_complex(), "the statement is too long or too complex"},
      {SqlError::sql_state(-435, "428B3", "bad state"), "bad state"},
      {SqlError::recursive_common_table_expression(-346, "R", "why"), "recursive common table expression R: why"},
  };
  for (const auto& [error, text] : errors) EXPECT_EQ(error.text(), text);
}

// An error that carries its own position keeps it even when a first token is given: syntax(2, 5)
// stays at 2, 5 although the token is at 4, 9. Other errors take the token's place, and with no
// token they get 0, 0. The id is the code without its sign, padded to four digits after "SQL"; a
// five-digit code gets the shorter prefix "SQ", so both forms are seven characters long.
TEST(SqlErrorDiagnostic, PlacesIdentifiesAndExplains) {
  lsp::At at = lsp::At::path("/home/me/q.sql");
  sql::Token first;
  first.line = 4;
  first.column = 9;
  // The token is held by pointer because null is one of the tested inputs. The rows point at the
  // locals `first` and `far`, which have to outlive the table.
  struct Case {
    SqlError error;
    const sql::Token* first;
    const char* id;
    std::uint32_t line;
    std::uint16_t column;
  };
  // A column of 70000 does not fit 16 bits. It must stop at 65535 and not wrap around to 4464,
  // whether it comes from the error itself or, as here, from the token. The copy is taken after
  // `first` is filled, so its line is still 4.
  sql::Token far = first;
  far.column = 70000;
  const Case cases[] = {
      {SqlError::syntax(2, 5, "X", ";"), &first, "SQL0104", 2, 5},
      {SqlError::syntax(2, 70000, "X", ";"), nullptr, "SQL0104", 2, 65535},
      {SqlError::keyword_not_expected(1, 3, "WHERE"), &first, "SQL0199", 1, 3},
      {SqlError::not_supported("x"), &first, "SQL0084", 4, 9},
      {SqlError::not_supported("x"), &far, "SQL0084", 4, 65535},
      {SqlError::too_complex(), nullptr, "SQL0101", 0, 0},
      {SqlError::too_many_parts("A.B."), &first, "SQL0104", 4, 9},
      {SqlError::column_not_found("C"), &first, "SQL0206", 4, 9},
      {SqlError::sql_state(-435, "428B3", "m"), &first, "SQL0435", 4, 9},
      {SqlError::sql_state(20000, "38000", "m"), &first, "SQ20000", 4, 9},
      {SqlError::sql_state(-9999, "38000", "m"), &first, "SQL9999", 4, 9},
      {SqlError::recursive_common_table_expression(-343, "R", "m"), &first, "SQL0343", 4, 9},
  };
  for (const Case& c : cases) {
    lsp::AnalysisMessage m = sql::sql_error_diagnostic(c.error, at, c.first);
    EXPECT_EQ(m.id, c.id) << c.error.text();
    EXPECT_EQ(m.line, c.line) << c.error.text();
    EXPECT_EQ(m.column, c.column) << c.error.text();
    EXPECT_EQ(m.end_line, 0u);
    EXPECT_EQ(m.end_column, 0u);
    EXPECT_EQ(m.severity, 30);
    EXPECT_EQ(m.at, at);
    EXPECT_EQ(m.text, c.error.text());
    // Help comes from the catalog entry with the same id. Ids without an entry, such as SQ20000
    // and SQL9999, must give empty help and still produce a diagnostic.
    const auto* entry = sql::qsqlmsg_catalog().find(c.id);
    EXPECT_EQ(m.help, entry ? entry->help : std::string()) << c.id;
  }
  // The loop accepts whatever the catalog holds, so this check fixes one id that must have no help
  // at all.
  EXPECT_EQ(sql::sql_error_diagnostic(SqlError::sql_state(20000, "38000", "m"), at, nullptr).help, "");
}

TEST(Qsqlmsg, HoldsOneEntryForEveryCodeTheCheckingReports) {
  // The header is what precedes the first message table. Adding 1 keeps the newline before
  // "[[msg]]", which the searches below need if the key is on the last header line. If no table is
  // found, npos + 1 wraps to 0, the header is empty and both searches fail.
  std::string_view document = sql::qsqlmsg_document();
  std::string_view header = document.substr(0, document.find("\n[[msg]]") + 1);
  // A newline on both sides makes the search match a whole line, so a longer value or an indented
  // key does not pass.
  EXPECT_NE(header.find("\nname = \"QSQLMSG\"\n"), std::string_view::npos);
  EXPECT_NE(header.find("\ntext = \"SQL messages\"\n"), std::string_view::npos);

  // The comparison below is of whole sets, so an entry too many fails as well as one missing. The
  // list is wider than the kind table: SQL0343 and SQL0435, for example, belong to errors that
  // bring their own code.
  const std::set<std::string> expected{
      "SQL0079", "SQL0084", "SQL0101", "SQL0104", "SQL0107", "SQL0115", "SQL0117", "SQL0120", "SQL0125", "SQL0137",
      "SQL0153", "SQL0161", "SQL0182", "SQL0187", "SQL0199", "SQL0203", "SQL0204", "SQL0206", "SQL0302", "SQL0342",
      "SQL0343", "SQL0346", "SQL0401", "SQL0405", "SQL0407", "SQL0428", "SQL0435", "SQL0469", "SQL0501", "SQL0551",
      "SQL0557", "SQL0601", "SQL0603", "SQL0604", "SQL0616", "SQL0780", "SQL0798", "SQL0802", "SQL0803", "SQL0811",
      "SQL0901", "SQL0904", "SQL0913", "SQL0952", "SQL1583", "SQL5016", "SQL7008", "SQL7027", "SQL7029"};
  const msgcat::MessageCatalog& catalog = sql::qsqlmsg_catalog();
  std::set<std::string> ids;
  for (const auto& [id, entry] : catalog.entries()) {
    ids.insert(id);
    EXPECT_EQ(entry.sev, 30) << id;
    // Trimming first makes a text of blanks alone count as empty.
    EXPECT_FALSE(msgcat::trim(entry.text).empty()) << id;
    EXPECT_FALSE(msgcat::trim(entry.help).empty()) << id;
  }
  EXPECT_EQ(ids, expected);
  // Every code of the kind table has its entry.
  for (std::size_t i = 0; i < sql::kSqlErrorKinds; ++i) {
    // Kinds with code 0 have no fixed id to look up. Kinds may share an entry: both rows with -104
    // lead to SQL0104.
    if (int code = sql::kind_info(static_cast<SqlErrorKind>(i)).sqlcode; code != 0) {
      EXPECT_TRUE(catalog.find(sql::message_id_of(code))) << code;
    }
  }
  // Repeated calls must return the same object, not an equal copy.
  EXPECT_EQ(&catalog, &sql::qsqlmsg_catalog());
}

} // namespace
