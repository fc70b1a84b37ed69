// How often long-running work tells the editor how far it got: the first report always, then one
// only when at least 250 ms have passed since the last one sent. A report that is skipped is not
// sent later, and a clock that reads earlier than the last sending skips too.
#pragma once

#include <memory>
#include <optional>

#include "tev-client/conn/exchange_clock.hpp"

namespace codehost {

class ProgressThrottle {
public:
  static constexpr tev::Duration kInterval = std::chrono::milliseconds(250);

  explicit ProgressThrottle(std::shared_ptr<const tev::ExchangeClock> clock = tev::monotonic_clock())
      : clock_(std::move(clock)) {}

  // Whether a report made now goes out; when it does, now is the last sending.
  bool should_send();

private:
  std::shared_ptr<const tev::ExchangeClock> clock_;
  std::optional<tev::Instant> last_sent_;
};

} // namespace codehost
