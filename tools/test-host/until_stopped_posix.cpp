#include "until_stopped.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

sigset_t stop_signals() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  return stop;
}

} // namespace

void prepare_to_stop() {
  sigset_t stop = stop_signals();
  pthread_sigmask(SIG_BLOCK, &stop, nullptr); // every thread started later inherits the mask
}

void wait_until_stopped() {
  // Stdin's end and the signals both end the program: a reader thread turns the first into a
  // signal.
  std::thread([] {
    char buffer[256];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
    ::kill(::getpid(), SIGTERM);
  }).detach();
  sigset_t stop = stop_signals();
  int signal = 0;
  sigwait(&stop, &signal);
}

std::optional<std::string> make_private_folder() {
  char dir_template[] = "/tmp/test-host-XXXXXX";
  const char* dir = ::mkdtemp(dir_template);
  if (!dir) {
    std::perror("test-host: mkdtemp");
    return std::nullopt;
  }
  return std::string(dir);
}
