#include "dds/model/record_format.hpp"

namespace dds {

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
