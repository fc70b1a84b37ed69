#include "dds/compile/key_spec.hpp"

#include <algorithm>
#include <string_view>

#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/spec_names.hpp"

namespace dds {

namespace {

struct SortKeyword {
  std::string_view name;
  KeySort sort;
};

constexpr SortKeyword kSorts[] = {
    {"SIGNED", KeySort::Signed}, {"UNSIGNED", KeySort::Unsigned}, {"ABSVAL", KeySort::Absval},
    {"ZONE", KeySort::Zone},     {"DIGIT", KeySort::Digit},
};

bool sort_allowed(KeySort sort, DataType type) {
  switch (sort) {
  case KeySort::Signed:
  case KeySort::Absval: return is_numeric(type);
  case KeySort::Zone:
  case KeySort::Digit: return type == DataType::A || type == DataType::H;
  case KeySort::Unsigned: return true;
  }
  return false;
}

} // namespace

bool has_columns_29_to_38(const SourceLine& line) {
  return line.reference || line.length || line.data_type || line.decimals || line.usage;
}

std::optional<KeyField> compile_key_spec(const SourceLine& line, const RecordFormat& format, bool has_altseq,
                                         bool logical, Messages& messages) {
  auto name = require_spec_name(line, "key", messages);
  if (!name) return std::nullopt;
  if (has_columns_29_to_38(line)) push_message(messages, MessageId::DDS0117, line.record, "key");
  check_database_positions(line, messages);
  auto index = field_named_by(format, *name);
  if (!index) {
    push_message(messages, MessageId::DDS1008, line.record, *name);
    return std::nullopt;
  }
  // The key is the format's field, also when the line names it by its based-on name.
  const FieldDef* field = &format.fields[*index];
  if (std::any_of(format.keys.begin(), format.keys.end(), [&](const KeyField& k) { return k.name == field->name; })) {
    push_message(messages, MessageId::DDS1009, line.record, *name);
    return std::nullopt;
  }
  KeyField key;
  key.field = *index;
  key.record = line.record;
  key.name = field->name;
  key.sort = field->described && is_numeric(field->type) ? KeySort::Signed : KeySort::Unsigned;
  const DdsKeyword* taken = nullptr;
  for (const DdsKeyword& k : line.keywords) {
    if (k.name == "DESCEND") {
      check_param_count(k, 0, 0, messages);
      key.descending = true;
      continue;
    }
    if (k.name == "NOALTSEQ") {
      check_param_count(k, 0, 0, messages);
      key.no_altseq = true;
      if (!has_altseq) push_message(messages, MessageId::DDS1029, k.record, *name);
      continue;
    }
    auto sort = std::find_if(std::begin(kSorts), std::end(kSorts), [&](const SortKeyword& s) { return s.name == k.name; });
    if (sort == std::end(kSorts)) {
      refuse_keyword(k, "key", logical, messages);
      continue;
    }
    check_param_count(k, 0, 0, messages);
    // A field without description takes any sort keyword: its type is not known.
    if (field->described && !sort_allowed(sort->sort, field->type)) {
      push_message(messages, MessageId::DDS1010, k.record, k.name, *name, data_type_letter(field->type));
    } else if (taken) {
      push_message(messages, MessageId::DDS0210, k.record, k.name, taken->name);
    } else {
      key.sort = sort->sort;
      taken = &k;
    }
  }
  return key;
}

} // namespace dds
