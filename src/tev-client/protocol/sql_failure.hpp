// The SQL details a host sends with a reply of status SqlError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ipc/wire.hpp"

namespace tev {

// Wire order: sqlstate (text), sqlcode (4 bytes, signed: SQL error codes are negative), row
// (optional 32-bit).
struct SqlFailure {
  std::string sqlstate;
  std::int32_t sqlcode = 0;
  std::optional<std::uint32_t> row;
  friend bool operator==(const SqlFailure&, const SqlFailure&) = default;
};

} // namespace tev

template <> struct ipc::Wire<tev::SqlFailure> {
  static void encode(Writer& w, const tev::SqlFailure& v);
  static tev::SqlFailure decode(Reader& r);
};
