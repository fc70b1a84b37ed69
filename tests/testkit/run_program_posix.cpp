// The POSIX body: fork and exec, pipes polled without blocking, waitpid.
#include "testkit/run_program.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {

namespace {

// Reads the flags first so that the others are kept.
void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

} // namespace

Spawned spawn_program(const std::string& path, const std::vector<std::string>& args, Input input) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) throw std::runtime_error("pipe failed");
  // Writing to a child that has closed its input then fails with EPIPE instead of killing the test
  // process. The setting is process-wide, and the child inherits it through fork and execv.
  std::signal(SIGPIPE, SIG_IGN);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (input == Input::Pipe) dup2(in_pipe[0], 0);
    else if (input == Input::Folder) dup2(open("/", O_RDONLY), 0);
    else close(0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The streams now live at 0, 1 and 2. A child that kept in_pipe[1] would never see the end of
    // its own input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held a write end of an output pipe, reading it would never report the end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  return Spawned{pid, in_pipe[1], out_pipe[0], err_pipe[0]};
}

// One poll loop feeds the input and collects both outputs, so neither process can block the other
// on a full pipe. The child is reaped after the loop.
RunResult run_program(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      RunOptions options) {
  Spawned child = spawn_program(path, args, options.input);
  auto pid = static_cast<pid_t>(child.pid);
  int in_fd = static_cast<int>(child.in), out_fd = static_cast<int>(child.out), err_fd = static_cast<int>(child.err);
  if (options.close_stdout) {
    close(out_fd);
    out_fd = -1;
  }
  set_nonblocking(in_fd);
  if (out_fd >= 0) set_nonblocking(out_fd);
  set_nonblocking(err_fd);

  RunResult result;
  std::size_t written = 0;
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  char buf[65536];
  while (out_fd >= 0 || err_fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int n = 0;
    int in_idx = -1, out_idx = -1, err_idx = -1;
    if (in_fd >= 0) { in_idx = n; fds[n++] = {in_fd, POLLOUT, 0}; }
    if (out_fd >= 0) { out_idx = n; fds[n++] = {out_fd, POLLIN, 0}; }
    if (err_fd >= 0) { err_idx = n; fds[n++] = {err_fd, POLLIN, 0}; }
    // After a timeout or an interrupted call, revents are still the zeros set above, so the steps
    // below do nothing and the deadline is tested again.
    int r = poll(fds, n, static_cast<int>(std::min<long>(left.count(), 1000)));
    if (r < 0 && errno != EINTR) break;
    if (in_idx >= 0 && fds[in_idx].revents) {
      ssize_t w = write(in_fd, input.data() + written, input.size() - written);
      if (w > 0) written += static_cast<std::size_t>(w);
      // Counting the rest as written makes the next test close the pipe.
      if (w < 0 && errno != EAGAIN) written = input.size(); // the program closed its input
      if (written == input.size()) {
        close(in_fd);
        in_fd = -1;
      }
    }
    // Takes fd by reference, so the -1 set at the end of the stream reaches the loop's condition.
    auto drain = [&](int& fd, int idx, std::string& into) {
      if (idx < 0 || !fds[idx].revents) return;
      ssize_t got = read(fd, buf, sizeof buf);
      if (got > 0) into.append(buf, static_cast<std::size_t>(got));
      else if (got == 0 || errno != EAGAIN) {
        close(fd);
        fd = -1;
      }
    };
    drain(out_fd, out_idx, result.out);
    drain(err_fd, err_idx, result.err);
  }
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd >= 0) close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed at the deadline keeps status -1 and reports SIGKILL as its signal.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

Command with_small_stack(const std::string& path, const std::vector<std::string>& args) {
  // The shell takes path as $0 and the arguments as $@, so they need no quoting. ulimit counts in
  // KiB, 1024 being 1 MiB, and exec keeps the pid and exit status those of the program.
  Command command{"/bin/sh", {"-c", "ulimit -s 1024 && exec \"$0\" \"$@\"", path}};
  command.args.insert(command.args.end(), args.begin(), args.end());
  return command;
}

} // namespace testkit
