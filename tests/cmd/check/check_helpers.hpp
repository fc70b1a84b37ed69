// Running a source through the definition analysis and reading its messages as (id, text).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd/check/check_definition.hpp"

namespace cmdtest {

using Message = std::pair<std::string, std::string>; // message id, text
using Messages = std::vector<Message>;

// The messages of the source, or none when it gives a definition.
inline Messages messages_of(std::string_view source) {
  auto result = cmd::cmd_check_definition("TEST", source);
  Messages out;
  if (!result)
    for (const auto& m : result.error()) out.emplace_back(m.msgid, m.text);
  return out;
}

// The records joined with line feeds.
inline std::string lines(std::initializer_list<std::string_view> records) {
  std::string out;
  for (std::string_view r : records) out.append(r).push_back('\n');
  return out;
}

} // namespace cmdtest
