/*
 * Answers questions about a data type from one constant table whose row index is the enumerator's
 * value: the letter and range lookups index it directly, and the lookup by letter casts the
 * matching index back. Storage length does not come from the table but from a rule per type.
 */
#include "dds/model/data_type.hpp"

#include <array>

namespace dds {

namespace {

struct TypeRow {
  char letter;
  LengthRange range;
};

// Rows must stand in DataType order; a swapped row would give a type another's letter and limits.
constexpr std::array<TypeRow, kDataTypeCount> kTypes = {{
    {'A', {1, 32766}},
    {'H', {1, 32766}},
    {'G', {1, 16383}},
    {'O', {4, 32766}},
    {'S', {1, 63}},
    {'P', {1, 63}},
    {'B', {1, 18}},
    {'F', {1, 17}},
    {'L', {6, 10}},
    {'T', {8, 8}},
    {'Z', {26, 26}},
    {'E', {4, 32766}},
    {'X', {1, 32766}},
    {'N', {1, 1}},
    {'Q', {1, 2147483647}},
    {'C', {1, 2147483647}},
    {'J', {4, 32766}},
}};

const TypeRow& row(DataType type) { return kTypes[static_cast<std::size_t>(type)]; }

// Tests before doubling, since unsigned overflow would wrap to a small length.
std::uint32_t saturating_double(std::uint32_t n) { return n > UINT32_MAX / 2 ? UINT32_MAX : 2 * n; }

} // namespace

char data_type_letter(DataType type) { return row(type).letter; }

std::optional<DataType> data_type_for_letter(char32_t letter) {
  for (std::size_t i = 0; i < kTypes.size(); ++i)
    if (static_cast<char32_t>(kTypes[i].letter) == letter) return static_cast<DataType>(i);
  return std::nullopt;
}

LengthRange length_range(DataType type) { return row(type).range; }

bool is_numeric(DataType type) {
  return type == DataType::S || type == DataType::P || type == DataType::B || type == DataType::F;
}

std::uint32_t storage_bytes(DataType type, std::uint32_t n, bool double_precision) {
  switch (type) {
  case DataType::G: return saturating_double(n);
  // Two digits to a byte with a half byte for the sign: 7 digits take 4 bytes, 8 take 5.
  case DataType::P: return n / 2 + 1;
  case DataType::B: return n < 5 ? 2 : n < 10 ? 4 : 8;
  case DataType::F: return double_precision ? 8 : 4;
  case DataType::T: return 8;
  case DataType::Z: return n == 0 ? 26 : n;
  case DataType::N: return 1;
  case DataType::Q:
  case DataType::C: return 32;
  default: return n; // A, H, O, J, E, S, L, X
  }
}

} // namespace dds
