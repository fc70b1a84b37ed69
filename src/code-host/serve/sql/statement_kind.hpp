// What kind of statement a text is, as sql.run reports it, and the text that is sent to the host.
#pragma once

#include <cstdint>
#include <string_view>

namespace codehost::sql {

enum class StatementKind : std::uint8_t { Query, Update, Ddl };

// "query", "update", "ddl".
std::string_view statement_kind_word(StatementKind kind);

// A statement with result columns is a query. Otherwise its first word, after white space, "("
// and comments ("--" to the line feed, "/*" to "*/"; an unended one takes the rest), decides:
// INSERT, UPDATE, DELETE and MERGE in any letter case make an update, anything else (nothing
// included) ddl.
StatementKind statement_kind(std::string_view text, bool has_columns);

// The text trimmed of white space at both ends, without one trailing ";" (and the white space
// before it). Empty when nothing is left.
std::string_view statement_text(std::string_view text);

} // namespace codehost::sql
