/*
 * Looks up referenced files through a FileResolver and turns a failed lookup into a message and a
 * null result. ReferencedFiles puts a memory of earlier answers in front of that lookup, keyed by
 * library and file name together.
 */
#include "dds/compile/reference_file.hpp"

#include <algorithm>

namespace dds {

std::shared_ptr<const DdsFile> resolve_reference_file(std::size_t position, const FileRef& file,
                                                      const FileResolver& resolver, Messages& messages) {
  Resolved answer = resolver.resolve(file.library, file.file);
  if (const auto* error = std::get_if<ResolverError>(&answer)) {
    push_message(messages, MessageId::DDS3007, position, file, error->text);
    return nullptr;
  }
  if (auto* found = std::get_if<std::shared_ptr<const DdsFile>>(&answer); found && *found) return *found;
  // No such file; a resolver that hands back an empty description counts as one.
  push_message(messages, MessageId::DDS3002, position, file);
  return nullptr;
}

std::shared_ptr<const DdsFile> ReferencedFiles::resolve(std::size_t position, const FileRef& file, Messages& messages) {
  auto asked = std::find_if(asked_.begin(), asked_.end(),
                            [&](const Asked& a) { return a.library == file.library && a.file == file.file; });
  if (asked != asked_.end()) return asked->described;
  auto described = resolve_reference_file(position, file, resolver_, messages);
  // Failures are stored as null too: ten fields referring to one absent file give a single
  // DDS3002, at the first one's position, and nine silent nulls.
  asked_.push_back(Asked{file.library, file.file, described});
  return described;
}

} // namespace dds
