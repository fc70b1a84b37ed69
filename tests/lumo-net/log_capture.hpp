// Captures every line written to the process-wide log slot while it lives, level 1 included.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/log.hpp"

// Keep one alive at a time: the destructor resets the slot and puts no earlier sink back. The sink
// holds a pointer to this object, so the object must stay in place.
class LogCapture {
public:
  LogCapture() {
    support::install_log_sink(1, [this](std::uint8_t, std::string_view text) {
      std::lock_guard guard(lock_);
      lines_.emplace_back(text);
    });
  }
  ~LogCapture() { support::reset_log_sink(); }
  std::vector<std::string> lines() {
    // Returns a copy, so callers can search it while other threads go on logging.
    std::lock_guard guard(lock_);
    return lines_;
  }
  bool contains(const std::string& line) {
    for (const std::string& l : lines())
      if (l == line) return true;
    return false;
  }
  bool any_starts_with(const std::string& prefix) {
    for (const std::string& l : lines())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }

private:
  std::mutex lock_;
  std::vector<std::string> lines_;
};
