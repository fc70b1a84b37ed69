// Merges arbitrary old members against arbitrary new texts and checks what every merge promises:
// one record per new text with that text, the seq and date texts of a line taken over unchanged
// from an old line, and every assigned number strictly between its neighbours unless the merge
// asks the host to renumber.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "code-host/serve/deploy/member_merge.hpp"

namespace {

// Input: a byte n of old lines, then for every line a seq byte (0xFF: a text that does not
// parse) and a text byte; the rest are the new texts, one byte each. Texts come from a small
// alphabet so that lines repeat.
struct Input {
  std::vector<codehost::MemberLine> old_lines;
  std::vector<std::string> new_texts;
};

Input read_input(const std::uint8_t* data, std::size_t size) {
  Input in;
  std::size_t at = 0;
  const std::size_t count = size > 0 ? data[at++] : 0;
  for (std::size_t i = 0; i < count && at + 1 < size; ++i, at += 2) {
    const std::uint8_t seq = data[at], text = data[at + 1];
    in.old_lines.push_back({seq == 0xFF ? std::string("x.y") : codehost::format_sequence_number(seq * 50u),
                            "24" + std::to_string(1000 + i % 9000).substr(0, 4), std::string(1, static_cast<char>('a' + text % 6))});
  }
  for (; at < size; ++at) in.new_texts.emplace_back(1, static_cast<char>('a' + data[at] % 6));
  return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input in = read_input(data, size);
  const auto merged = codehost::merge_member_lines(in.old_lines, in.new_texts);
  if (merged.lines.size() != in.new_texts.size()) __builtin_trap();
  std::set<std::pair<std::string, std::string>> old_forms;
  for (const auto& l : in.old_lines) old_forms.emplace(l.seq, l.date);
  std::vector<std::int64_t> values(merged.lines.size(), -1);
  std::vector<bool> assigned(merged.lines.size(), false);
  for (std::size_t j = 0; j < merged.lines.size(); ++j) {
    const auto& line = merged.lines[j];
    if (line.text != in.new_texts[j]) __builtin_trap();
    if (line.date == "000000") {
      assigned[j] = true;
      auto value = codehost::parse_sequence_number(line.seq);
      if (!value) __builtin_trap();
      if (merged.renumber && *value != 0) __builtin_trap();
      values[j] = *value;
    } else {
      // Taken over from an old line: both texts as they were.
      if (!old_forms.contains({line.seq, line.date})) __builtin_trap();
      values[j] = codehost::parse_sequence_number(line.seq).value_or(0);
    }
  }
  if (merged.renumber) return 0;
  for (std::size_t j = 0; j < values.size(); ++j) {
    if (!assigned[j]) continue;
    const std::int64_t prev = j == 0 ? 0 : values[j - 1];
    if (values[j] <= prev) __builtin_trap();
    if (j + 1 < values.size() && values[j] >= values[j + 1]) __builtin_trap();
    if (values[j] >= 1'000'000) __builtin_trap();
  }
  return 0;
}
