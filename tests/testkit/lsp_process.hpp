// A language server as a child process, driven message by message: frames are written to its
// standard input as the test goes, and read back one at a time with a deadline.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/json.hpp"

namespace testkit {

class LspProcess {
public:
  LspProcess(const std::string& path, const std::vector<std::string>& args);
  ~LspProcess();
  LspProcess(const LspProcess&) = delete;
  LspProcess& operator=(const LspProcess&) = delete;

  // Writes the bodies as frames, all in one write.
  void send(const std::vector<std::string>& bodies);
  // The next message the server wrote, or nullopt when none came before the deadline or the
  // output ended.
  std::optional<json::Value> next(std::chrono::milliseconds wait = std::chrono::seconds(10));
  // The next frame exactly as written, header included, for byte-exact checks; nullopt as for next.
  std::optional<std::string> next_frame(std::chrono::milliseconds wait = std::chrono::seconds(10));
  // Closes the server's standard input, waits for its end and gives its exit status (-1 when it
  // did not end in time or was killed by a signal).
  // With close_input false the input stays open, for a server that is to end on its own.
  int finish(std::chrono::milliseconds wait = std::chrono::seconds(10), bool close_input = true);
  // What it wrote to standard error so far.
  const std::string& err();

private:
  bool fill(std::chrono::steady_clock::time_point deadline);
  void drain_err();

  struct Pipes; // the started program and the pipes to it, as each platform keeps them
  std::unique_ptr<Pipes> pipes_;
  std::string out_buffer_, err_text_;
  bool ended_ = false;
};

} // namespace testkit
