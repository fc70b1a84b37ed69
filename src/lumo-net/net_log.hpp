// The transport's diagnostic lines ("tcp: ", "tls: ") go through the process-wide log slot; the
// text is built only when the slot takes the level.
#pragma once

#include <cstdint>

#include "support/log.hpp"

namespace net {

template <class MakeText> void net_log(std::uint8_t level, MakeText&& make_text) {
  if (support::log_enabled(level)) support::log(level, make_text());
}

} // namespace net
