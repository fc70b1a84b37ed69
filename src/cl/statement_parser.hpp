// The CL statement parser: one tokenized logical line into a ClStatement.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "cl/nesting.hpp"
#include "cl/syntax_tree.hpp"

namespace cl {

// Recognises the command by its name (library and prompt flag aside), reads the parameters it
// knows and gives the statement, or the first error as a text. index and line are stored as
// given; text is the statement as written. Commands it does not know become OtherCommand.
std::expected<ClStatement, std::string> parse_statement(const CommandRecord& record, std::uint64_t index,
                                                        std::uint64_t line, std::string_view text);

// The same for a command nested in another statement whose parse has entered `nesting` levels.
std::expected<ClStatement, std::string> parse_statement(const CommandRecord& record, std::uint64_t index,
                                                        std::uint64_t line, std::string_view text,
                                                        Nesting& nesting);

} // namespace cl
