// The JSON forms of the protocol's Position, Range and Location, shared by the diagnostics and
// the feature answers.
#pragma once

#include <string_view>

#include "lsp-common/position.hpp"
#include "support/json.hpp"

namespace lsp {

json::Value write_position(const Position& position); // {"character", "line"}
json::Value write_range(const Range& range);          // {"end", "start"}
json::Value write_location(std::string_view uri, const Range& range); // {"range", "uri"}

} // namespace lsp
