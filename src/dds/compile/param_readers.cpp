/*
 * Turns a keyword's raw parameters into typed values: text, numbers, names, file references and
 * condition values. The readers share one pattern: they check that the parameter is there, check
 * its kind, convert it, and at the first failure push a message and return an empty optional, so
 * the caller can stop without reporting again. They keep no state between calls. Some build on
 * others: single_name_param checks the count and hands over to field_name_param, and
 * parse_condition_values loops over parse_condition_value.
 */
#include "dds/compile/param_readers.hpp"

#include <fmt/format.h>

#include "dds/compile/keyword_checks.hpp"
#include "dds/names/parse_name.hpp"
#include "msgcat/text_chars.hpp"
#include "support/unsigned_number.hpp"

namespace dds {

namespace {

// True for empty text too. is_decimal_literal relies on this for "5." and ".5" and makes sure
// itself that there is at least one digit.
bool is_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The index is 0-based but the message counts from 1: index 1 of a keyword with one parameter
// gives 2 and 1.
void report_missing(const DdsKeyword& keyword, std::size_t index, Messages& messages) {
  push_message(messages, MessageId::DDS0205, keyword.record, keyword.name, index + 1, keyword.params.size());
}

} // namespace

std::optional<std::string> quoted_text_param(const DdsKeyword& keyword, std::size_t max, Messages& messages) {
  if (keyword.params.empty()) {
    push_message(messages, MessageId::DDS0205, keyword.record, keyword.name, 1, 0);
    return std::nullopt;
  }
  const KeywordParam& param = keyword.params.front();
  if (!param.is_quoted()) {
    report_param_invalid(keyword, 0, "must be quoted", messages);
    return std::nullopt;
  }
  // The limit counts decoded characters, not the bytes of the stored text.
  if (msgcat::decode_chars(param.text).size() > max) {
    report_param_invalid(keyword, 0, fmt::format("longer than {} characters", max), messages);
    return std::nullopt;
  }
  return param.text;
}

std::optional<std::uint32_t> number_param(const DdsKeyword& keyword, std::size_t index, Messages& messages) {
  if (index >= keyword.params.size()) {
    report_missing(keyword, index, messages);
    return std::nullopt;
  }
  const KeywordParam& param = keyword.params[index];
  std::optional<std::uint32_t> value;
  // The value stays empty for a parameter that is no word and for a word that cannot be read, so
  // one message below covers both.
  if (param.is_word()) value = support::read_unsigned(param.text);
  if (!value) report_param_invalid(keyword, index, "must be a number", messages);
  return value;
}

bool is_decimal_literal(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // Only the first point splits the text: "1.2.3" leaves the fraction "2.3", which is_digits
  // refuses. "-.5" gives an empty whole part and "5" and passes; "." has no digit at all and
  // fails.
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return is_digits(whole) && is_digits(fraction) && whole.size() + fraction.size() > 0;
}

std::optional<ConditionValue> parse_condition_value(const DdsKeyword& keyword, std::size_t index, bool numeric,
                                                    Messages& messages) {
  if (index >= keyword.params.size()) {
    report_missing(keyword, index, messages);
    return std::nullopt;
  }
  const KeywordParam& param = keyword.params[index];
  if (numeric) {
    // The number is kept as text, sign included, and its bytes stay empty; nothing is converted
    // here.
    if (param.is_word() && is_decimal_literal(param.text)) return ConditionValue{ParamKind::Word, param.text, {}};
    report_param_invalid(keyword, index, "must be a number", messages);
    return std::nullopt;
  }
  if (param.kind == ParamKind::Quoted || param.kind == ParamKind::Hex)
    return ConditionValue{param.kind, param.text, param.bytes};
  report_param_invalid(keyword, index, "must be quoted", messages);
  return std::nullopt;
}

std::optional<std::vector<ConditionValue>> parse_condition_values(const DdsKeyword& keyword, bool numeric,
                                                                  Messages& messages) {
  // A keyword without parameters gives an empty list, which is not the same as the empty optional
  // of a refused value.
  std::vector<ConditionValue> values;
  for (std::size_t i = 0; i < keyword.params.size(); ++i) {
    auto value = parse_condition_value(keyword, i, numeric, messages);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}

std::optional<DdsName> field_name_param(const DdsKeyword& keyword, std::size_t index, Messages& messages) {
  if (index >= keyword.params.size()) {
    report_missing(keyword, index, messages);
    return std::nullopt;
  }
  const KeywordParam& param = keyword.params[index];
  // Both a parameter that is no word and a name the parser refuses fall through to the same
  // message; file_name_param passes on the parser's own reason instead.
  if (param.is_word())
    if (auto name = parse_unquoted_name(param.text)) return *name;
  report_param_invalid(keyword, index, "must be a field name", messages);
  return std::nullopt;
}

// A result that holds false means *SINGLE, so a caller must test for presence before it looks at
// the value.
std::optional<bool> double_precision_param(const DdsKeyword& keyword, Messages& messages) {
  if (!check_param_count(keyword, 1, 1, messages)) return std::nullopt;
  const KeywordParam& param = keyword.params.front();
  if (param.is_word() && param.text == "*SINGLE") return false;
  if (param.is_word() && param.text == "*DOUBLE") return true;
  report_param_invalid(keyword, 0, "use *SINGLE or *DOUBLE", messages);
  return std::nullopt;
}

std::optional<DdsName> single_name_param(const DdsKeyword& keyword, Messages& messages) {
  if (!check_param_count(keyword, 1, 1, messages)) return std::nullopt;
  return field_name_param(keyword, 0, messages);
}

std::optional<FileRef> file_name_param(const DdsKeyword& keyword, std::size_t index, Messages& messages) {
  if (index >= keyword.params.size()) {
    report_missing(keyword, index, messages);
    return std::nullopt;
  }
  const KeywordParam& param = keyword.params[index];
  if (!param.is_word()) {
    report_param_invalid(keyword, index, "must be a file name", messages);
    return std::nullopt;
  }
  auto ref = parse_qualified_name(param.text);
  if (!ref) {
    report_param_invalid(keyword, index, ref.error(), messages);
    return std::nullopt;
  }
  return *ref;
}

} // namespace dds
