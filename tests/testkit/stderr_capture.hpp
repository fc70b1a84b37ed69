// Captures what this process writes to standard error while it lives (small amounts: they wait
// in a pipe until finish reads them).
#pragma once

#include <string>

namespace testkit {

class StderrCapture {
public:
  StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Puts standard error back and gives what was written meanwhile.
  std::string finish();

private:
  int saved_ = -1;
  int fds_[2] = {-1, -1};
};

} // namespace testkit
