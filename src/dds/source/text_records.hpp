// The editor's text as DDS source records: one record per text line, the line's characters in
// columns 1 to 80 through CCSID 37.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dds/messages/compile_message.hpp"
#include "dds/source/source_record.hpp"

namespace dds {

// (index + 1) x 100, or 4294967295 when that does not fit in 32 bits.
std::uint32_t sequence_for_line(std::size_t index);

// Lines are cut at line feeds (a carriage return before the line end belongs to it; a final line
// feed starts no further line). Record i gets sequence (i + 1) x 100 (4294967295 when that does
// not fit), date 0, and one column per character: a tab stays blank (DDS0111), a character
// without a CCSID 37 byte stays blank (DDS0110). A line with anything but white space after
// column 80 gets DDS0118 once; the record keeps its first 80 columns.
std::vector<SourceRecord> text_to_records(std::string_view text, Messages& messages);

} // namespace dds
