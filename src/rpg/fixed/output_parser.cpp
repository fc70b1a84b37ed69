// Fixed-form output: the record line of one O group, its AND/OR lines and its field lines, with a
// constant or edit word that may run on over the lines after its field line.
#include <algorithm>
#include <deque>

#include "msgcat/text_chars.hpp"
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/indicators.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/lex/lexer.hpp"
#include "rpg/parse/operands.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

std::string trimmed(std::span<const Field> fields, const LogicalLine& line, std::string_view name) {
  return std::string(msgcat::trim(field_text(fields, line.text, name)));
}

// False for an empty value, so the callers test for a blank entry first and let it pass without a
// message.
bool one_of(std::string_view value, std::string_view letters) {
  return value.size() == 1 && letters.find(value.front()) != std::string_view::npos;
}

} // namespace

void parse_output_spec(ParseState& state, SpecLines lines) {
  static const Form& record_form = spec_form("O");
  static const Form& field_form = spec_form("OF");
  const LogicalLine& first = *lines.front();
  OutputRecord record;
  record.name = field_value(record_form.fields, first.text, "name");
  // A nameless record line continues the file of the record before it; the first record stays
  // unnamed.
  if (record.name.empty() && !state.program.outputs.empty()) record.name = state.program.outputs.back().name;
  record.type = field_value(record_form.fields, first.text, "type");
  // An unknown type is reported and then treated as D, while a blank one is left blank.
  if (!record.type.empty() && !one_of(record.type, "DEHT")) {
    state.report("RNF6005", first.number, 17, 20);
    record.type = "D";
  }
  record.add = support::ascii_upper(msgcat::trim(column_range(first.text, 18, 20)));
  record.except = field_value(record_form.fields, first.text, "except");
  record.spaceb = trimmed(record_form.fields, first, "spaceb");
  record.spacea = trimmed(record_form.fields, first, "spacea");
  record.skipb = trimmed(record_form.fields, first, "skipb");
  record.skipa = trimmed(record_form.fields, first, "skipa");
  output_indicators(state.messages, first.text, first.number, record.conditions, "");

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const LogicalLine& line = *lines[i];
    std::string relation = support::ascii_upper(msgcat::trim(column_range(line.text, 16, 18)));
    if (relation == "OR" || relation == "AND") {
      // Only the indicators of a relation line are read. The relation decides whether they extend
      // the last group or start a new one.
      output_indicators(state.messages, line.text, line.number, record.conditions, relation);
      continue;
    }
    OutputField field;
    output_indicators(state.messages, line.text, line.number, field.conditions, "");
    check_right_aligned(state.messages, field_form.fields, line.text, line.number, "end");
    field.format = field_value(field_form.fields, line.text, "format");
    // A bad format is reported and cleared, but the field itself is kept.
    if (!field.format.empty() && !one_of(field.format, "BFILPRU")) {
      state.report("RNF6028", line.number, 52, 20);
      field.format.clear();
    }

    std::string entry = field_text(field_form.fields, line.text, "constant");
    std::vector<SourceSegment> pieces{SourceSegment{msgcat::trim_end(entry), line.number, 53}};
    // A deque leaves its elements in place when it grows at the end. A vector could move the
    // strings, and the views already stored in pieces would dangle.
    std::deque<std::string> continued; // the texts the later pieces view
    std::size_t apostrophes = std::count(pieces.back().text.begin(), pieces.back().text.end(), '\'');
    // An odd count of apostrophes means the literal is still open. The entry 'It''s has three, so
    // the next line is taken; if that one holds a single closing apostrophe the count is 4 and the
    // loop ends.
    while (apostrophes % 2 == 1 && i + 1 < lines.size()) {
      const LogicalLine& next = *lines[i + 1];
      // A line with anything in columns 7-52 is a field line of its own and ends the constant,
      // even with the literal still open.
      if (!blank_columns(next.text, 7, 52)) break;
      const std::string& text = continued.emplace_back(field_text(field_form.fields, next.text, "constant"));
      pieces.push_back(SourceSegment{msgcat::trim_end(text), next.number, 53});
      apostrophes += std::count(pieces.back().text.begin(), pieces.back().text.end(), '\'');
      // Marks the line as used, so the outer loop does not read it again as a field.
      ++i;
    }
    if (!msgcat::trim(entry).empty()) {
      const Lexed tokens = lex(pieces, state.messages);
      field.constant = parse_whole_expression(tokens.tokens(), line.number, 80, state.messages);
      // When the text does not parse, the trimmed entry of the field line is kept as a character
      // literal; text from continuation lines is not part of it.
      if (!field.constant)
        field.constant = Expr::literal(LiteralKind::Character, std::string(msgcat::trim(entry)), line.number, 53);
      // Hex digits come in pairs, so a literal with three digits or none is reported and the whole
      // field is dropped, its continuation lines already consumed.
      if (field.constant->kind == ExprKind::Literal && field.constant->op == std::uint8_t(LiteralKind::Hex) &&
          (field.constant->text.empty() || field.constant->text.size() % 2 == 1)) {
        state.report("RNF6030", line.number, 53, 30);
        continue;
      }
    }
    field.field = field_value(field_form.fields, line.text, "field");
    field.editcode = field_value(field_form.fields, line.text, "editcode");
    std::string blank_after = trimmed(field_form.fields, line, "blank");
    // Any entry other than B in either case counts as not set, without a message.
    field.blank = blank_after == "B" || blank_after == "b";
    field.end = trimmed(field_form.fields, line, "end");
    field.line = line.number;
    field.column = 21;
    record.fields.push_back(std::move(field));
  }
  record.line = first.number;
  record.column = 7;
  // Stored last, so that the next record line without a name can take this one's.
  state.program.outputs.push_back(std::move(record));
}

} // namespace rpg
