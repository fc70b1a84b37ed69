// Fixed-form input: the record line of one I group, its AND/OR lines with further record
// identification codes, and its field lines, program-described or externally described. Nothing
// is judged here: the entries are kept as text for the analysis.
#include <charconv>
#include <optional>

#include "msgcat/text_chars.hpp"
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

// Unlike field_value this keeps the case of the entry and only trims it.
std::string as_written(std::span<const Field> fields, const LogicalLine& line, std::string_view name) {
  return std::string(msgcat::trim(field_text(fields, line.text, name)));
}

// The first character of the entry, a blank when the form has no such field or the entry is empty.
char32_t first_char(std::span<const Field> fields, const LogicalLine& line, std::string_view name) {
  std::string text = field_text(fields, line.text, name);
  if (text.empty()) return U' ';
  std::size_t pos = 0;
  return support::next_utf8_char(text, pos);
}

// The position decides whether a code exists at all: when it is blank or not a plain number, the
// other entries of that code are ignored and no message is given.
std::optional<RecordIdCode> id_code(const Form& form, const LogicalLine& line, int n) {
  std::string suffix = std::to_string(n);
  std::string pos = as_written(form.fields, line, "pos" + suffix);
  std::string_view digits = pos;
  // std::from_chars does not accept a leading plus sign, so it is removed first: "+12" gives 12,
  // and "+" alone gives no code.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t position = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  // The whole entry must be digits that fit 32 bits. "1 2" stops at the blank and is refused, as
  // is a number that overflows.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  RecordIdCode code;
  code.position = position;
  std::string negated = as_written(form.fields, line, "not" + suffix);
  code.negated = negated == "N" || negated == "n";
  // A form without a part field for this code gets C. A lower-case letter is raised below, so "d"
  // and "D" give the same part.
  code.part = find_field(form.fields, "part" + suffix) ? first_char(form.fields, line, "part" + suffix) : U'C';
  if (code.part >= U'a' && code.part <= U'z') code.part -= U'a' - U'A';
  // Taken neither trimmed nor upper-cased, so a blank or a lower-case letter stays as it was
  // written.
  code.value = first_char(form.fields, line, "char" + suffix);
  return code;
}

std::vector<RecordIdCode> id_codes(const Form& form, const LogicalLine& line) {
  std::vector<RecordIdCode> codes;
  // Absent codes leave no gap: a line with only its first and third codes filled gives a list of
  // two.
  for (int n = 1; n <= 3; ++n)
    if (std::optional<RecordIdCode> code = id_code(form, line, n)) codes.push_back(*code);
  return codes;
}

} // namespace

// The first line settles whether the record is external, and that choice governs how every later
// field line is read. AND and OR lines are recognised before any field entry is looked at.
void parse_input_spec(ParseState& state, SpecLines lines) {
  static const Form& record_form = spec_form("I");
  static const Form& field_form = spec_form("IX");
  static const Form& external_form = spec_form("IR");
  static const Form& external_field_form = spec_form("IF");
  const LogicalLine& first = *lines.front();
  InputRecord record;
  record.name = field_value(record_form.fields, first.text, "name");
  // Columns 21-22 are left out of the test, so an entry there does not make the record
  // program-described.
  record.external = blank_columns(first.text, 17, 20) && blank_columns(first.text, 23, 46);
  // A record line without a name takes the name of the record before it, which may itself have
  // been inherited. The first record of a program has nothing to inherit and stays unnamed.
  if (record.name.empty() && !state.program.inputs.empty()) record.name = state.program.inputs.back().name;
  record.sequence = field_value(record_form.fields, first.text, "sequence");
  record.number = field_value(record_form.fields, first.text, "number");
  record.option = field_value(record_form.fields, first.text, "option");
  record.rid = field_value(record.external ? external_form.fields : record_form.fields, first.text, "rid");
  // The outer list holds alternatives and each inner list the codes that must hold together. The
  // first line's list is added even when empty, so a following AND line has one to extend.
  if (!record.external) record.codes.push_back(id_codes(record_form, first));

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const LogicalLine& line = *lines[i];
    std::string relation = support::ascii_upper(msgcat::trim(column_range(line.text, 16, 18)));
    if (relation == "AND") {
      std::vector<RecordIdCode> codes = id_codes(record_form, line);
      // First-line code A, an AND line with B and an OR line with C give the lists A, B and then C
      // alone. An AND line finding no list at all, as directly after an external record line, is
      // dropped.
      if (!record.codes.empty()) record.codes.back().insert(record.codes.back().end(), codes.begin(), codes.end());
      continue;
    }
    if (relation == "OR") {
      record.codes.push_back(id_codes(record_form, line));
      continue;
    }
    InputField field;
    if (record.external) {
      const std::vector<Field>& f = external_field_form.fields;
      field.name = field_value(f, line.text, "field");
      field.extname = field_value(f, line.text, "extname");
      // A field without an external name of its own goes by its program name in both places.
      if (field.extname.empty()) field.extname = field.name;
      field.level = field_value(f, line.text, "level");
      field.match = field_value(f, line.text, "match");
      field.plus = field_value(f, line.text, "plus");
      field.minus = field_value(f, line.text, "minus");
      field.zero = field_value(f, line.text, "zero");
      field.column = 21;
    } else {
      const std::vector<Field>& f = field_form.fields;
      field.name = field_value(f, line.text, "field");
      field.attr = field_value(f, line.text, "attr");
      field.sep = as_written(f, line, "sep");
      field.format = field_value(f, line.text, "format");
      // Positions and decimals stay text here; they are not converted or compared, so an entry
      // that is no number passes through unchanged.
      field.from = as_written(f, line, "from");
      field.to = as_written(f, line, "to");
      field.decimals = as_written(f, line, "decimals");
      field.level = field_value(f, line.text, "level");
      field.match = field_value(f, line.text, "match");
      field.relation = field_value(f, line.text, "relation");
      field.plus = field_value(f, line.text, "plus");
      field.minus = field_value(f, line.text, "minus");
      field.zero = field_value(f, line.text, "zero");
      field.column = 31;
    }
    field.line = line.number;
    record.fields.push_back(std::move(field));
  }
  record.line = first.number;
  record.column = 7;
  // Added last and even without fields, because the next nameless record looks here for its name.
  state.program.inputs.push_back(std::move(record));
}

} // namespace rpg
