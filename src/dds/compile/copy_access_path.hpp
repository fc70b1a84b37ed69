// REFACCPTH: the key fields of a referenced file's record format copied onto the format being
// compiled.
#pragma once

#include <cstddef>
#include <optional>

#include "dds/compile/reference_file.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/model/record_format.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// Takes the record format format_name of file (the first one without a name) and appends each of
// its key fields that names a field of target, placed at position. A key naming no field of
// target gives DDS1008 and is skipped; a missing format DDS3005; a format without keys DDS3008.
void copy_access_path(RecordFormat& target, const std::optional<DdsName>& format_name, std::size_t position,
                      const FileRef& file, const FileResolver& resolver, Messages& messages);

// The same within a compile that reports each unreachable file once.
void copy_access_path(RecordFormat& target, const std::optional<DdsName>& format_name, std::size_t position,
                      const FileRef& file, ReferencedFiles& files, Messages& messages);

} // namespace dds
