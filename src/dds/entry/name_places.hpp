// Where the names of a DDS source stand in the editor's text: the record formats and fields it
// declares, the names its key, select/omit and keyword parameters refer to, and which
// declaration each field reference names.
#pragma once

#include <span>
#include <vector>

#include "dds/source/source_line.hpp"
#include "lsp-common/records.hpp"
#include "msgcat/text_lines.hpp"

namespace dds {

struct NamePlaces {
  std::vector<lsp::Symbol> declarations;
  std::vector<lsp::Reference> references;
};

// The declarations and references of the lines, each with its span in text_lines (the text cut
// into lines, record i being line i + 1); a record format's extent runs from its R line to the
// last record of the last specification before the next one. File references never resolve, since a compile
// declares no files; a field reference resolves to a field of the record format it stands
// under, else a field outside any format, else any field of that name (ASCII case folded).
NamePlaces place_names(std::span<const SourceLine> lines, const std::vector<msgcat::TextLine>& text_lines);

// The declaration text of a field: "R " when it is a reference, the length, the data type and a
// blank with the decimal positions, trimmed ("9P 2", "R", "").
std::string field_description(const SourceLine& line);

} // namespace dds
