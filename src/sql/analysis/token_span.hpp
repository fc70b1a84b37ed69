// Where a token stands in the source text, measured as it is written there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lsp-common/records.hpp"
#include "msgcat/text_lines.hpp"
#include "sql/lex/token.hpp"

namespace sql {

// The span of a token on its line: a word covers its run of name characters in the source, a
// delimited identifier its quotes (a doubled quote does not close it), a host variable its colon
// with the run of name characters and colons after it, punctuation its characters, any other
// token as many characters as errors show for it. Never past the end of the token's line.
lsp::Span token_span(std::string_view text, const std::vector<msgcat::TextLine>& lines, const Token& token);

// From the start of `first` to the end of `last`.
lsp::Span span_between(std::string_view text, const std::vector<msgcat::TextLine>& lines, const Token& first,
                       const Token& last);

// A span of `characters` characters from byte `start` on line `line` at `column`, cut at the
// end of the line.
lsp::Span span_on_line(std::string_view text, const std::vector<msgcat::TextLine>& lines, std::uint32_t line,
                       std::uint32_t column, std::uint64_t start, std::uint64_t characters);

} // namespace sql
