// One field of a compiled record format, with the values of its field keywords.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dds/lex/keyword.hpp"
#include "dds/lex/relational_operator.hpp"
#include "dds/model/data_type.hpp"
#include "dds/model/date_time_formats.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// A value of VALUES, RANGE or COMP: the kind of the parameter it came from (Word, Quoted or
// Hex) and its content as lexed.
struct ConditionValue {
  ParamKind kind = ParamKind::Word;
  std::string text;                // Word and Quoted
  std::vector<std::uint8_t> bytes; // Hex

  bool operator==(const ConditionValue&) const = default;
};

// DFT.
struct DefaultNull {
  bool operator==(const DefaultNull&) const = default;
};
struct DefaultQuoted {
  std::string text;
  bool operator==(const DefaultQuoted&) const = default;
};
struct DefaultHex {
  std::vector<std::uint8_t> bytes;
  bool operator==(const DefaultHex&) const = default;
};
struct DefaultNumber {
  std::string text; // as written
  bool operator==(const DefaultNumber&) const = default;
};
using DefaultValue = std::variant<DefaultNull, DefaultQuoted, DefaultHex, DefaultNumber>;

// VARLEN: not variable, variable without an allocated length, or with one.
struct FixedLength {
  bool operator==(const FixedLength&) const = default;
};
struct Variable {
  std::optional<std::uint32_t> allocated;
  bool operator==(const Variable&) const = default;
};
using VarLength = std::variant<FixedLength, Variable>;

// CHECK, VALUES, RANGE and COMP.
struct CheckCodes {
  std::vector<std::string> codes;
  bool operator==(const CheckCodes&) const = default;
};
struct ValuesList {
  std::vector<ConditionValue> values;
  bool operator==(const ValuesList&) const = default;
};
struct ValueRange {
  ConditionValue low, high;
  bool operator==(const ValueRange&) const = default;
};
struct Comparison {
  RelationalOperator op = RelationalOperator::EQ;
  ConditionValue value;
  bool operator==(const Comparison&) const = default;
};
using FieldValidity = std::variant<CheckCodes, ValuesList, ValueRange, Comparison>;

// EDTCDE: the code and its optional second parameter ("-", "*CR" or a currency symbol).
struct EditCode {
  char code = 0;
  std::optional<std::string> option;
  bool operator==(const EditCode&) const = default;
};

enum class Usage : std::uint8_t { None, Both };

// Where a field defined by reference came from: the file (none for a field of the same source),
// the referenced field, and for a file the record format it was found in.
struct FieldReference {
  std::optional<FileRef> file;
  DdsName field;
  std::optional<DdsName> format;
  bool operator==(const FieldReference&) const = default;
};

struct FieldDef {
  DdsName name;
  DataType type = DataType::A;
  std::uint32_t length = 0;
  std::uint8_t decimals = 0;
  std::uint32_t storage_length = 0;
  std::uint32_t offset = 0;      // in the record buffer, set when the record format closes
  std::size_t record = 0;        // source record of the field line
  Usage usage = Usage::None;
  std::optional<DateFormat> date_format;
  std::optional<char> date_separator;
  std::optional<TimeFormat> time_format;
  std::optional<char> time_separator;
  bool double_precision = false; // FLTPCN(*DOUBLE)
  std::vector<std::string> column_headings;
  std::optional<std::string> text;
  std::optional<std::string> alias;
  std::optional<std::string> edit_word;
  std::optional<std::uint16_t> ccsid;
  VarLength var_length = FixedLength{};
  bool allows_null = false;
  std::optional<DefaultValue> default_value;
  std::optional<EditCode> edit_code;
  std::vector<FieldValidity> validity; // at most one entry
  std::optional<FieldReference> reference;
  // False for a field whose description lies in a file the compile could not reach: its name is
  // all that is known (type, length and keywords are left unchecked).
  bool described = true;

  bool operator==(const FieldDef&) const = default;
};

// The storage length rule: the type's bytes, plus 2 with VARLEN.
std::uint32_t storage_length_of(const FieldDef& field);

} // namespace dds
