// The monotonic clock of the server, injected so that tests control time.
#pragma once

#include <chrono>

namespace lsp {

using Instant = std::chrono::steady_clock::time_point;

class Clock {
public:
  virtual ~Clock() = default;
  virtual Instant now() const = 0;
};

class SteadyClock final : public Clock {
public:
  Instant now() const override { return std::chrono::steady_clock::now(); }
};

// instant + duration, held at the largest instant instead of overflowing.
inline Instant saturating_add(Instant instant, std::chrono::nanoseconds duration) {
  if (duration.count() > 0 && instant > Instant::max() - duration) return Instant::max();
  return instant + duration;
}

} // namespace lsp
