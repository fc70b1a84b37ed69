/*
 * Builds display text in layers: file_ref_text uses library_text, which uses name_text, so padding
 * is dropped in one place.
 */
#include "dds/names/dds_name.hpp"

#include <span>

#include "ccsid/ccsid.hpp"

namespace dds {

std::string name_text(const DdsName& name) {
  std::size_t n = name.bytes.size();
  while (n > 0 && name.bytes[n - 1] == kEbcdicBlank) --n;
  // A name of ten blanks leaves n at 0, so an empty span is decoded.
  return ccsid::ccsid_decode(std::span(name.bytes.data(), n));
}

std::string library_text(const LibraryQualifier& library) {
  if (const auto* name = std::get_if<DdsName>(&library)) return name_text(*name);
  if (std::holds_alternative<LibraryList>(library)) return "*LIBL";
  return "*CURLIB";
}

std::string file_ref_text(const FileRef& ref) {
  std::string text = library_text(ref.library) + "/" + name_text(ref.file);
  if (ref.format) text += " " + name_text(*ref.format);
  return text;
}

} // namespace dds
