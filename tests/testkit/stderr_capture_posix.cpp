/*
 * Points descriptor 2 at a pipe until finish restores it; both write ends must be closed before
 * the read loop, or it would never meet an end.
 */
#include "testkit/stderr_capture.hpp"

#include <cstdio>

#include <unistd.h>

namespace testkit {

StderrCapture::StderrCapture() {
  fflush(stderr);
  saved_ = dup(2);
  if (pipe(fds_) != 0) return;
  dup2(fds_[1], 2);
}

std::string StderrCapture::finish() {
  dup2(saved_, 2);
  close(saved_);
  close(fds_[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds_[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  close(fds_[0]);
  return text;
}

} // namespace testkit
