// The monotonic clock and the sleep that request deadlines and the Busy back-off use. Requests
// take it from their connection, so a test can record the back-off schedule without waiting it.
#pragma once

#include <chrono>
#include <memory>

namespace tev {

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::nanoseconds;

class ExchangeClock {
public:
  virtual ~ExchangeClock() = default;
  virtual Instant now() const = 0;
  virtual void sleep_for(Duration pause) const = 0;
};

// std::chrono::steady_clock and std::this_thread::sleep_for.
std::shared_ptr<const ExchangeClock> monotonic_clock();

} // namespace tev
