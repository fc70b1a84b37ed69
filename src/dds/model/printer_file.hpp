// The compiled printer file: its record formats with the fields and constants each prints,
// where it prints them, under which indicators and with which editing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dds/model/data_type.hpp"

namespace dds {

// SKIPB, SPACEB, SPACEA and SKIPA; 0 when the keyword is not given.
struct PrinterSpacing {
  std::uint16_t skip_before = 0;
  std::uint16_t space_before = 0;
  std::uint16_t space_after = 0;
  std::uint16_t skip_after = 0;
  bool operator==(const PrinterSpacing&) const = default;
};

// One indicator of positions 8-16: its number and whether it must be on (blank) or off (N).
struct Indicator {
  std::uint8_t number = 1; // 1 to 99
  bool on = true;
  bool operator==(const Indicator&) const = default;
};

// EDTCDE: the code and an optional second character.
struct PrinterEditCode {
  char code = 0;
  std::optional<char32_t> second;
  bool operator==(const PrinterEditCode&) const = default;
};
// EDTWRD: the edit word.
struct PrinterEditWord {
  std::string text;
  bool operator==(const PrinterEditWord&) const = default;
};
struct NoEdit {
  bool operator==(const NoEdit&) const = default;
};
using PrinterEdit = std::variant<NoEdit, PrinterEditCode, PrinterEditWord>;

// Character data: A, or one of the DBCS types O, J and E (length in bytes, shift characters
// included) or G (length in double-byte characters).
struct PrintCharacter {
  std::uint16_t length = 0;
  DataType type = DataType::A;
  bool operator==(const PrintCharacter&) const = default;
};
// Zoned decimal (S).
struct PrintNumeric {
  std::uint8_t digits = 0;
  std::uint8_t decimals = 0;
  bool operator==(const PrintNumeric&) const = default;
};
// Floating point (F): printed as a significand of digits with decimals, and an exponent.
struct PrintFloat {
  std::uint8_t digits = 0;
  std::uint8_t decimals = 0;
  bool double_precision = false; // FLTPCN(*DOUBLE)
  bool operator==(const PrintFloat&) const = default;
};
// A date (L), time (T) or timestamp (Z) field, printed in the length its format gives.
struct PrintDateTimeField {
  DataType type = DataType::L;
  std::string format; // "*ISO", "*JOB", ...; empty for a timestamp
  std::uint8_t length = 0;
  bool operator==(const PrintDateTimeField&) const = default;
};
struct PrintConstant {
  std::string text;
  bool operator==(const PrintConstant&) const = default;
};
// MSGCON: a constant whose text is a message's, printed in the given length.
struct PrintMessageConstant {
  std::uint16_t length = 0;
  std::string message; // the message identifier
  std::string file;    // the message file, as written
  bool operator==(const PrintMessageConstant&) const = default;
};
struct PrintDate {
  bool operator==(const PrintDate&) const = default;
};
struct PrintTime {
  bool operator==(const PrintTime&) const = default;
};
struct PrintPageNumber {
  bool operator==(const PrintPageNumber&) const = default;
};
using PrinterItemKind = std::variant<PrintCharacter, PrintNumeric, PrintConstant, PrintDate, PrintTime, PrintPageNumber,
                                     PrintFloat, PrintDateTimeField, PrintMessageConstant>;

struct PrinterItem {
  std::string name; // positions 19-28; empty for a constant without a name
  std::vector<Indicator> indicators;
  PrinterEdit edit;
  PrinterItemKind kind;
  PrinterSpacing spacing;
  std::uint16_t line = 0; // 0 when positions 39-41 are blank
  std::uint16_t position = 0;
  bool relative = false; // the position was written as +n
  bool underline = false;
  bool highlight = false;
  bool operator==(const PrinterItem&) const = default;
};

struct PrinterFormat {
  std::string name; // positions 19-28 of the R line; empty when blank
  std::vector<PrinterItem> items;
  std::optional<std::string> text;
  PrinterSpacing spacing;
  bool operator==(const PrinterFormat&) const = default;
};

struct PrinterFile {
  std::vector<PrinterFormat> formats;
  std::optional<std::string> text;
  bool indicator_area = false; // INDARA
  bool operator==(const PrinterFile&) const = default;
};

} // namespace dds
