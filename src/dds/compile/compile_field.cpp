/*
 * Checks a field's positions and keywords against its type and writes what they say into its
 * definition. `compile_field` takes the definition by value and a FieldCompiler refines that copy
 * step by step. The order matters: date and time formats set the length that VARLEN, the limits
 * and DFT are measured against, and ALWNULL must be known before DFT(*NULL). A refused keyword
 * adds a message and compiling goes on; only a failed `limits` leaves the caller without a field.
 */
#include "dds/compile/compile_field.hpp"

#include <string>

#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/lex/relational_operator.hpp"
#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

constexpr std::string_view kEditCodes = "1234ABCDJKLMNOPQXYZ56789";
constexpr std::string_view kSeparators = "/-.,: ";

bool is_dbcs(DataType t) { return t == DataType::O || t == DataType::J || t == DataType::E; }
bool is_character(DataType t) { return t == DataType::A || t == DataType::H || t == DataType::G || is_dbcs(t); }
// VARLEN is tested with this as well, so type H takes neither CCSID nor VARLEN.
bool allows_ccsid(DataType t) { return t == DataType::A || t == DataType::G || is_dbcs(t); }

// Counts decoded characters rather than UTF-8 bytes, so a national letter of two bytes counts once
// against a length limit.
std::size_t char_count(std::string_view text) { return msgcat::decode_chars(text).size(); }

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// 1 to 30 characters: a letter A-Z, "#", "@", "$" or a national character in their place first,
// then also digits and "_".
bool is_alias(std::string_view text) {
  std::u32string chars = msgcat::decode_chars(text);
  if (chars.empty() || chars.size() > 30) return false;
  // The test for c < 0x80 must come before the cast: U+0141 narrowed to a char would be 0x41, an
  // "A", and pass as a letter.
  auto lead = [](char32_t c) { return (c < 0x80 && is_ascii_letter(static_cast<char>(c))) || msgcat::is_name_special(c); };
  if (!lead(chars.front())) return false;
  for (char32_t c : std::u32string_view(chars).substr(1))
    if (!lead(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

// The digits of a decimal literal before and after its point, leading zeros of the integer part
// not counted.
struct Digits {
  std::size_t whole = 0;
  std::size_t fraction = 0;
};
// "-007.50" gives whole 1 and fraction 2: the sign and leading zeros drop out, but trailing zeros
// of the fraction count. "0.5" gives whole 0 and fraction 1, and a text without a point has
// fraction 0.
Digits digits_of(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  return {whole.size(), point == std::string_view::npos ? 0 : text.size() - point - 1};
}

// One run over one field. The definition may arrive already filled from a referenced field, so
// each step decides whether to keep, replace or clear what is there. Steps share their results
// through `field_` alone, which is why they cannot be reordered freely.
class FieldCompiler {
public:
  FieldCompiler(const SourceLine& line, FieldDef& field, const DdsName& name, const FieldKeywordSet& keywords,
                Messages& messages, FieldFile file)
      : line_(line), field_(field), name_(name), kw_(keywords), messages_(messages), file_(file) {}

  // False means the field is unusable and the steps after `limits` have not run; true may still
  // come with messages about refused keywords.
  bool run() {
    check_database_positions(line_, messages_);
    field_.name = name_;
    field_.record = line_.record;
    // Nothing to check the keywords against: the field stands by its name.
    if (!field_.described) return true;
    usage();
    // Both formats are read before `date_time`, which has to know whether one was accepted or the
    // inherited one stays.
    auto date_format = date_format_keyword();
    auto time_format = time_format_keyword();
    date_time(date_format, time_format);
    float_precision();
    column_headings();
    text();
    alias();
    ccsid();
    var_length();
    allow_null();
    if (!limits()) return false;
    default_value();
    edit();
    validity();
    // Computed last, from the length, type and other properties the steps above have settled.
    field_.storage_length = storage_length_of(field_);
    return true;
  }

private:
  const std::optional<DdsKeyword>& kw(FieldSlot slot) const { return kw_[slot]; }

  void invalid(const DdsKeyword& keyword, std::size_t index, std::string_view reason) {
    report_param_invalid(keyword, index, reason, messages_);
  }

  void usage() {
    field_.usage = Usage::None;
    if (!line_.usage) return;
    if (*line_.usage == U'B') field_.usage = Usage::Both;
    else if (*line_.usage == U'I' && file_ != FieldFile::Physical) field_.usage = Usage::Input;
    else if (*line_.usage == U'N' && file_ == FieldFile::Join) field_.usage = Usage::Neither;
    else push_message(messages_, MessageId::DDS1007, line_.record, name_, utf8_of(*line_.usage));
  }

  // The value of one parameter naming a format of the table, or none (reported).
  template <class Format, class Lookup>
  std::optional<Format> format_keyword(FieldSlot slot, DataType type, Lookup lookup) {
    const auto& keyword = kw(slot);
    if (!keyword) return std::nullopt;
    // A DATFMT on a field that is not a date is reported and treated as absent, so it cannot
    // affect the field's length.
    if (field_.type != type) {
      report_keyword_type(name_, field_.type, messages_, *keyword);
      return std::nullopt;
    }
    if (!check_param_count(*keyword, 1, 1, messages_)) return std::nullopt;
    const KeywordParam& param = keyword->params.front();
    std::optional<Format> format;
    // Format names such as *ISO have four characters; a quoted value or a word of another length
    // is refused without a lookup.
    if (param.is_word() && char_count(param.text) == 4) format = lookup(param.text);
    if (!format) invalid(*keyword, 0, "unknown format");
    return format;
  }

  std::optional<DateFormat> date_format_keyword() {
    return format_keyword<DateFormat>(FieldSlot::DATFMT, DataType::L, date_format_named);
  }
  std::optional<TimeFormat> time_format_keyword() {
    return format_keyword<TimeFormat>(FieldSlot::TIMFMT, DataType::T, time_format_named);
  }

  void length_mismatch(std::string_view format, std::uint32_t length) {
    // Only reports: the callers set the field's length to the required one afterwards, whatever
    // the line says.
    if (line_.length && *line_.length != length)
      push_message(messages_, MessageId::DDS1030, line_.record, name_, *line_.length, format, length);
  }

  // Without an accepted DATFMT or TIMFMT a field keeps the format (and separator) its reference
  // gave it; a field of its own gets *ISO.
  void date_time(std::optional<DateFormat> date_format, std::optional<TimeFormat> time_format) {
    switch (field_.type) {
    case DataType::L: {
      // Must be worked out before `date_format` is assigned below, because from then on the field
      // has a format in each case.
      bool inherited = !date_format && field_.date_format;
      DateFormat format = date_format ? *date_format : field_.date_format.value_or(DateFormat::ISO);
      field_.date_format = format;
      length_mismatch(date_format_name(format), date_format_length(format));
      field_.length = date_format_length(format);
      // An inherited separator goes with the inherited format. A field that came with "-" keeps it
      // as fallback when DATFMT is absent, but an accepted DATFMT brings the fallback back to "/".
      char fallback = inherited && field_.date_separator ? *field_.date_separator : '/';
      field_.date_separator = separator_param(kw(FieldSlot::DATSEP), date_format_separator(format), fallback,
                                              date_format_name(format), messages_);
      return;
    }
    case DataType::T: {
      // As for dates, this has to be read before the field's format is overwritten.
      bool inherited = !time_format && field_.time_format;
      TimeFormat format = time_format ? *time_format : field_.time_format.value_or(TimeFormat::ISO);
      field_.time_format = format;
      length_mismatch(time_format_name(format), kTimeLength);
      field_.length = kTimeLength;
      char fallback = inherited && field_.time_separator ? *field_.time_separator : ':';
      field_.time_separator = separator_param(kw(FieldSlot::TIMSEP), time_format_separator(format), fallback,
                                              time_format_name(format), messages_);
      return;
    }
    case DataType::Z:
      // A length on the line must match the standard one; without it, the length the field already
      // has goes through `kept_timestamp_length`.
      if (line_.length) {
        length_mismatch("a timestamp", kTimestampLength);
        field_.length = kTimestampLength;
      } else {
        field_.length = kept_timestamp_length(field_.length);
      }
      return;
    default:
      // For all other types a separator keyword is an error, and formats or separators that came
      // with the definition are cleared so that they do not linger on a field that cannot have
      // them.
      for (FieldSlot slot : {FieldSlot::DATSEP, FieldSlot::TIMSEP})
        if (kw(slot)) report_keyword_type(name_, field_.type, messages_, *kw(slot));
      field_.date_format.reset();
      field_.date_separator.reset();
      field_.time_format.reset();
      field_.time_separator.reset();
    }
  }

  void float_precision() {
    const auto& keyword = kw(FieldSlot::FLTPCN);
    if (!keyword) return;
    if (field_.type != DataType::F) return report_keyword_type(name_, field_.type, messages_, *keyword);
    // When the parameter is refused, the precision the field came with stays.
    if (auto precision = double_precision_param(*keyword, messages_)) field_.double_precision = *precision;
  }

  void column_headings() {
    const auto& keyword = kw(FieldSlot::COLHDG);
    if (!keyword || !check_param_count(*keyword, 1, 3, messages_)) return;
    std::vector<std::string> headings;
    // A bad heading is reported by its own index and left out, while the loop goes on so that one
    // pass reports all of them. The accepted ones then replace the whole earlier list.
    for (std::size_t i = 0; i < keyword->params.size(); ++i) {
      const KeywordParam& param = keyword->params[i];
      if (!param.is_quoted()) invalid(*keyword, i, "must be quoted");
      else if (char_count(param.text) > 20) invalid(*keyword, i, "longer than 20 characters");
      else headings.push_back(param.text);
    }
    field_.column_headings = std::move(headings);
  }

  void text() {
    const auto& keyword = kw(FieldSlot::TEXT);
    if (!keyword || !check_param_count(*keyword, 1, 1, messages_)) return;
    // A refused text leaves the field's earlier one in place.
    if (auto text = quoted_text_param(*keyword, 50, messages_)) field_.text = std::move(*text);
  }

  void alias() {
    const auto& keyword = kw(FieldSlot::ALIAS);
    if (!keyword || !check_param_count(*keyword, 1, 1, messages_)) return;
    const KeywordParam& param = keyword->params.front();
    // A quoted alias is refused even when its characters would do.
    if (param.is_word() && is_alias(param.text)) field_.alias = param.text;
    else invalid(*keyword, 0, "1 to 30 letters, digits or underscores");
  }

  void ccsid() {
    const auto& keyword = kw(FieldSlot::CCSID);
    if (!keyword) return;
    if (!allows_ccsid(field_.type)) return report_keyword_type(name_, field_.type, messages_, *keyword);
    if (!check_param_count(*keyword, 1, 1, messages_)) return;
    auto value = number_param(*keyword, 0, messages_);
    if (!value) return;
    // The range is tested before the cast to 16 bits, where 65537 would turn into 1.
    if (*value >= 1 && *value <= 65535) field_.ccsid = static_cast<std::uint16_t>(*value);
    else invalid(*keyword, 0, "must be 1 to 65535");
  }

  void var_length() {
    const auto& keyword = kw(FieldSlot::VARLEN);
    if (!keyword) return;
    if (!allows_ccsid(field_.type)) return report_keyword_type(name_, field_.type, messages_, *keyword);
    if (!check_param_count(*keyword, 0, 1, messages_)) return;
    // Stays without an allocated length when VARLEN has no parameter or its number is refused; the
    // field is of variable length all the same.
    Variable variable;
    if (!keyword->params.empty()) variable.allocated = number_param(*keyword, 0, messages_);
    // VARLEN(40) on a field of length 30 is reported, yet the keyword is still stored.
    if (variable.allocated && *variable.allocated > field_.length)
      push_message(messages_, MessageId::DDS1017, keyword->record, name_, *variable.allocated, field_.length);
    field_.var_length = variable;
  }

  void allow_null() {
    const auto& keyword = kw(FieldSlot::ALWNULL);
    if (!keyword) return;
    // The result is ignored on purpose of the flow: stray parameters are reported, but the field
    // still allows null, which `default_value` reads later.
    check_param_count(*keyword, 0, 0, messages_);
    field_.allows_null = true;
  }

  // The length, float and decimal checks; each reports on its own.
  bool limits() {
    // Collects the outcome instead of returning at the first failure, so a single pass reports
    // each broken limit.
    bool ok = true;
    if (!check_type_length(name_text(name_), field_.type, field_.length, line_.record, messages_)) ok = false;
    if (field_.type == DataType::F &&
        !check_float_digits(name_text(name_), field_.length, field_.double_precision, line_.record, messages_))
      ok = false;
    // Length 5 with 5 decimals passes, with 6 it fails.
    if (is_numeric(field_.type) && field_.decimals > field_.length) {
      push_message(messages_, MessageId::DDS1006, line_.record, name_, "exceed the length");
      ok = false;
    }
    return ok;
  }

  // The value DFT gives, or the reason it is refused.
  std::variant<DefaultValue, std::string_view> default_for(const KeywordParam& param) const {
    DataType type = field_.type;
    switch (param.kind) {
    case ParamKind::Word: {
      // Tested before the type, so *NULL is accepted for fields of each type; `default_value`
      // checks whether null is allowed.
      if (param.text == "*NULL") return DefaultNull{};
      if (!is_numeric(type)) return "is numeric but the field is not";
      if (!is_decimal_literal(param.text)) return "does not fit the field";
      Digits digits = digits_of(param.text);
      // Length 5 with 2 decimals leaves 3 whole digits: 123.45 fits, 1234 has one whole digit too
      // many and 1.234 one decimal too many. Shorter values are fine.
      std::size_t whole = field_.length > field_.decimals ? field_.length - field_.decimals : 0;
      if (digits.whole > whole || digits.fraction > field_.decimals) return "does not fit the field";
      return DefaultNumber{param.text};
    }
    case ParamKind::Quoted: {
      std::size_t n = char_count(param.text);
      // Character fields take any text up to their length, whereas date, time and timestamp fields
      // need exactly the format's length. Only the count is compared there, not whether the text
      // is a real date or time.
      if (is_character(type)) {
        if (n > field_.length) return "is longer than the field";
      } else if (is_numeric(type)) {
        return "is a quoted string but the field is numeric";
      } else if (type == DataType::L || type == DataType::T || type == DataType::Z) {
        if (n != field_.length) return "does not match the format length";
      }
      return DefaultQuoted{param.text};
    }
    case ParamKind::Hex: {
      if (!is_character(type)) return "is hexadecimal but the field is not character";
      // A G field has two bytes per character, so length 5 takes up to 10 bytes, against 5 for the
      // other character types. The `2ull` makes the product 64 bits wide before it is compared.
      std::uint64_t limit = type == DataType::G ? 2ull * field_.length : field_.length;
      if (param.bytes.size() > limit) return "is longer than the field";
      return DefaultHex{param.bytes};
    }
    // Leaves the switch for the refusal below, since a list is no single value.
    case ParamKind::List: break;
    }
    return "is not a literal";
  }

  void default_value() {
    const auto& keyword = kw(FieldSlot::DFT);
    if (!keyword || !check_param_count(*keyword, 1, 1, messages_)) return;
    auto value = default_for(keyword->params.front());
    // The string alternative is the refusal; DefaultValue is itself a variant, which is why it is
    // taken out as a whole below.
    if (const auto* reason = std::get_if<std::string_view>(&value)) {
      push_message(messages_, MessageId::DDS1015, keyword->record, name_, *reason);
      return;
    }
    DefaultValue& found = std::get<DefaultValue>(value);
    // *NULL on a field without null is reported but stored nonetheless. The flag may come from
    // ALWNULL on this line or have arrived with the definition.
    if (std::holds_alternative<DefaultNull>(found) && !field_.allows_null)
      push_message(messages_, MessageId::DDS1019, keyword->record, name_);
    field_.default_value = std::move(found);
  }

  void edit() {
    const auto& code = kw(FieldSlot::EDTCDE);
    const auto& word = kw(FieldSlot::EDTWRD);
    if (!code && !word) return;
    // Either keyword replaces both inherited forms of editing. They are cleared before the checks,
    // so a refused EDTCDE or EDTWRD leaves the field with no editing rather than with the old one.
    field_.edit_code.reset();
    field_.edit_word.reset();
    if (code && word) {
      push_message(messages_, MessageId::DDS0210, word->record, "EDTWRD", "EDTCDE");
      return;
    }
    // Exactly one of the two is present from here on.
    const DdsKeyword& keyword = code ? *code : *word;
    if (!is_numeric(field_.type)) return report_keyword_type(name_, field_.type, messages_, keyword);
    if (word) {
      if (!check_param_count(keyword, 1, 1, messages_)) return;
      if (auto text = quoted_text_param(keyword, 120, messages_)) field_.edit_word = std::move(*text);
      return;
    }
    if (!check_param_count(keyword, 1, 2, messages_)) return;
    const KeywordParam& first = keyword.params[0];
    // The length test stands first because the lookup reads only the first character: a word like
    // "1X" would otherwise pass as "1".
    if (!first.is_word() || first.text.size() != 1 || kEditCodes.find(first.text[0]) == std::string_view::npos)
      return invalid(keyword, 0, "not an edit code");
    EditCode edit{first.text[0], std::nullopt};
    if (keyword.params.size() == 2) {
      // Unquoted, $ and * pass but A and 5 do not; quoted, any single character does. A symbol of
      // several UTF-8 bytes also passes unquoted, as its first byte is no ASCII letter or digit.
      const KeywordParam& second = keyword.params[1];
      // A currency symbol quoted or written as it is (EDTCDE(J $)), * for asterisk fill, or a sign.
      bool currency = (second.is_quoted() && char_count(second.text) == 1) ||
                      (second.is_word() && char_count(second.text) == 1 && !is_ascii_letter(second.text[0]) &&
                       !is_ascii_digit(second.text[0]));
      bool sign = second.is_word() && (second.text == "-" || second.text == "*CR");
      if (!currency && !sign) return invalid(keyword, 1, "use *CR, - or a currency symbol");
      edit.option = second.text;
    }
    // Stored only once both parameters have passed, so a bad option drops the code too.
    field_.edit_code = std::move(edit);
  }

  // CHECK's codes go with at most one value test of VALUES, RANGE and COMP (COMP also as CMP).
  void validity() {
    auto present = collect_present_keywords(kw_, {FieldSlot::CHECK, FieldSlot::VALUES, FieldSlot::RANGE, FieldSlot::COMP});
    if (present.empty()) return;
    // Any of the four keywords replaces the whole inherited set: a line with only CHECK loses an
    // inherited RANGE. This happens before the checks, so a refused keyword does not bring the old
    // tests back.
    field_.validity.clear();
    auto tests = collect_present_keywords(kw_, {FieldSlot::VALUES, FieldSlot::RANGE, FieldSlot::COMP});
    // With several value tests none is kept, and CHECK is skipped as well; the message names the
    // first two found.
    if (tests.size() > 1) {
      push_message(messages_, MessageId::DDS0210, tests[1]->record, tests[1]->name, tests[0]->name);
      return;
    }
    // Stored ahead of the value test, so the codes come first in `validity` when both are present.
    if (const auto& check = kw(FieldSlot::CHECK)) check_codes(*check);
    if (!tests.empty()) value_test(*tests.front());
  }

  void check_codes(const DdsKeyword& keyword) {
    if (!check_param_count(keyword, 1, 10, messages_)) return;
    CheckCodes check;
    for (std::size_t i = 0; i < keyword.params.size(); ++i) {
      // Any word is taken as a code here; only its form is tested, not whether the code exists or
      // suits the type.
      if (keyword.params[i].is_word()) check.codes.push_back(keyword.params[i].text);
      else invalid(keyword, i, "must be a check code");
    }
    field_.validity.emplace_back(std::move(check));
  }

  void value_test(const DdsKeyword& keyword) {
    bool numeric = is_numeric(field_.type);
    // Looks at the slots rather than the keyword's name, which works because `validity` let just
    // one of the three through. The last branch is therefore COMP, under either of its names.
    if (kw(FieldSlot::VALUES)) {
      if (!check_param_count(keyword, 1, 100, messages_)) return;
      if (auto values = parse_condition_values(keyword, numeric, messages_))
        field_.validity.emplace_back(ValuesList{std::move(*values)});
    } else if (kw(FieldSlot::RANGE)) {
      // The exact count of 2 is what the indexes 0 and 1 below rely on.
      if (!check_param_count(keyword, 2, 2, messages_)) return;
      if (auto values = parse_condition_values(keyword, numeric, messages_))
        field_.validity.emplace_back(ValueRange{std::move((*values)[0]), std::move((*values)[1])});
    } else {
      if (!check_param_count(keyword, 2, 2, messages_)) return;
      const KeywordParam& op_param = keyword.params[0];
      // In COMP(GT 5) the operator is parameter 0 and the value parameter 1, hence the index 1
      // further down. A quoted operator is refused.
      auto op = op_param.is_word() ? parse_relational_operator(op_param.text) : std::nullopt;
      if (!op) return invalid(keyword, 0, "not a relational operator");
      if (auto value = parse_condition_value(keyword, 1, numeric, messages_))
        field_.validity.emplace_back(Comparison{*op, std::move(*value)});
    }
  }

  // References to the arguments of `compile_field`: the compiler must not outlive that call, and
  // changes to `field_` are changes to the caller's copy.
  const SourceLine& line_;
  FieldDef& field_;
  const DdsName& name_;
  const FieldKeywordSet& kw_;
  Messages& messages_;
  FieldFile file_;
};

} // namespace

char separator_param(const std::optional<DdsKeyword>& keyword, std::optional<char> fixed, char fallback,
                     std::string_view format_name, Messages& messages) {
  // Without the keyword the format's own separator wins over the fallback.
  if (!keyword) return fixed.value_or(fallback);
  // A format with a fixed separator keeps it: DATSEP or TIMSEP is reported and its value is not
  // even looked at.
  if (fixed) {
    push_message(messages, MessageId::DDS1020, keyword->record, keyword->name, format_name);
    return *fixed;
  }
  if (!check_param_count(*keyword, 1, 1, messages)) return fallback;
  const KeywordParam& param = keyword->params.front();
  if (param.is_word() && param.text == "*JOB") {
    report_param_invalid(*keyword, 0, "*JOB is not valid for a database file", messages);
    return fallback;
  }
  // A quoted "-" is returned as given. An unquoted one, two characters or a character outside
  // `kSeparators` is reported and yields the fallback, so the caller gets a separator in each
  // case.
  if (param.is_quoted() && param.text.size() == 1 && kSeparators.find(param.text[0]) != std::string_view::npos)
    return param.text[0];
  report_param_invalid(*keyword, 0, "must be a quoted separator", messages);
  return fallback;
}

std::optional<FieldDef> compile_field(const SourceLine& line, FieldDef field, const DdsName& name,
                                      const FieldKeywordSet& keywords, Messages& messages, FieldFile file) {
  // The compiler works on the by-value parameter, so the caller's own definition is untouched when
  // this fails; the messages written up to then remain.
  if (!FieldCompiler(line, field, name, keywords, messages, file).run()) return std::nullopt;
  return field;
}

} // namespace dds
