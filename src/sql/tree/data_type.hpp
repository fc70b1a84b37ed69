// Data types of columns, casts, variables and parameters: a built-in type with its sizes, CCSID
// and FOR BIT DATA flag, or the name of a distinct type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sql {

// In this order. The national character types are Graphic, Vargraphic and Dbclob with CCSID 1200.
enum class TypeKind : std::uint8_t {
  Char,
  Varchar,
  Graphic,
  Vargraphic,
  Decimal,
  Numeric,
  Smallint,
  Integer,
  Bigint,
  Real,
  Double,
  Date,
  Time,
  Timestamp,
  Decfloat,
  Binary,
  Varbinary,
  Boolean,
  Blob,
  Clob,
  Dbclob,
};

struct BuiltinType {
  TypeKind kind = TypeKind::Integer;
  std::uint32_t length = 0;   // the character, graphic, binary and LOB kinds
  std::uint8_t precision = 0; // Decimal and Numeric; Timestamp's fractional-second digits; Decfloat's digits
  std::uint8_t scale = 0;     // Decimal and Numeric
  std::optional<std::uint16_t> ccsid;
  bool for_bit_data = false;
  std::uint32_t allocate = 0; // ALLOCATE(n) of a varying-length or LOB column; 0 without
  // Written with empty parentheses in a routine's signature: the length, precision or scale is
  // no part of the match (and stays 0).
  bool open_sizes = false;
  bool operator==(const BuiltinType&) const = default;
};

// A user-defined type: "QUALIFIER.NAME" or "NAME", whatever separator was written, without
// quotation marks.
struct DistinctType {
  std::string name;
  bool operator==(const DistinctType&) const = default;
};

struct DataType {
  std::variant<BuiltinType, DistinctType> form;
  bool operator==(const DataType&) const = default;
};

} // namespace sql
