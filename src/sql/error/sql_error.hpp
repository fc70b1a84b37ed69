// The one error value of the SQL front end: its 46 kinds with their SQLCODEs and message
// templates, the fields of one error and the texts it shows.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace sql {

// In this order; the kinds that carry a code of their own are marked "own code". The front end
// makes Syntax, NotSupported, TooManyParts, InvalidLiteral, NotFound, ColumnNotFound,
// TooComplex, SqlState, KeywordNotExpected and RecursiveCommonTableExpression; the others
// describe failures of running SQL and complete the table of message identifiers.
enum class SqlErrorKind : std::uint8_t {
  Syntax,                         // -104 line, column, found, expected
  NotSupported,                   // -84
  TooManyParts,                   // -104
  NameTooLong,                    // -107 name, limit
  InvalidLiteral,                 // -302 literal, reason
  NotFound,                       // -204 object type, name
  ColumnNotFound,                 // -206
  ColumnAmbiguous,                // -203
  Conversion,                     // -302
  IncompatibleTypes,              // -401
  Overflow,                       // -802
  NullNotAllowed,                 // -407
  DuplicateKey,                   // -803
  UniqueIndexViolated,            // -603
  Locked,                         // -913
  Text7008,                       // -7008
  CursorState,                    // -501 cursor, state
  IdentityColumn,                 // -798
  SubqueryRows,                   // -811
  DivisionByZero,                 // -802
  Text117,                        // -117
  Text551,                        // -551
  Text904,                        // -904
  Cancelled,                      // -952
  TooComplex,                     // -101
  UnitOfWorkStart,                // -428
  ObjectExists,                   // -601 object type, name
  SystemNameNotAllowed,           // -7029
  Dependents,                     // -616 object, dependents
  ResultColumnWithoutName,        // -153
  SchemaNotValid,                 // -79 schema, object
  ViewCheck,                      // -161
  PrivilegeNotValid,              // -557
  GrantNotPossible,               // -7027
  SqlState,                       // own code: code, state, message
  OwnCode35,                      // own code
  ResultTooLong,                  // -137
  NotAllowedHere,                 // -120
  OrderByPosition,                // -125
  KeywordNotExpected,             // -199 keyword, line, column
  RowComparison,                  // -115
  DateTimeExpression,             // -182
  LabeledDuration,                // -187
  RecursiveCommonTableExpression, // own code: name, reason
  DatabaseError,                  // -901
  OwnCode45,                      // own code
};

inline constexpr std::size_t kSqlErrorKinds = 46;

// One row of the kind table.
struct SqlErrorKindInfo {
  std::int32_t sqlcode;       // 0 for the kinds that carry their own code
  std::string_view message;   // "{}" marks where each value goes, in order
};

const SqlErrorKindInfo& kind_info(SqlErrorKind kind);

struct SqlError {
  SqlErrorKind kind = SqlErrorKind::Syntax;
  // Syntax and KeywordNotExpected only: the token the error is about.
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  // The texts of the message template, in order, apart from the line and column of the two
  // positioned kinds (Syntax: found, expected; KeywordNotExpected: keyword).
  std::vector<std::string> values;
  std::int32_t own_code = 0; // the kinds with a code of their own
  std::string sqlstate;      // SqlState: five characters

  bool operator==(const SqlError&) const = default;

  // The kind's message with the values inserted.
  std::string text() const;
  // The kind's SQLCODE, or the error's own code.
  std::int32_t sqlcode() const;
  // "SQL" and the code's absolute value in four digits, or "SQ" and five from 10000 on.
  std::string message_id() const;
  bool has_position() const { return kind == SqlErrorKind::Syntax || kind == SqlErrorKind::KeywordNotExpected; }

  static SqlError syntax(std::uint32_t line, std::uint32_t column, std::string found, std::string expected);
  static SqlError keyword_not_expected(std::uint32_t line, std::uint32_t column, std::string keyword);
  static SqlError not_supported(std::string text);
  static SqlError too_many_parts(std::string name);
  static SqlError invalid_literal(std::string literal, std::string reason);
  static SqlError not_found(std::string object_type, std::string name);
  static SqlError column_not_found(std::string name);
  static SqlError too_complex();
  static SqlError sql_state(std::int32_t sqlcode, std::string sqlstate, std::string message);
  static SqlError recursive_common_table_expression(std::int32_t sqlcode, std::string name, std::string reason);
};

// The message identifier of an SQLCODE, by its absolute value.
std::string message_id_of(std::int32_t sqlcode);

template <class T>
using Parsed = std::expected<T, SqlError>;

} // namespace sql
