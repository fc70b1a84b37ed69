/*
 * Stores a finished definition in the open procedure or in the program, allowing one procedure
 * interface in each. A second interface is reported and dropped.
 */
#include <algorithm>

#include "rpg/parse/parse_state.hpp"

namespace rpg {

void push_definition(ParseState& state, Definition&& definition) {
  if (definition.kind == DefKind::Interface) {
    bool taken = state.open_procedure
                     ? state.open_procedure->interface.has_value()
                     : std::any_of(state.program.definitions.begin(), state.program.definitions.end(),
                                   [](const Definition& d) { return d.kind == DefKind::Interface; });
    if (taken) {
      state.report("RNF3768", definition.line, definition.column, 30);
      return;
    }
    // A procedure has a field for its interface; the program's own goes among its definitions by
    // the push below.
    if (state.open_procedure) {
      state.open_procedure->interface = std::move(definition);
      return;
    }
  }
  (state.open_procedure ? state.open_procedure->definitions : state.program.definitions).push_back(std::move(definition));
}

} // namespace rpg
