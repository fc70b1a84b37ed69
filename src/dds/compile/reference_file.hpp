// Referenced files through the caller's FileResolver.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dds/messages/compile_message.hpp"
#include "dds/model/dds_file.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// The compiled description of file, or none after DDS3007 (the resolver's error text) or
// DDS3002 (no such file), both at position.
std::shared_ptr<const DdsFile> resolve_reference_file(std::size_t position, const FileRef& file,
                                                      const FileResolver& resolver, Messages& messages);

// The files one compile refers to: each is asked of the resolver once, and one that cannot be had
// is reported (DDS3007, DDS3002) at its first reference only, so that a source naming it on every
// line gets the message once.
class ReferencedFiles {
public:
  explicit ReferencedFiles(const FileResolver& resolver) : resolver_(resolver) {}

  // The file's description, or none (reported at position the first time).
  std::shared_ptr<const DdsFile> resolve(std::size_t position, const FileRef& file, Messages& messages);

private:
  struct Asked {
    LibraryQualifier library;
    DdsName file;
    std::shared_ptr<const DdsFile> described;
  };
  const FileResolver& resolver_;
  std::vector<Asked> asked_; // a source names a few files
};

} // namespace dds
