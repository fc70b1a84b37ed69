#include "dds/compile/printed_field.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

constexpr std::uint32_t kMaxDigits = 63;
// DATFMT(*JOB) prints in the job's format, which is one of *MDY, *DMY, *YMD and *JUL: the field
// keeps room for the longest of them.
constexpr std::string_view kJobFormat = "*JOB";
constexpr std::uint32_t kJobDateLength = 8;

// The types position 35 of a printer field may name.
std::optional<DataType> printer_type(char32_t letter) {
  using enum DataType;
  constexpr std::array kPrinted = {A, S, F, O, J, E, G, L, T, Z};
  auto type = data_type_for_letter(letter);
  if (!type || std::find(kPrinted.begin(), kPrinted.end(), *type) == kPrinted.end()) return std::nullopt;
  return type;
}

// The parameter of a keyword that takes one, as an unquoted word (empty when it is quoted or a
// list, which no such keyword takes); none after DDS0205.
std::optional<std::string_view> single_word(const DdsKeyword& keyword, Messages& messages) {
  if (!check_param_count(keyword, 1, 1, messages)) return std::nullopt;
  const KeywordParam& param = keyword.params.front();
  return param.is_word() ? std::string_view(param.text) : std::string_view();
}

class PrintedField {
public:
  PrintedField(std::string_view field, const PrinterFieldAttributes& a, std::size_t record, Messages& messages)
      : field_(field), a_(a), record_(record), messages_(messages) {}

  std::optional<PrinterItemKind> run() {
    char32_t letter = a_.type.value_or(U' ');
    if (letter == U' ') letter = a_.decimals ? U'S' : U'A';
    auto type = printer_type(letter);
    if (!type) {
      push_message(messages_, MessageId::DDS5002, record_, utf8_of(letter));
      return std::nullopt;
    }
    type_ = *type;
    if (type_ == DataType::L || type_ == DataType::T || type_ == DataType::Z) return date_time();
    if (!a_.length || *a_.length == 0) {
      push_message(messages_, MessageId::DDS1004, record_, field_);
      return std::nullopt;
    }
    length_ = *a_.length;
    switch (type_) {
    case DataType::A: return character(kPrinterLineWidth); // decimal positions on A are ignored
    case DataType::S: return numeric();
    case DataType::F: return floating();
    case DataType::G:
      // Two print positions a character, and the shift characters around them.
      return dbcs((kPrinterLineWidth - 2) / 2);
    default: return dbcs(kPrinterLineWidth);
    }
  }

private:
  void no_decimals() {
    push_message(messages_, MessageId::DDS1006, record_, field_,
                 format_message("are not allowed for type {}", data_type_letter(type_)));
  }

  std::uint32_t capped(std::uint32_t length, std::uint32_t max) {
    if (length > max) push_message(messages_, MessageId::DDS5010, record_, field_, length, max);
    return std::min(length, max);
  }

  PrinterItemKind character(std::uint32_t max) {
    return PrintCharacter{static_cast<std::uint16_t>(capped(length_, max)), type_};
  }

  // Decimal positions over the digits are capped to them.
  std::uint8_t decimals(std::uint32_t digits) {
    std::uint32_t decimals = a_.decimals.value_or(0);
    if (decimals > digits) push_message(messages_, MessageId::DDS5011, record_, field_, decimals, digits);
    return static_cast<std::uint8_t>(std::min(decimals, digits));
  }

  PrinterItemKind numeric() {
    std::uint32_t digits = capped(length_, kMaxDigits);
    return PrintNumeric{static_cast<std::uint8_t>(digits), decimals(digits)};
  }

  std::optional<PrinterItemKind> floating() {
    bool double_precision = a_.double_precision;
    if (a_.fltpcn)
      if (auto precision = double_precision_param(*a_.fltpcn, messages_)) double_precision = *precision;
    if (!check_type_length(field_, type_, length_, record_, messages_)) return std::nullopt;
    if (!check_float_digits(field_, length_, double_precision, record_, messages_)) return std::nullopt;
    return PrintFloat{static_cast<std::uint8_t>(length_), decimals(length_), double_precision};
  }

  std::optional<PrinterItemKind> dbcs(std::uint32_t max) {
    bool ok = check_type_length(field_, type_, length_, record_, messages_);
    if (a_.decimals) {
      no_decimals();
      ok = false;
    }
    if (!ok) return std::nullopt;
    return character(max);
  }

  // Without DATFMT or TIMFMT the referenced field's format, else *ISO; a refused format keyword
  // leaves that one.
  std::string date_format() {
    std::string format(date_format_name(a_.date_format.value_or(DateFormat::ISO)));
    if (!a_.datfmt) return format;
    auto word = single_word(*a_.datfmt, messages_);
    if (!word) return format;
    if (*word == kJobFormat || date_format_named(*word)) return std::string(*word);
    report_param_invalid(*a_.datfmt, 0, "unknown format", messages_);
    return format;
  }

  std::string time_format() {
    std::string format(time_format_name(a_.time_format.value_or(TimeFormat::ISO)));
    if (!a_.timfmt) return format;
    auto word = single_word(*a_.timfmt, messages_);
    if (!word) return format;
    if (time_format_named(*word)) return std::string(*word);
    report_param_invalid(*a_.timfmt, 0, "unknown format", messages_);
    return format;
  }

  // A date, time or timestamp takes its length from its format, never from positions 30-34.
  std::optional<PrinterItemKind> date_time() {
    bool ok = true;
    if (a_.length_written) {
      push_message(messages_, MessageId::DDS5012, record_, field_, data_type_letter(type_));
      ok = false;
    }
    if (a_.decimals) {
      no_decimals();
      ok = false;
    }
    if (!ok) return std::nullopt;
    switch (type_) {
    case DataType::L: {
      std::string format = date_format();
      auto named = date_format_named(format);
      std::uint32_t length = named ? date_format_length(*named) : kJobDateLength;
      return PrintDateTimeField{type_, std::move(format), static_cast<std::uint8_t>(length)};
    }
    case DataType::T: return PrintDateTimeField{type_, time_format(), static_cast<std::uint8_t>(kTimeLength)};
    default: {
      // A referenced timestamp keeps a length of 19 or 21 to 32 (its fraction of a second).
      std::uint32_t length = kept_timestamp_length(a_.length.value_or(0));
      return PrintDateTimeField{type_, std::string(), static_cast<std::uint8_t>(length)};
    }
    }
  }

  std::string_view field_;
  const PrinterFieldAttributes& a_;
  std::size_t record_;
  Messages& messages_;
  DataType type_ = DataType::A;
  std::uint32_t length_ = 0;
};

} // namespace

char32_t printed_letter(DataType type) {
  char32_t own = static_cast<char32_t>(data_type_letter(type));
  return printer_type(own) ? own : U'S';
}

std::optional<PrinterItemKind> printed_kind(std::string_view field, const PrinterFieldAttributes& attributes,
                                            std::size_t record, Messages& messages) {
  return PrintedField(field, attributes, record, messages).run();
}

} // namespace dds
