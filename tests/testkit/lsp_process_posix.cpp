// The POSIX body: the program runs under fork and exec; its output pipes are read without blocking.
#include "testkit/lsp_process.hpp"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "testkit/run_program.hpp"

namespace testkit {

// The parent's ends of the child's pipes. A descriptor of -1 is closed, and the methods below test
// for that before they read, write or close.
struct LspProcess::Pipes {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
};

LspProcess::LspProcess(const std::string& path, const std::vector<std::string>& args) : pipes_(std::make_unique<Pipes>()) {
  testkit::Spawned child = testkit::spawn_program(path, args);
  pipes_->pid = static_cast<pid_t>(child.pid);
  pipes_->in = static_cast<int>(child.in);
  pipes_->out = static_cast<int>(child.out);
  pipes_->err = static_cast<int>(child.err);
  // Only the output ends become non-blocking, because the drain loops read until nothing is left
  // and must then return. The input end still blocks, so send waits while the pipe is full.
  fcntl(pipes_->out, F_SETFL, fcntl(pipes_->out, F_GETFL) | O_NONBLOCK);
  fcntl(pipes_->err, F_SETFL, fcntl(pipes_->err, F_GETFL) | O_NONBLOCK);
}

LspProcess::~LspProcess() {
  // Once finish has reaped the child, its pid may belong to another process, so it must not be
  // killed again.
  if (pipes_->pid > 0 && !ended_) {
    kill(pipes_->pid, SIGKILL);
    waitpid(pipes_->pid, nullptr, 0);
  }
  for (int fd : {pipes_->in, pipes_->out, pipes_->err})
    if (fd >= 0) close(fd);
}

void LspProcess::send(const std::vector<std::string>& bodies) {
  std::string data;
  for (const auto& b : bodies) data += testkit::frame(b);
  std::size_t written = 0;
  // A write may take only part of the data, so the loop resumes at written. spawn_program ignores
  // SIGPIPE, so a vanished reader shows up as a failed write instead of ending the test process.
  while (pipes_->in >= 0 && written < data.size()) {
    ssize_t n = write(pipes_->in, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break; // the server has gone; what it wrote says why
    }
    written += static_cast<std::size_t>(n);
  }
}

void LspProcess::drain_err() {
  char buf[4096];
  while (pipes_->err >= 0) {
    ssize_t n = read(pipes_->err, buf, sizeof buf);
    if (n > 0) {
      err_text_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    // Zero is the end of the stream; a negative result such as EAGAIN only means nothing is there
    // now, so the descriptor stays open.
    if (n == 0) {
      close(pipes_->err);
      pipes_->err = -1;
    }
    break;
  }
}

const std::string& LspProcess::err() {
  drain_err();
  return err_text_;
}

// Reads what is there, waiting until the deadline for something; false when nothing more can come.
bool LspProcess::fill(std::chrono::steady_clock::time_point deadline) {
  if (pipes_->out < 0) return false;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() < 0) return false;
  pollfd fd{pipes_->out, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
  char buf[65536];
  ssize_t n = read(pipes_->out, buf, sizeof buf);
  if (n > 0) {
    out_buffer_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  // EAGAIN after a wakeup falls through to true: nothing was appended, but the caller may try
  // again.
  if (n == 0 || errno != EAGAIN) {
    close(pipes_->out);
    pipes_->out = -1;
    return false;
  }
  return true;
}

// Polls for the exit every 2 ms. It gives -1 both when the wait runs out and when a signal ended
// the child; after a timeout ended_ stays false, so the destructor still kills and reaps it.
int LspProcess::finish(std::chrono::milliseconds wait, bool close_input) {
  if (close_input && pipes_->in >= 0) {
    close(pipes_->in);
    pipes_->in = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + wait;
  int status = 0;
  char buf[65536];
  for (;;) {
    drain_err();
    // Keep its output flowing so that it never blocks on a full pipe.
    while (pipes_->out >= 0) {
      ssize_t n = read(pipes_->out, buf, sizeof buf);
      if (n > 0) {
        out_buffer_.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        close(pipes_->out);
        pipes_->out = -1;
      }
      break;
    }
    pid_t done = waitpid(pipes_->pid, &status, WNOHANG);
    if (done == pipes_->pid) break;
    if (std::chrono::steady_clock::now() > deadline) return -1;
    usleep(2000);
  }
  ended_ = true;
  // Text written between the last round and the exit is still in the pipe.
  drain_err();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testkit
