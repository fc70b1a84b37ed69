/*
 * Writes positions, ranges and locations as nested JSON objects, each writer building on the
 * smaller one and copying line and character numbers without conversion.
 */
#include "lsp-common/protocol_json.hpp"

namespace lsp {

json::Value write_position(const Position& position) {
  return json::Value::object({{"line", position.line}, {"character", position.character}});
}

json::Value write_range(const Range& range) {
  return json::Value::object({{"start", write_position(range.start)}, {"end", write_position(range.end)}});
}

json::Value write_location(std::string_view uri, const Range& range) {
  return json::Value::object({{"uri", uri}, {"range", write_range(range)}});
}

} // namespace lsp
