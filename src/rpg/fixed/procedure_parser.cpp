// Fixed-form procedure specifications: P B opens a subprocedure, P E closes the open one.
#include "msgcat/text_chars.hpp"
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/keyword_area.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/specs/columns.hpp"

namespace rpg {

// Turns one group of lines into a change of state.open_procedure, which holds the current
// procedure between calls. The name is collected first because it tells which line is the main
// one, and the begin entry and keywords are read from there.
void parse_procedure_spec(ParseState& state, SpecLines lines) {
  static const Form& form = spec_form("P");
  std::vector<std::string_view> texts;
  texts.reserve(lines.size());
  for (const LogicalLine* line : lines) texts.push_back(line->text);
  LongName name = collect_long_name(texts);
  const LogicalLine& main = *lines[name.main_line];
  std::string entry = field_value(form.fields, main.text, "begin");
  std::vector<Keyword> keywords = collect_keywords(state, lines.subspan(name.main_line), 44);
  if (entry == "B") {
    // Procedures do not nest: one still open is reported at its own beginning and stored in the
    // program before the new one replaces it.
    if (state.open_procedure) {
      state.report("RNF1502", state.open_procedure->begin_line, state.open_procedure->begin_column, 20);
      state.program.procedures.push_back(std::move(*state.open_procedure));
      state.open_procedure.reset();
    }
    state.procedure_seen = true;
    Procedure procedure;
    procedure.name = std::move(name.name);
    procedure.keywords = std::move(keywords);
    procedure.begin_line = main.number;
    procedure.begin_column = 7;
    if (name.column) { // written from a line of its own before the specification
      procedure.name_line = lines.front()->number;
      procedure.name_column = name.column;
    }
    state.open_procedure = std::move(procedure);
  } else if (entry == "E") {
    end_procedure(state, main.number, 24);
  } else {
    // The open procedure, if there is one, stays open.
    state.report("RNF0203", main.number, 24, 30, {entry});
  }
}

} // namespace rpg
