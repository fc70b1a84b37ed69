// What a named printer field prints: the types a printer file takes (character A, zoned S,
// floating point F, the DBCS types O, J, E and G, date L, time T and timestamp Z) and the rules
// of each for its length and decimal positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/data_type.hpp"
#include "dds/model/date_time_formats.hpp"
#include "dds/model/printer_file.hpp"

namespace dds {

// The widest printed line, in print positions.
inline constexpr std::uint32_t kPrinterLineWidth = 378;

// A named field's attributes before the printer's rules: its line's columns, or those of its
// referenced field with the line's columns over them.
struct PrinterFieldAttributes {
  std::optional<char32_t> type;          // a type letter; blank: S with decimal positions, else A
  std::optional<std::uint32_t> length;   // positions 30-34, or the referenced length
  std::optional<std::uint32_t> decimals; // positions 36-37, or the referenced ones
  bool length_written = false;           // positions 30-34 of the line hold a length
  // Of a referenced field: its date or time format and its float precision.
  std::optional<DateFormat> date_format;
  std::optional<TimeFormat> time_format;
  bool double_precision = false;
  // The line's DATFMT, TIMFMT and FLTPCN, when it has them.
  const DdsKeyword* datfmt = nullptr;
  const DdsKeyword* timfmt = nullptr;
  const DdsKeyword* fltpcn = nullptr;
};

// The type letter a referenced field prints as: its own for the types a printer file takes, S
// for every other type.
char32_t printed_letter(DataType type);

// What the field prints, or none after its message: DDS5002 for a type a printer file does not
// take; DDS1004 without a length, DDS5012 with one on L, T or Z; DDS1006 for decimal positions on
// a type that has none; DDS1005 and DDS1032 for a length outside the type's range. A length wider
// than the printer (DDS5010) and decimal positions over the digits (DDS5011) are capped with a
// warning. field is the field's name, record its line.
std::optional<PrinterItemKind> printed_kind(std::string_view field, const PrinterFieldAttributes& attributes,
                                            std::size_t record, Messages& messages);

} // namespace dds
