/*
 * Turns an error's kind and values into its message text, SQLCODE and message identifier. The kind
 * selects a row of one constant table, which supplies the template and usually the code; text()
 * fills the template, and message_id() formats whatever sqlcode() returns. The static factories
 * build errors with their values in the order the template reads them, so a factory and its row
 * have to change together.
 */
#include "sql/error/sql_error.hpp"

#include <array>
#include <cstdlib>

#include <fmt/format.h>

namespace sql {

namespace {

// Indexed by the numeric value of SqlErrorKind, so rows must stand in the enum's order. A row left
// out at the end would still compile, as a zero code with an empty message. Code 0 makes sqlcode()
// fall back to the error's own_code.
constexpr std::array<SqlErrorKindInfo, kSqlErrorKinds> kKinds{{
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
}};

// The template with each "{}" replaced by the next argument; a missing argument leaves nothing.
std::string fill(std::string_view message, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '{' && i + 1 < message.size() && message[i + 1] == '}') {
      // "{} {} not found" with TABLE and T1 becomes "TABLE T1 not found". Inserted values are not
      // scanned again, so braces inside them stay as they are. Arguments beyond the last marker
      // are ignored.
      if (next < args.size()) out += args[next];
      ++next;
      ++i;
    } else {
      out += message[i];
    }
  }
  return out;
}

} // namespace

// There is no range check: the kind must be one of the enumerators.
const SqlErrorKindInfo& kind_info(SqlErrorKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string SqlError::text() const {
  std::vector<std::string> args;
  if (kind == SqlErrorKind::Syntax) {
    // The Syntax template begins with the position, so line and column go before the found and
    // expected texts.
    args = {std::to_string(line), std::to_string(column)};
    args.insert(args.end(), values.begin(), values.end());
  } else if (kind == SqlErrorKind::KeywordNotExpected) {
    args = values;
    args.resize(1);
    args.push_back(std::to_string(line));
    args.push_back(std::to_string(column));
  } else {
    args = values;
  }
  return fill(kind_info(kind).message, args);
}

std::int32_t SqlError::sqlcode() const {
  std::int32_t code = kind_info(kind).sqlcode;
  // own_code counts only when the table's code is 0; for the other kinds it is ignored.
  return code != 0 ? code : own_code;
}

std::string message_id_of(std::int32_t sqlcode) {
  // Widened to 64 bits first, because the smallest 32-bit value has no positive counterpart in 32
  // bits.
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(sqlcode));
  // -104 gives SQL0104, -7008 gives SQL7008 and -20000 gives SQ20000, so the identifier is seven
  // characters long up to 99999.
  return magnitude < 10000 ? fmt::format("SQL{:04}", magnitude) : fmt::format("SQ{:05}", magnitude);
}

std::string SqlError::message_id() const { return message_id_of(sqlcode()); }

SqlError SqlError::syntax(std::uint32_t line, std::uint32_t column, std::string found, std::string expected) {
  return SqlError{SqlErrorKind::Syntax, line, column, {std::move(found), std::move(expected)}, 0, {}};
}
SqlError SqlError::keyword_not_expected(std::uint32_t line, std::uint32_t column, std::string keyword) {
  return SqlError{SqlErrorKind::KeywordNotExpected, line, column, {std::move(keyword)}, 0, {}};
}
// Line and column stay 0 here and in the factories below, as has_position() is false for their
// kinds.
SqlError SqlError::not_supported(std::string text) {
  return SqlError{SqlErrorKind::NotSupported, 0, 0, {std::move(text)}, 0, {}};
}
SqlError SqlError::too_many_parts(std::string name) {
  return SqlError{SqlErrorKind::TooManyParts, 0, 0, {std::move(name)}, 0, {}};
}
SqlError SqlError::invalid_literal(std::string literal, std::string reason) {
  return SqlError{SqlErrorKind::InvalidLiteral, 0, 0, {std::move(literal), std::move(reason)}, 0, {}};
}
SqlError SqlError::not_found(std::string object_type, std::string name) {
  return SqlError{SqlErrorKind::NotFound, 0, 0, {std::move(object_type), std::move(name)}, 0, {}};
}
SqlError SqlError::column_not_found(std::string name) {
  return SqlError{SqlErrorKind::ColumnNotFound, 0, 0, {std::move(name)}, 0, {}};
}
SqlError SqlError::too_complex() { return SqlError{SqlErrorKind::TooComplex, 0, 0, {}, 0, {}}; }
// The table holds 0 for this kind, so the code passed in becomes the result of sqlcode(). The
// message alone fills the template; the state is stored but does not appear in text().
SqlError SqlError::sql_state(std::int32_t sqlcode, std::string sqlstate, std::string message) {
  return SqlError{SqlErrorKind::SqlState, 0, 0, {std::move(message)}, sqlcode, std::move(sqlstate)};
}
// The code is the caller's, as for sql_state, but sqlstate is left empty.
SqlError SqlError::recursive_common_table_expression(std::int32_t sqlcode, std::string name, std::string reason) {
  return SqlError{SqlErrorKind::RecursiveCommonTableExpression, 0, 0, {std::move(name), std::move(reason)}, sqlcode, {}};
}

} // namespace sql
