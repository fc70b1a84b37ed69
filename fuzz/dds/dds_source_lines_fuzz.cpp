// Arbitrary bytes cut into 80-byte source records (the last one padded with blanks) through the
// source reader and the keyword lexer: nothing may crash or hang, and every message, line and
// keyword must name a record of the list.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dds/source/read_source_lines.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<dds::SourceRecord> records;
  for (std::size_t at = 0; at < size; at += dds::kRecordLength) {
    dds::SourceRecord r;
    std::size_t n = std::min(dds::kRecordLength, size - at);
    std::copy(data + at, data + at + n, r.data.begin());
    r.sequence = static_cast<std::uint32_t>(records.size());
    records.push_back(r);
  }
  dds::Messages messages;
  auto lines = dds::read_source_lines(records, messages);
  for (const auto& m : messages) {
    check(m.record && *m.record < records.size());
    check(m.id.size() == 7 && m.id.starts_with("DDS"));
  }
  std::size_t previous = 0;
  for (const auto& line : lines) {
    check(line.record < records.size());
    check(line.record >= previous);
    previous = line.record;
    for (const auto& k : line.keywords) {
      check(k.record >= line.record && k.record < records.size());
      check(!k.name.empty());
    }
  }
  return 0;
}
