/*
 * Names the file kinds and gives one view of the record formats for either database kind.
 */
#include "dds/model/dds_file.hpp"

namespace dds {

std::string_view file_kind_word(FileKind kind) {
  switch (kind) {
  case FileKind::Physical: return "physical";
  case FileKind::Logical: return "logical";
  case FileKind::Printer: return "printer";
  }
  return "physical";
}

std::span<const RecordFormat> DdsFile::record_formats() const {
  // The span points into this object, so it must not outlive it.
  if (const auto* pf = std::get_if<PhysicalFile>(&contents)) return std::span(&pf->format, 1);
  if (const auto* lf = std::get_if<LogicalFile>(&contents)) return lf->formats;
  return {};
}

} // namespace dds
