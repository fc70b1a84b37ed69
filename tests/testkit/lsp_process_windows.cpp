// The Windows body: the program starts through spawn_program; a thread per output pipe reads it
// to its end, and the test takes what they have read with a deadline.
#include "testkit/lsp_process.hpp"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/win32.hpp"
#include "testkit/run_program.hpp"

namespace testkit {

// Shared by the test's thread and the two readers: lock guards out, err and out_ended. The readers
// hold a raw pointer to this object, so they must be joined before it is destroyed.
struct LspProcess::Pipes {
  HANDLE process = nullptr;
  HANDLE in = nullptr;
  std::mutex lock;
  std::condition_variable changed;
  std::string out, err;       // read and not yet taken
  bool out_ended = false;
  std::thread out_reader, err_reader;

  // Runs on a reader thread. The blocking read happens outside the lock, so the test can take text
  // meanwhile. The end is flagged after the last append, so an empty buffer with the flag set
  // means that nothing more comes.
  void read(HANDLE pipe, std::string& into, bool* ended) {
    char buffer[65536];
    for (auto got = support::win32::read_some(pipe, buffer, sizeof buffer); got && *got > 0;
         got = support::win32::read_some(pipe, buffer, sizeof buffer)) {
      std::lock_guard guard(lock);
      into.append(buffer, *got);
      changed.notify_all();
    }
    CloseHandle(pipe);
    std::lock_guard guard(lock);
    if (ended) *ended = true;
    changed.notify_all();
  }
};

LspProcess::LspProcess(const std::string& path, const std::vector<std::string>& args) : pipes_(std::make_unique<Pipes>()) {
  Spawned child = spawn_program(path, args);
  pipes_->process = reinterpret_cast<HANDLE>(child.pid);
  pipes_->in = reinterpret_cast<HANDLE>(child.in);
  Pipes* p = pipes_.get();
  HANDLE out = reinterpret_cast<HANDLE>(child.out), err = reinterpret_cast<HANDLE>(child.err);
  // Only standard output needs an end flag, since fill waits on it; drain_err takes what is there
  // without waiting.
  p->out_reader = std::thread([p, out] { p->read(out, p->out, &p->out_ended); });
  p->err_reader = std::thread([p, err] { p->read(err, p->err, nullptr); });
}

LspProcess::~LspProcess() {
  // The process has to end before the joins below: its open pipe ends would keep the readers
  // blocked in their reads.
  if (!ended_) {
    TerminateProcess(pipes_->process, 1);
    WaitForSingleObject(pipes_->process, INFINITE);
  }
  if (pipes_->in) CloseHandle(pipes_->in);
  // After finish the threads are already joined, hence the test.
  if (pipes_->out_reader.joinable()) pipes_->out_reader.join();
  if (pipes_->err_reader.joinable()) pipes_->err_reader.join();
  CloseHandle(pipes_->process);
}

void LspProcess::send(const std::vector<std::string>& bodies) {
  std::string data;
  for (const auto& b : bodies) data += testkit::frame(b);
  std::size_t written = 0;
  while (pipes_->in && written < data.size()) {
    DWORD put = 0;
    if (!WriteFile(pipes_->in, data.data() + written, static_cast<DWORD>(data.size() - written), &put, nullptr))
      break; // the server has gone; what it wrote says why
    written += put;
  }
}

void LspProcess::drain_err() {
  std::lock_guard guard(pipes_->lock);
  err_text_ += pipes_->err;
  pipes_->err.clear();
}

const std::string& LspProcess::err() {
  drain_err();
  return err_text_;
}

bool LspProcess::fill(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock guard(pipes_->lock);
  // Text on standard error signals changed too; the predicate sends such a wakeup back to waiting.
  // When the deadline passes with neither text nor end, the result is false.
  if (!pipes_->changed.wait_until(guard, deadline, [&] { return !pipes_->out.empty() || pipes_->out_ended; })) return false;
  if (pipes_->out.empty()) return false; // ended
  out_buffer_ += pipes_->out;
  pipes_->out.clear();
  return true;
}

int LspProcess::finish(std::chrono::milliseconds wait, bool close_input) {
  if (close_input && pipes_->in) {
    CloseHandle(pipes_->in);
    pipes_->in = nullptr;
  }
  // On a timeout the readers keep running and ended_ stays false, so the destructor terminates the
  // process.
  if (WaitForSingleObject(pipes_->process, static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0) return -1;
  ended_ = true;
  DWORD code = 0;
  GetExitCodeProcess(pipes_->process, &code);
  // Its pipes end with it: take everything it wrote.
  pipes_->out_reader.join();
  pipes_->err_reader.join();
  pipes_->out_reader = std::thread();
  pipes_->err_reader = std::thread();
  {
    // This block releases the lock before drain_err takes it; one thread must not lock a
    // std::mutex twice.
    std::lock_guard guard(pipes_->lock);
    out_buffer_ += pipes_->out;
    pipes_->out.clear();
  }
  drain_err();
  return static_cast<int>(code);
}

} // namespace testkit
