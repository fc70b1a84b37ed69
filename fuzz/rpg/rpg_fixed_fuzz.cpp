// Feeds editor text to the fixed-form readers of the RPG front end. The first four bytes choose a
// column pair (each 1 to 300, so that cuts past any record's end are tried); the rest is the text,
// cut into lines at line feeds. Besides crashes and hangs it checks that every cut has exactly the
// number of characters its columns give, and that what the readers report lies inside the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/indicators.hpp"
#include "rpg/ops/opcodes.hpp"
#include "rpg/specs/columns.hpp"
#include "rpg/specs/spec_table.hpp"
#include "support/ascii.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint64_t a = 1 + (data[0] | data[1] << 8) % 300, b = 1 + (data[2] | data[3] << 8) % 300;
  std::uint64_t from = a, to = b;
  if (from > to + 1) std::swap(from, to);
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  std::vector<std::string_view> lines = split(text);

  for (std::string_view line : lines) {
    std::string cut = rpg::columns(line, from, to);
    require(rpg::column_count(cut) == (from > to ? 0 : to - from + 1));

    const rpg::Field field{"x", from, to >= from ? to : from, ""};
    std::vector<rpg::Field> fields{field};
    require(rpg::column_count(rpg::field_text(fields, line, "x")) == field.to - field.from + 1);
    require(rpg::field_text(fields, line, "y").empty());
    (void)rpg::field_value(fields, line, "x");

    std::vector<rpg::CompileMessage> messages;
    rpg::check_right_aligned(messages, fields, line, 7, "x");
    require(messages.size() <= 1);
    for (const rpg::CompileMessage& m : messages)
      require(m.id == "RNF0263" && m.line == 7 && m.column >= field.from && m.column <= field.to);

    // Every form of the table, every field.
    for (const rpg::Form& form : rpg::spec_table())
      for (const rpg::Field& f : form.fields) {
        require(rpg::column_count(rpg::field_text(form.fields, line, f.name)) == f.to - f.from + 1);
        rpg::check_right_aligned(messages, form.fields, line, 1, f.name);
      }

    std::optional<rpg::IndicatorCond> entry = rpg::indicator_entry(rpg::columns(line, from, from + 2));
    if (entry) require(!entry->indicator.empty());
    rpg::IndicatorGroups groups;
    std::vector<rpg::CompileMessage> output;
    rpg::output_indicators(output, line, 2, groups, "AND");
    require(output.size() <= 3 && groups.size() <= 1);
    for (const rpg::CompileMessage& m : output) require(m.column == 21 || m.column == 24 || m.column == 27);

    std::string word = support::ascii_upper(line);
    rpg::SplitOpcode split_word = rpg::split_opcode(word);
    require(std::string(split_word.base) + std::string(split_word.suffix) == word);
  }

  rpg::LongName name = rpg::collect_long_name(lines);
  require(lines.empty() ? name.main_line == 0 : name.main_line < lines.size());
  return 0;
}
