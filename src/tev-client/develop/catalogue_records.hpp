// The object catalogue on the wire: the listing filters of libraries, objects and source members,
// and the entries the host answers with. List replies are a ListPage (total, then this page's
// entries); DescribeObject answers a plain list of properties.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/wire.hpp"
#include "tev-client/protocol/list_page.hpp"

namespace tev {

// A production library (0) or a test library (1).
enum class LibraryKind : std::uint8_t { Production, Test };

// ListLibraries; fields in wire order. `offset` is the number of entries the caller holds,
// `limit` the most entries wanted in this reply.
struct LibraryFilter {
  std::string pattern;
  std::uint32_t offset = 0;
  std::uint32_t limit = kPageSize;
  friend bool operator==(const LibraryFilter&, const LibraryFilter&) = default;
};

// ListObjects; fields in wire order. The host does all matching: the pattern, the types (none:
// every type) and the attribute (absent: any) go out as they are given.
struct ObjectFilter {
  std::string library;
  std::string pattern;
  std::vector<std::string> types;
  std::optional<std::string> attribute;
  std::uint32_t offset = 0;
  std::uint32_t limit = kPageSize;
  friend bool operator==(const ObjectFilter&, const ObjectFilter&) = default;
};

// ListMembers; fields in wire order.
struct MemberFilter {
  std::string library;
  std::string file;
  std::string pattern;
  std::uint32_t offset = 0;
  std::uint32_t limit = kPageSize;
  friend bool operator==(const MemberFilter&, const MemberFilter&) = default;
};

// DescribeObject; fields in wire order.
struct ObjectQuery {
  std::string library;
  std::string object;
  std::string type;
  friend bool operator==(const ObjectQuery&, const ObjectQuery&) = default;
};

struct LibraryEntry {
  std::string name;
  LibraryKind kind = LibraryKind::Production;
  std::string text;
  friend bool operator==(const LibraryEntry&, const LibraryEntry&) = default;
};

// Sizes and time stamps are passed on as the host sends them.
struct ObjectEntry {
  std::string library;
  std::string object;
  std::string type;
  std::string attribute;
  std::string text;
  std::uint64_t size = 0;
  std::uint64_t changed = 0;
  std::string owner;
  friend bool operator==(const ObjectEntry&, const ObjectEntry&) = default;
};

struct ObjectProperty {
  std::string name;
  std::string value;
  friend bool operator==(const ObjectProperty&, const ObjectProperty&) = default;
};

struct MemberEntry {
  std::string member;
  std::string type;
  std::string text;
  std::uint32_t records = 0;
  std::uint64_t created = 0;
  std::uint64_t changed = 0;
  friend bool operator==(const MemberEntry&, const MemberEntry&) = default;
};

} // namespace tev

template <> struct ipc::EnumInfo<tev::LibraryKind> {
  static constexpr std::string_view type_name = "LibraryKind";
  static constexpr std::array<std::string_view, 2> names{"Production", "Test"};
};

#define TEV_WIRE_RECORD(T)                                                                                       \
  template <> struct ipc::Wire<T> {                                                                              \
    static void encode(Writer& w, const T& v);                                                                   \
    static T decode(Reader& r);                                                                                  \
  };
TEV_WIRE_RECORD(tev::LibraryFilter)
TEV_WIRE_RECORD(tev::ObjectFilter)
TEV_WIRE_RECORD(tev::MemberFilter)
TEV_WIRE_RECORD(tev::ObjectQuery)
TEV_WIRE_RECORD(tev::LibraryEntry)
TEV_WIRE_RECORD(tev::ObjectEntry)
TEV_WIRE_RECORD(tev::ObjectProperty)
TEV_WIRE_RECORD(tev::MemberEntry)
#undef TEV_WIRE_RECORD
