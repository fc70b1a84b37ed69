/*
 * Turns the S, O and AND lines of a record format into entries of its select_omits list.
 * compile_condition does the shared work: it finds the line's field in the format, reads the
 * keywords and gives one condition, or none after reporting. compile_select_omit_line appends a
 * new specification built from that, while compile_and_line extends the last one in the list.
 * Lines must therefore arrive in source order, with the format's fields already filled in.
 */
#include "dds/compile/select_omit.hpp"

#include <algorithm>

#include "dds/compile/key_spec.hpp"
#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/lex/relational_operator.hpp"
#include "dds/names/parse_name.hpp"

namespace dds {

// The name is checked first, and a missing, invalid or unknown one ends the line with its own
// message. The keywords have to wait for the field, because its type decides how their values are
// read.
std::optional<SelectOmitCondition> compile_condition(const SourceLine& line, const RecordFormat& format,
                                                     Messages& messages) {
  if (!line.name) {
    push_message(messages, MessageId::DDS0115, line.record, "select/omit");
    return std::nullopt;
  }
  auto name = parse_unquoted_name(*line.name);
  if (!name) {
    push_message(messages, MessageId::DDS0108, line.record, *line.name, name.error());
    return std::nullopt;
  }
  auto index = field_named_by(format, *name);
  if (!index) {
    push_message(messages, MessageId::DDS4009, line.record, *name);
    return std::nullopt;
  }
  // The condition tests the format's field, also when the line names it by its based-on name.
  const FieldDef* field = &format.fields[*index];
  // A field without description is compared as its values are written: numbers or quoted text.
  auto numeric_for = [&](const DdsKeyword& k, std::size_t index) {
    // COMP asks about its own value parameter, index 1. VALUES and RANGE ask about parameter 0
    // once for the whole list, so for a field without description RANGE(1 9) is read as numbers
    // and VALUES('A' 'B') as text.
    if (field->described) return is_numeric(field->type);
    return index < k.params.size() && k.params[index].is_word();
  };
  std::optional<SelectOmitCondition> condition;
  // The keyword that supplied condition, kept so that a second test can be reported with both
  // names.
  const DdsKeyword* taken = nullptr;
  for (const DdsKeyword& k : line.keywords) {
    std::optional<std::variant<Comparison, ValueRange, ValuesList>> test;
    if (k.name == "COMP" || k.name == "CMP") {
      if (!check_param_count(k, 2, 2, messages)) continue;
      // A quoted operator is refused without being parsed, since the operator must be an unquoted
      // word.
      auto op = k.params[0].is_word() ? parse_relational_operator(k.params[0].text) : std::nullopt;
      if (!op) {
        report_param_invalid(k, 0, "not a relational operator", messages);
        continue;
      }
      auto value = parse_condition_value(k, 1, numeric_for(k, 1), messages);
      if (!value) continue;
      test = Comparison{*op, std::move(*value)};
    } else if (k.name == "VALUES") {
      if (!check_param_count(k, 1, 100, messages)) continue;
      auto values = parse_condition_values(k, numeric_for(k, 0), messages);
      if (!values) continue;
      test = ValuesList{std::move(*values)};
    } else if (k.name == "RANGE") {
      if (!check_param_count(k, 2, 2, messages)) continue;
      auto values = parse_condition_values(k, numeric_for(k, 0), messages);
      if (!values) continue;
      // Indexing two elements rests on the exact count of two parameters checked above.
      test = ValueRange{std::move((*values)[0]), std::move((*values)[1])};
    } else {
      refuse_keyword(k, "select/omit", true, messages);
      continue;
    }
    // The first well-formed test wins: after COMP(EQ 1) VALUES(2 3) the COMP condition stays and
    // VALUES is reported against it. A test that failed above never gets here, so it does not
    // block a good one after it.
    if (taken) {
      push_message(messages, MessageId::DDS0210, k.record, k.name, taken->name);
      continue;
    }
    taken = &k;
    condition = SelectOmitCondition{field->name, line.record, std::move(*test)};
  }
  // This can follow a more precise message: a lone COMP with a bad operator is reported for the
  // operator and again here.
  if (!condition) push_message(messages, MessageId::DDS4010, line.record);
  return condition;
}

void compile_select_omit_line(const SourceLine& line, RecordFormat& format, Messages& messages) {
  bool select = line.name_type == NameType::Select;
  if (has_columns_29_to_38(line)) push_message(messages, MessageId::DDS0117, line.record, select ? "select" : "omit");
  check_database_positions(line, messages);
  SelectOmit spec{select, false, {}, line.record};
  auto all = std::find_if(line.keywords.begin(), line.keywords.end(), [](const DdsKeyword& k) { return k.name == "ALL"; });
  if (all != line.keywords.end()) {
    check_param_count(*all, 0, 0, messages);
    // ALL stands alone. A name or further keywords beside it are reported but not compiled.
    if (line.name || line.keywords.size() > 1) push_message(messages, MessageId::DDS4011, line.record);
    spec.all = true;
  } else {
    auto condition = compile_condition(line, format, messages);
    if (!condition) return;
    spec.conditions.push_back(std::move(*condition));
  }
  // A specification gets here either marked all with no conditions, or unmarked with exactly one.
  format.select_omits.push_back(std::move(spec));
}

void compile_and_line(const SourceLine& line, RecordFormat& format, Messages& messages) {
  // This test must come before back() below, which is undefined on an empty vector.
  if (format.select_omits.empty()) return push_message(messages, MessageId::DDS4012, line.record);
  if (has_columns_29_to_38(line)) push_message(messages, MessageId::DDS0117, line.record, "select/omit");
  check_database_positions(line, messages);
  SelectOmit& last = format.select_omits.back();
  if (last.all) return push_message(messages, MessageId::DDS4011, line.record);
  if (auto condition = compile_condition(line, format, messages)) last.conditions.push_back(std::move(*condition));
}

} // namespace dds
