/*
 * Finds the highest severity by scanning the whole list, whose order says nothing about severity.
 */
#include "dds/messages/compile_message.hpp"

#include <algorithm>

namespace dds {

std::uint8_t highest_severity(const Messages& messages) {
  std::uint8_t worst = 0;
  for (const auto& m : messages) worst = std::max(worst, m.severity);
  return worst;
}

} // namespace dds
