#include "dds/compile/keyword_checks.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace dds {

namespace {

constexpr std::array<std::string_view, 50> kKnownKeywords = {
    "UNIQUE",  "FIFO",   "LIFO",     "FCFO",   "REF",     "REFACCPTH", "ALTSEQ", "CCSID",  "TEXT",
    "FORMAT",  "PFILE",  "JFILE",    "JOIN",   "JFLD",    "JDUPSEQ",   "JDFTVAL", "JREF",  "DYNSLT",
    "ALL",     "VALUES", "RANGE",    "COMP",   "CMP",     "CHECK",     "CONCAT", "SST",    "RENAME",
    "TRNTBL",  "REFFLD", "COLHDG",   "ALIAS",  "VARLEN",  "ALWNULL",   "DFT",    "DATFMT", "DATSEP",
    "TIMFMT",  "TIMSEP", "EDTCDE",   "EDTWRD", "FLTPCN",  "DESCEND",   "ABSVAL", "UNSIGNED", "SIGNED",
    "ZONE",    "DIGIT",  "NOALTSEQ", "REFSHIFT", "CHKMSGID",
};

void append_quoted(std::string& out, std::string_view text) {
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

void append_hex(std::string& out, const std::vector<std::uint8_t>& bytes) {
  out += "X'";
  for (std::uint8_t b : bytes) out += fmt::format("{:02X}", b);
  out += '\'';
}

} // namespace

void check_database_positions(const SourceLine& line, Messages& messages) {
  if (!line.conditioning.empty()) push_message(messages, MessageId::DDS0114, line.record);
  if (!line.location.empty()) push_message(messages, MessageId::DDS0113, line.record);
}

bool check_param_count(const DdsKeyword& keyword, std::size_t min, std::size_t max, Messages& messages) {
  std::size_t given = keyword.params.size();
  if (given >= min && given <= max) return true;
  std::string allowed = min == max ? fmt::format("{}", min) : fmt::format("{} to {}", min, max);
  push_message(messages, MessageId::DDS0205, keyword.record, keyword.name, allowed, given);
  return false;
}

bool is_known_keyword(std::string_view name) {
  return std::find(kKnownKeywords.begin(), kKnownKeywords.end(), name) != kKnownKeywords.end();
}

void refuse_keyword(const DdsKeyword& keyword, std::string_view level, bool logical, Messages& messages) {
  if (is_known_keyword(keyword.name))
    push_message(messages, MessageId::DDS0207, keyword.record, keyword.name, level, logical ? "logical" : "physical");
  else
    push_message(messages, MessageId::DDS0209, keyword.record, keyword.name);
}

void report_param_invalid(const DdsKeyword& keyword, std::size_t index, std::string_view reason,
                          Messages& messages) {
  std::string shown = index < keyword.params.size() ? parameter_display(keyword.params[index]) : std::string();
  push_message(messages, MessageId::DDS0206, keyword.record, keyword.name, shown, reason);
}

void report_keyword_type(const DdsName& field, DataType type, Messages& messages, const DdsKeyword& keyword) {
  push_message(messages, MessageId::DDS1014, keyword.record, keyword.name, field, data_type_letter(type));
}

bool check_type_length(std::string_view field, DataType type, std::uint32_t length, std::size_t record,
                       Messages& messages) {
  LengthRange range = length_range(type);
  if (length < range.min || length > range.max) {
    push_message(messages, MessageId::DDS1005, record, field, length, data_type_letter(type),
                 format_message("{} to {}", range.min, range.max));
    return false;
  }
  if (type == DataType::J && length % 2 != 0) {
    // DBCS-only data is pairs of bytes between its two shift characters.
    push_message(messages, MessageId::DDS1005, record, field, length, data_type_letter(type),
                 format_message("an even number from {} to {}", range.min, range.max));
    return false;
  }
  return true;
}

bool check_float_digits(std::string_view field, std::uint32_t length, bool double_precision, std::size_t record,
                        Messages& messages) {
  constexpr std::uint32_t kMaxSingleDigits = 9;
  if (double_precision || length <= kMaxSingleDigits) return true;
  push_message(messages, MessageId::DDS1032, record, field, length);
  return false;
}

std::string parameter_display(const KeywordParam& param) {
  std::string out;
  // Each entry is a list being written and the index of its next item.
  std::vector<std::pair<const std::vector<KeywordParam>*, std::size_t>> open;
  const KeywordParam* next = &param;
  for (;;) {
    if (next) {
      switch (next->kind) {
      case ParamKind::Word: out += next->text; break;
      case ParamKind::Quoted: append_quoted(out, next->text); break;
      case ParamKind::Hex: append_hex(out, next->bytes); break;
      case ParamKind::List:
        out += '(';
        open.emplace_back(&next->items, 0);
        break;
      }
      next = nullptr;
    }
    if (open.empty()) return out;
    auto& [items, index] = open.back();
    if (index == items->size()) {
      out += ')';
      open.pop_back();
      continue;
    }
    if (index > 0) out += ' ';
    next = &(*items)[index++];
  }
}

} // namespace dds
