#include "dds/model/record_format.hpp"

#include <algorithm>

namespace dds {

namespace {

// Whether a field's source names the based-on field name: the field RENAME names (or the field of
// the same name), or one of CONCAT's fields.
bool source_names(const FieldSource& source, const DdsName& name) {
  if (const auto* from = std::get_if<FromField>(&source)) return from->field == name;
  if (const auto* concat = std::get_if<ConcatSource>(&source))
    return std::find(concat->fields.begin(), concat->fields.end(), name) != concat->fields.end();
  return false;
}

} // namespace

std::optional<std::size_t> field_named_by(const RecordFormat& format, const DdsName& name) {
  const auto& fields = format.fields;
  auto own = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return f.name == name; });
  if (own != fields.end()) return static_cast<std::size_t>(own - fields.begin());
  if (format.based_on != BasedOn::Pfile) return std::nullopt;
  const auto& sources = format.sources;
  for (std::size_t i = 0; i < sources.size() && i < fields.size(); ++i)
    if (source_names(sources[i], name)) return i;
  return std::nullopt;
}

std::uint64_t key_length(const RecordFormat& format) {
  std::uint64_t sum = 0;
  for (const KeyField& key : format.keys) {
    if (key.field >= format.fields.size()) continue; // the compilers never make such a key
    const FieldDef& f = format.fields[key.field];
    sum += storage_bytes(f.type, f.length, f.double_precision);
  }
  return sum;
}

void check_key_limits(const RecordFormat& format, Messages& messages) {
  if (format.keys.empty()) return;
  std::size_t at = format.keys.back().record;
  if (format.keys.size() > kMaxKeyFields) push_message(messages, MessageId::DDS1026, at, kMaxKeyFields);
  if (std::uint64_t length = key_length(format); length > kMaxKeyLength)
    push_message(messages, MessageId::DDS1025, at, length, kMaxKeyLength);
}

} // namespace dds
