// The deadlines of pending re-analyses: a change arms its document's deadline one delay after the
// change, and the main loop analyses the documents whose deadline has passed.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/clock.hpp"

namespace lsp {

inline constexpr std::chrono::nanoseconds kDebounceDelay = std::chrono::milliseconds(300);

class DebounceQueue {
public:
  explicit DebounceQueue(std::chrono::nanoseconds delay = kDebounceDelay) : delay_(delay) {}

  // Arms or re-arms the URI: its deadline becomes now + delay.
  void schedule(std::string_view uri, Instant now);
  void cancel(std::string_view uri);
  bool contains(std::string_view uri) const;
  std::optional<Instant> next_deadline() const;
  // Removes and returns the URIs whose deadline is not later than now, in ascending byte order.
  std::vector<std::string> take_due(Instant now);

private:
  std::chrono::nanoseconds delay_;
  std::map<std::string, Instant, std::less<>> pending_;
};

} // namespace lsp
