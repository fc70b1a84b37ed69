#include "tev-client/conn/exchange_clock.hpp"

#include <thread>

namespace tev {

namespace {
class Monotonic final : public ExchangeClock {
public:
  Instant now() const override { return std::chrono::steady_clock::now(); }
  void sleep_for(Duration pause) const override { std::this_thread::sleep_for(pause); }
};
} // namespace

std::shared_ptr<const ExchangeClock> monotonic_clock() {
  // Never destroyed: connection threads may still ask for it while the process exits.
  static const auto& clock = *new std::shared_ptr<const Monotonic>(std::make_shared<const Monotonic>());
  return clock;
}

} // namespace tev
