// The data types of fields: each with its letter, the lengths the field compiler accepts and its
// storage length.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dds {

// Codes 0 to 16 in this order. Position 35 of a database field line gives A, H, G, O, J, E, S, P,
// B, F, L, T and Z; the others arrive only with fields of referenced files. O, J and E are the
// DBCS character types: open (SBCS and DBCS), DBCS-only (an even length, shift characters
// included) and DBCS-either.
enum class DataType : std::uint8_t { A, H, G, O, S, P, B, F, L, T, Z, E, X, N, Q, C, J };

inline constexpr std::size_t kDataTypeCount = 17;

struct LengthRange {
  std::uint32_t min = 0;
  std::uint32_t max = 0;
};

char data_type_letter(DataType type);

// The type of a letter (all seventeen); none for any other character.
std::optional<DataType> data_type_for_letter(char32_t letter);

LengthRange length_range(DataType type);

// S, P, B and F.
bool is_numeric(DataType type);

// The bytes a field of the type and length takes, without the 2 bytes of VARLEN; it is also the
// field's key byte length. double_precision matters only for F.
std::uint32_t storage_bytes(DataType type, std::uint32_t length, bool double_precision);

} // namespace dds
