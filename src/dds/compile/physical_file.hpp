// The physical-file compiler: the source's single record format with its fields and keys, and
// the file-level keywords.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "dds/messages/compile_message.hpp"
#include "dds/model/dds_file.hpp"
#include "dds/listing/write_listing.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/source/source_record.hpp"

namespace dds {

struct PhysicalCompile {
  std::optional<DdsFile> file; // none when any message has severity 2 or more
  std::string listing; // written only when a listing header is given
};

// Reads the records into lines (their messages first), compiles them and appends every message
// in the order of the checks. The resolver answers for REF, REFFLD, FORMAT and REFACCPTH. With a
// listing header the listing is written too, also when the file is then dropped.
PhysicalCompile compile_physical_file(std::span<const SourceRecord> records, const FileResolver& resolver,
                                      Messages& messages, const ListingHeader* listing = nullptr);

} // namespace dds
