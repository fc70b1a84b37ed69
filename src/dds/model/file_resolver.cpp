/*
 * Replaces a null resolver with one shared, stateless instance that lives until program exit.
 */
#include "dds/model/file_resolver.hpp"

namespace dds {

const FileResolver& resolver_or_builtin(const FileResolver* resolver) {
  static const NoFileResolver builtin;
  return resolver ? *resolver : builtin;
}

} // namespace dds
