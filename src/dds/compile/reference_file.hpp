// Referenced files through the caller's FileResolver.
#pragma once

#include <cstddef>
#include <memory>

#include "dds/messages/compile_message.hpp"
#include "dds/model/dds_file.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// The compiled description of file, or none after DDS3007 (the resolver's error text) or
// DDS3002 (no such file), both at position.
std::shared_ptr<const DdsFile> resolve_reference_file(std::size_t position, const FileRef& file,
                                                      const FileResolver& resolver, Messages& messages);

} // namespace dds
