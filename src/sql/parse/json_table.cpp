// JSON_TABLE in FROM.
#include "sql/parse/productions.hpp"

namespace sql {

Parsed<TableRef> parse_json_table(Parser&) { return std::unexpected(not_supported("JSON_TABLE")); }

} // namespace sql
