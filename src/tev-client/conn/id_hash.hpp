// The hash of request ids in a connection's maps, keyed per process from the system random
// source, so a host cannot choose ids that all land in one bucket.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tev {

struct IdHash {
  std::size_t operator()(std::uint32_t id) const noexcept;
};

} // namespace tev
