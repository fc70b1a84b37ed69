/*
 * Reads the file index from whichever field source alternative is held.
 */
#include "dds/model/logical_parts.hpp"

namespace dds {

std::size_t source_file(const FieldSource& source) {
  return std::visit([](const auto& s) { return s.file; }, source);
}

} // namespace dds
