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

LspProcess::LspProcess(const std::string& path, const std::vector<std::string>& args) {
  testkit::Spawned child = testkit::spawn_program(path, args);
  pid_ = child.pid;
  in_ = child.in;
  out_ = child.out;
  err_fd_ = child.err;
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  fcntl(err_fd_, F_SETFL, fcntl(err_fd_, F_GETFL) | O_NONBLOCK);
}

LspProcess::~LspProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {in_, out_, err_fd_})
    if (fd >= 0) close(fd);
}

void LspProcess::send(const std::vector<std::string>& bodies) {
  std::string data;
  for (const auto& b : bodies) data += testkit::frame(b);
  std::size_t written = 0;
  while (in_ >= 0 && written < data.size()) {
    ssize_t n = write(in_, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break; // the server has gone; what it wrote says why
    }
    written += static_cast<std::size_t>(n);
  }
}

void LspProcess::drain_err() {
  char buf[4096];
  while (err_fd_ >= 0) {
    ssize_t n = read(err_fd_, buf, sizeof buf);
    if (n > 0) {
      err_text_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) {
      close(err_fd_);
      err_fd_ = -1;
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
  if (out_ < 0) return false;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() < 0) return false;
  pollfd fd{out_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
  char buf[65536];
  ssize_t n = read(out_, buf, sizeof buf);
  if (n > 0) {
    out_buffer_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  if (n == 0 || errno != EAGAIN) {
    close(out_);
    out_ = -1;
    return false;
  }
  return true;
}

std::optional<std::string> LspProcess::next_frame(std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  static const std::string kHead = "Content-Length: ";
  for (;;) {
    std::size_t end = out_buffer_.find("\r\n\r\n");
    if (end != std::string::npos && out_buffer_.starts_with(kHead)) {
      std::size_t length = std::stoul(out_buffer_.substr(kHead.size(), end - kHead.size()));
      if (out_buffer_.size() >= end + 4 + length) {
        std::string raw = out_buffer_.substr(0, end + 4 + length);
        out_buffer_.erase(0, end + 4 + length);
        return raw;
      }
    }
    if (!fill(deadline)) return std::nullopt;
  }
}

std::optional<json::Value> LspProcess::next(std::chrono::milliseconds wait) {
  auto raw = next_frame(wait);
  if (!raw) return std::nullopt;
  auto value = json::parse(std::string_view(*raw).substr(raw->find("\r\n\r\n") + 4));
  if (!value) return json::Value("(not JSON)");
  return std::move(*value);
}

int LspProcess::finish(std::chrono::milliseconds wait, bool close_input) {
  if (close_input && in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + wait;
  int status = 0;
  char buf[65536];
  for (;;) {
    drain_err();
    // Keep its output flowing so that it never blocks on a full pipe.
    while (out_ >= 0) {
      ssize_t n = read(out_, buf, sizeof buf);
      if (n > 0) {
        out_buffer_.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        close(out_);
        out_ = -1;
      }
      break;
    }
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() > deadline) return -1;
    usleep(2000);
  }
  ended_ = true;
  drain_err();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testkit
