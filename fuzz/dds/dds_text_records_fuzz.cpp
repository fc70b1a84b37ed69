// Arbitrary UTF-8 text through text-to-records and the source reader: nothing may crash or hang,
// one record per text line, and every message names a record of the list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dds/source/read_source_lines.hpp"
#include "dds/source/text_records.hpp"
#include "msgcat/text_lines.hpp"
#include "support/utf8.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!support::is_valid_utf8(text)) return -1; // not added to the corpus
  dds::Messages messages;
  auto records = dds::text_to_records(text, messages);
  check(records.size() == msgcat::split_lines(text).size());
  for (std::size_t i = 0; i < records.size(); ++i) check(records[i].sequence == dds::sequence_for_line(i) && records[i].date == 0);
  // At most one message per column, and one for the text past column 80.
  check(messages.size() <= records.size() * (dds::kRecordLength + 1));
  for (const auto& m : messages) check(m.record && *m.record < records.size() && m.severity == 1);
  auto lines = dds::read_source_lines(records, messages);
  for (const auto& m : messages) check(m.record && *m.record < records.size());
  for (const auto& line : lines) check(line.record < records.size());
  return 0;
}
