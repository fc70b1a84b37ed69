// The file-level keywords of a database file (the keyword-only lines before the first
// specification), read into the file's FileKeywords.
#pragma once

#include <span>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/file_keywords.hpp"

namespace dds {

// A keyword counts as recorded only when it was accepted; a refused one leaves its member
// absent, so a later occurrence is compiled as the first. A repeated recorded keyword gives
// DDS0208. DYNSLT and JDFTVAL are accepted only when logical. After the line, UNIQUE together
// with an arrival order gives DDS0210 and the arrival order is forgotten.
void compile_file_keywords(FileKeywords& state, std::span<const DdsKeyword> keywords, bool logical,
                           Messages& messages);

} // namespace dds
