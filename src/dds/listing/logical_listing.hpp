// What the listing shows of a compiled logical file: the file-level keywords it names, and per
// record format its based-on or joined files, joins, field sources and select/omit rules.
#pragma once

#include "dds/listing/write_listing.hpp"
#include "dds/model/dds_file.hpp"

namespace dds {

// The model borrows the file's record formats; file must outlive it.
ListingModel logical_listing_model(const LogicalFile& file);

} // namespace dds
