/*
 * Derives a field's storage length from its type, length and VARLEN.
 */
#include "dds/model/field_def.hpp"

namespace dds {

std::uint32_t storage_length_of(const FieldDef& field) {
  std::uint32_t bytes = storage_bytes(field.type, field.length, field.double_precision);
  // Any allocated length is ignored; the sum saturates instead of wrapping.
  if (std::holds_alternative<Variable>(field.var_length)) bytes = bytes > UINT32_MAX - 2 ? UINT32_MAX : bytes + 2;
  return bytes;
}

} // namespace dds
