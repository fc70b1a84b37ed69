// Names as the DDS compiler keeps them: ten bytes of CCSID 37 padded on the right with the
// EBCDIC blank X'40'. An unquoted name is stored upper-cased; a quoted one keeps its double quotes
// and its case. Two names are the same name exactly when their ten bytes are equal.
//
// Display: the trailing X'40' bytes dropped, the rest decoded from CCSID 37. The fmt formatters
// below honour width, fill, alignment and precision like a string.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

namespace dds {

inline constexpr std::uint8_t kEbcdicBlank = 0x40;

struct DdsName {
  std::array<std::uint8_t, 10> bytes;

  DdsName() { bytes.fill(kEbcdicBlank); }
  explicit DdsName(const std::array<std::uint8_t, 10>& b) : bytes(b) {}

  bool operator==(const DdsName&) const = default;
  auto operator<=>(const DdsName&) const = default;
};

// The display text of a name.
std::string name_text(const DdsName& name);

// A library: a name, *LIBL or *CURLIB.
struct LibraryList {
  bool operator==(const LibraryList&) const = default;
};
struct CurrentLibrary {
  bool operator==(const CurrentLibrary&) const = default;
};
using LibraryQualifier = std::variant<DdsName, LibraryList, CurrentLibrary>;

// The library name, "*LIBL" or "*CURLIB".
std::string library_text(const LibraryQualifier& library);

// What a file-naming keyword parameter names: the file, its library and, where the keyword names
// one too, a record format.
struct FileRef {
  std::optional<DdsName> format;
  LibraryQualifier library = LibraryList{};
  DdsName file;

  bool operator==(const FileRef&) const = default;
};

// "{library}/{file}", then " {format}" when a record format is named.
std::string file_ref_text(const FileRef& ref);

} // namespace dds

template <>
struct fmt::formatter<dds::DdsName> : fmt::formatter<std::string_view> {
  auto format(const dds::DdsName& name, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(dds::name_text(name), ctx);
  }
};

template <>
struct fmt::formatter<dds::LibraryQualifier> : fmt::formatter<std::string_view> {
  auto format(const dds::LibraryQualifier& library, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(dds::library_text(library), ctx);
  }
};

template <>
struct fmt::formatter<dds::FileRef> : fmt::formatter<std::string_view> {
  auto format(const dds::FileRef& ref, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(dds::file_ref_text(ref), ctx);
  }
};
