#include "code-host/serve/progress_throttle.hpp"

namespace codehost {

bool ProgressThrottle::should_send() {
  const tev::Instant now = clock_->now();
  if (last_sent_ && (now < *last_sent_ || now - *last_sent_ < kInterval)) return false;
  last_sent_ = now;
  return true;
}

} // namespace codehost
