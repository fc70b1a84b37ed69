// The printer-file compiler: record formats with the fields and constants they print, their
// places on the page, indicators and editing. It has rules of its own and does not use the
// database field compiler; positions 8-16 and 39-44 are read from the raw records.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/field_def.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/model/printer_file.hpp"
#include "dds/source/source_line.hpp"
#include "dds/source/source_record.hpp"

namespace dds {

// Compiles the lines (read from records, which give positions 8-16 and 39-44) and appends every
// message in the order of the checks. None, after DDS5006, when the source has no record format.
std::optional<PrinterFile> compile_printer_file(std::span<const SourceRecord> records, std::span<const SourceLine> lines,
                                                const FileResolver& resolver, Messages& messages);

// SPACEB, SPACEA (0 to 255), SKIPB and SKIPA (1 to 255): true when the keyword is one of them, which
// then is consumed; a refused value gives DDS5004 and leaves spacing unchanged.
bool spacing_keyword(PrinterSpacing& spacing, const DdsKeyword& keyword, Messages& messages);

// The first field whose displayed name equals name exactly.
const FieldDef* find_field_by_name(std::string_view name, std::span<const FieldDef> fields);

} // namespace dds
