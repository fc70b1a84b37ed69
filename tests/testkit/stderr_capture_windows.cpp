#include "testkit/stderr_capture.hpp"

#include <windows.h>

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace testkit {

// The program writes to the standard error handle itself, so the handle is what is swapped.
StderrCapture::StderrCapture() {
  fflush(stderr);
  saved_ = _dup(2);
  if (_pipe(fds_, 65536, _O_BINARY) != 0) return;
  _dup2(fds_[1], 2);
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
}

std::string StderrCapture::finish() {
  _dup2(saved_, 2);
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
  _close(saved_);
  _close(fds_[1]);
  std::string text;
  char buf[4096];
  int n;
  while ((n = _read(fds_[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  _close(fds_[0]);
  return text;
}

} // namespace testkit
