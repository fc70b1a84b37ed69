// The library list of a host job: what GetLibraryList and SetLibraryList answer, and what
// SetLibraryList sends. The system part cannot be set.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/wire.hpp"

namespace tev {

// On the wire: current (optional text), system (texts), user (texts).
struct HostLibraryList {
  std::vector<std::string> system;
  std::vector<std::string> user;
  std::optional<std::string> current;
  friend bool operator==(const HostLibraryList&, const HostLibraryList&) = default;
};

// The SetLibraryList payload: current (optional text), then the user libraries (texts).
struct LibraryListUpdate {
  std::vector<std::string> user;
  std::optional<std::string> current;
  friend bool operator==(const LibraryListUpdate&, const LibraryListUpdate&) = default;
};

// A library name as the debug connection sends it: white space at both ends removed, ASCII
// letters a to z in capitals; every other character stays as it is.
std::string prepare_library_name(std::string_view name);

} // namespace tev

template <> struct ipc::Wire<tev::HostLibraryList> {
  static void encode(Writer& w, const tev::HostLibraryList& v);
  static tev::HostLibraryList decode(Reader& r);
};
template <> struct ipc::Wire<tev::LibraryListUpdate> {
  static void encode(Writer& w, const tev::LibraryListUpdate& v);
  static tev::LibraryListUpdate decode(Reader& r);
};
