// The compiled file: a physical, a logical or a printer file, as its compiler fills it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "dds/model/file_keywords.hpp"
#include "dds/model/printer_file.hpp"
#include "dds/model/record_format.hpp"

namespace dds {

// Chosen by the caller of the compile; the source is never inspected for it.
enum class FileKind : std::uint8_t { Physical = 0, Logical = 1, Printer = 2 };

// "physical", "logical" or "printer", as messages name the kind.
std::string_view file_kind_word(FileKind kind);

// The single record format of a physical file and its file-level keywords.
struct PhysicalFile {
  RecordFormat format;
  FileKeywords keywords;
  bool operator==(const PhysicalFile&) const = default;
};

// The record formats of a logical file, in source order.
struct LogicalFile {
  std::vector<RecordFormat> formats;
  FileKeywords keywords;
  bool operator==(const LogicalFile&) const = default;
};

struct DdsFile {
  std::variant<PhysicalFile, LogicalFile, PrinterFile> contents;

  FileKind kind() const { return static_cast<FileKind>(contents.index()); }

  // The database record formats, in order: what a referencing source reads of the file. Empty
  // for a printer file.
  std::span<const RecordFormat> record_formats() const;

  bool operator==(const DdsFile&) const = default;
};

} // namespace dds
