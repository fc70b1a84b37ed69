// DDS source records as specifications. Blank and comment records are skipped; a record with
// something in positions 17-44 opens a specification; a keyword-only record adds its positions
// 45-80 to the pending one (or opens a keyword-only line at the head of the source).
#pragma once

#include <span>
#include <vector>

#include "dds/messages/compile_message.hpp"
#include "dds/source/source_line.hpp"
#include "dds/source/source_record.hpp"

namespace dds {

// Every message (DDS0101-DDS0109 of the columns, DDS0103 of a dangling continuation sign, and
// the keyword lexer's) carries the index of its record in records. Never fails.
std::vector<SourceLine> read_source_lines(std::span<const SourceRecord> records, Messages& messages);

} // namespace dds
