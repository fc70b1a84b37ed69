/*
 * Turns model values into short strings that the listing code places in its lines. Quoted values
 * go through the apostrophe doubling, so O'Neil is shown as 'O''Neil'.
 */
#include "dds/listing/listing_text.hpp"

#include <fmt/format.h>

namespace dds {

std::string describe_access_path(const RecordFormat& format, std::optional<UniqueNulls> unique,
                                 std::optional<ArrivalOrder> arrival, const std::optional<FileRef>& altseq) {
  // Returns before the file-level settings are looked at, so a format without keys shows neither
  // UNIQUE nor ALTSEQ even when the file has them.
  if (format.keys.empty()) return "arrival sequence";
  std::string out = !unique                             ? "duplicates allowed"
                    : *unique == UniqueNulls::IncNull ? "UNIQUE (*INCNULL)"
                                                      : "UNIQUE (*EXCNULL)";
  if (arrival) out += fmt::format("; {}", arrival_order_name(*arrival));
  if (altseq) out += fmt::format("; ALTSEQ({})", *altseq);
  out += fmt::format("; key length {}", key_length(format));
  return out;
}

std::string double_apostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

std::string condition_value_display(const ConditionValue& value) {
  switch (value.kind) {
  case ParamKind::Quoted: return "'" + double_apostrophes(value.text) + "'";
  case ParamKind::Hex: {
    std::string out = "X'";
    // Two digits for each byte keep leading zeros: the bytes 5 and 193 give X'05C1'.
    for (std::uint8_t b : value.bytes) out += fmt::format("{:02X}", b);
    return out + "'";
  }
  default: return value.text;
  }
}

} // namespace dds
