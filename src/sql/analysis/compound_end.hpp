// Where a statement that holds a compound body ends, read from the tokens alone, so that the
// analysis can go on after an error inside the body at the statement that follows the whole one,
// however far the parse got and whether or not the parser reads that kind of statement.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "sql/lex/token.hpp"

namespace sql {

struct CompoundEnd {
  // The body's outermost BEGIN: what lies before it is the statement's header.
  std::size_t begin = 0;
  // The END that closes the body's outermost BEGIN; none when the body never closes.
  std::optional<std::size_t> end;
  // The ";" after that END, or the last token (the end of input) when none follows or the body
  // never closes.
  std::size_t after = 0;
};

// The end of the statement that starts at `first` when it holds a compound body: CREATE
// PROCEDURE, FUNCTION or TRIGGER (OR REPLACE too) and ALTER PROCEDURE or FUNCTION with a BEGIN
// body, or a compound statement of its own (BEGIN ... END, labelled or not). From the body's
// BEGIN on, BEGIN and CASE open a level and END closes one, END CASE included; END IF, END LOOP,
// END WHILE, END REPEAT and END FOR close statements that opened none; ROW BEGIN and ROW END
// (a period's columns) are no levels. Texts, delimited names and comments are single tokens, so
// nothing inside them counts. None for every other statement, and for one whose first ";" comes
// before a BEGIN: the next ";" ends those. `tokens` ends with the end of input.
std::optional<CompoundEnd> compound_end(std::span<const Token> tokens, std::size_t first);

} // namespace sql
