// One message from the editor as the adapter reads it: `seq` and `type` are required, `command`
// is empty and `arguments` null when absent. The body is an object (other members skipped, one
// of these four given twice refused) or an array of two to four elements in this order.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "support/json.hpp"

namespace dap {

struct Incoming {
  std::int64_t seq = 0;
  std::string type;
  std::string command;
  json::Value arguments;
};

// The message, or the JSON reader's description of why the body does not read.
std::expected<Incoming, std::string> decode_incoming(std::string_view body);

} // namespace dap
