/*
 * Appends the keys of another file's record format to target, matched to target's own fields by
 * name. One overload builds a ReferencedFiles for a single call and hands over to the other, which
 * resolves the file, picks the source format and then copies key by key. A failure before the loop
 * leaves target unchanged.
 */
#include "dds/compile/copy_access_path.hpp"

#include <algorithm>

#include "dds/compile/reference_file.hpp"

namespace dds {

void copy_access_path(RecordFormat& target, const std::optional<DdsName>& format_name, std::size_t position,
                      const FileRef& file, const FileResolver& resolver, Messages& messages) {
  ReferencedFiles files(resolver);
  copy_access_path(target, format_name, position, file, files, messages);
}

void copy_access_path(RecordFormat& target, const std::optional<DdsName>& format_name, std::size_t position,
                      const FileRef& file, ReferencedFiles& files, Messages& messages) {
  auto described = files.resolve(position, file, messages);
  if (!described) return;
  auto formats = described->record_formats();
  const RecordFormat* source = nullptr;
  if (format_name) {
    auto it = std::find_if(formats.begin(), formats.end(), [&](const RecordFormat& f) { return f.name == *format_name; });
    if (it != formats.end()) source = &*it;
  } else if (!formats.empty()) {
    source = &formats.front();
  }
  if (!source) {
    push_message(messages, MessageId::DDS3005, position, format_name.value_or(DdsName{}), file);
    return;
  }
  if (source->keys.empty()) {
    push_message(messages, MessageId::DDS3008, position, file);
    return;
  }
  for (const KeyField& key : source->keys) {
    auto field = field_named_by(target, key.name);
    if (!field) {
      push_message(messages, MessageId::DDS1008, position, key.name);
      continue;
    }
    // The copy keeps the key's other attributes, but field is an index into the owning format's
    // fields: a key on field 4 of the source may be field 1 here.
    KeyField copy = key;
    copy.field = *field;
    copy.name = target.fields[*field].name;
    copy.record = position;
    target.keys.push_back(copy);
  }
}

} // namespace dds
