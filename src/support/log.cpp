#include "support/log.hpp"

#include <mutex>
#include <shared_mutex>

namespace support {

namespace {

struct LogSlot {
  std::shared_mutex lock;
  bool poisoned = false;
  std::uint8_t min_level = 255;
  LogSink sink;
};

// Never destroyed: detached threads (a host connection winding down, the session watcher) may
// still report while the process exits, after static objects are gone.
LogSlot& slot() {
  static LogSlot& s = *new LogSlot;
  return s;
}

} // namespace

void install_log_sink(std::uint8_t min_level, LogSink sink) {
  LogSlot& s = slot();
  std::unique_lock lock(s.lock);
  if (s.poisoned) return;
  s.sink = std::move(sink);
  s.min_level = s.sink ? min_level : 255;
}

void reset_log_sink() {
  LogSlot& s = slot();
  std::unique_lock lock(s.lock);
  s.sink = nullptr;
  s.min_level = 255;
  s.poisoned = false;
}

bool log_enabled(std::uint8_t level) {
  LogSlot& s = slot();
  std::shared_lock lock(s.lock);
  return !s.poisoned && s.sink && level >= s.min_level;
}

void log(std::uint8_t level, std::string_view message) {
  LogSlot& s = slot();
  std::shared_lock lock(s.lock);
  if (s.poisoned || !s.sink || level < s.min_level) return;
  try {
    s.sink(level, message);
  } catch (...) {
    s.poisoned = true; // a sink that fails leaves the slot unusable, as a failed holder would
    throw;
  }
}

} // namespace support
