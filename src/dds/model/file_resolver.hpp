// The service through which a compile reaches the files its source refers to (REF, REFFLD,
// FORMAT, PFILE, JFILE, REFACCPTH). The caller of the compile supplies it; a caller that gives
// none gets the built-in resolver, which knows no file.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "dds/model/dds_file.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

struct ResolverError {
  std::string text;
};
struct NoSuchFile {};
using Resolved = std::variant<ResolverError, NoSuchFile, std::shared_ptr<const DdsFile>>;

class FileResolver {
public:
  virtual ~FileResolver() = default;
  virtual Resolved resolve(const LibraryQualifier& library, const DdsName& file) const = 0;
};

// Answers "no such file" for every file.
class NoFileResolver final : public FileResolver {
public:
  Resolved resolve(const LibraryQualifier&, const DdsName&) const override { return NoSuchFile{}; }
};

// The given resolver, or the built-in one when there is none.
const FileResolver& resolver_or_builtin(const FileResolver* resolver);

} // namespace dds
