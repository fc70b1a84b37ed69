// Fixed-form file specifications: one F group into a file description whose column entries are
// kept as text.
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/keyword_area.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/specs/columns.hpp"

namespace rpg {

// Column entries come from the group's first line alone; the lines after it contribute only to the
// keyword area.
void parse_file_spec(ParseState& state, SpecLines lines) {
  static const Form& form = spec_form("F");
  const LogicalLine& first = *lines.front();
  check_right_aligned(state.messages, form.fields, first.text, first.number, "reclen");
  check_right_aligned(state.messages, form.fields, first.text, first.number, "keylen");
  // A filled column 43 is reported, but the line is still read in full.
  if (columns(first.text, 43, 43) != " ") state.report("RNF2016", first.number, 43, 20);
  auto entry = [&](std::string_view name) { return field_value(form.fields, first.text, name); };
  // The members are filled by position, so this order must match their declaration in FileColumns;
  // a swap between two text members would compile unnoticed.
  FileColumns entries{entry("type"),   entry("designation"), entry("eof"),    entry("addition"),
                      entry("sequence"), entry("format"),    entry("reclen"), entry("limits"),
                      entry("keylen"), entry("rectype"),     entry("org"),    entry("device")};
  FileSpec file;
  file.keywords = collect_keywords(state, lines, 44);
  file.name = entry("name");
  file.columns = std::move(entries);
  file.line = first.number;
  file.column = 7;
  // A file described while a procedure is open belongs to that procedure, not to the program.
  if (state.open_procedure) state.open_procedure->files.push_back(std::move(file));
  else state.program.files.push_back(std::move(file));
}

} // namespace rpg
