// Cuts the keyword text of one specification into keywords with typed parameters. A malformed
// keyword is reported (DDS0201-DDS0204, DDS0211) at the record of the character concerned and
// left out; the lexer resumes at the next blank, so the keywords around it remain.
#pragma once

#include <vector>

#include "dds/lex/keyword.hpp"
#include "dds/lex/keyword_text.hpp"
#include "dds/messages/compile_message.hpp"

namespace dds {

std::vector<DdsKeyword> lex_keywords(const KeywordText& text, Messages& messages);

} // namespace dds
