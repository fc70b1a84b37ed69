// Runs a built program with given standard input and captures what it writes and how it ends,
// for black-box tests of each mode.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;      // exit status, or -1 when ended by a signal
  int signal = 0;       // the signal that ended it, if any
  bool timed_out = false;
};

// What the program gets as its standard input.
enum class Input {
  Pipe,    // the input given to run_program
  Missing, // no standard input at all
  Folder,  // a folder opened for reading: every read fails
};

struct RunOptions {
  std::chrono::milliseconds timeout{20000};
  bool close_stdout = false; // start the program with its standard output already closed for reading
  Input input = Input::Pipe;
};

RunResult run_program(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      RunOptions options = {});

// A started program with pipes on its standard input, output and error (the caller's ends):
// a process id and descriptors on POSIX, handles on Windows.
struct Spawned {
  std::intptr_t pid = -1;
  std::intptr_t in = -1;
  std::intptr_t out = -1;
  std::intptr_t err = -1;
};
Spawned spawn_program(const std::string& path, const std::vector<std::string>& args, Input input = Input::Pipe);

// A program and its arguments as a test starts them.
struct Command {
  std::string path;
  std::vector<std::string> args;
};
// The program started with a main thread of 1 MiB of stack: through the shell's ulimit on POSIX;
// on Windows, a copy of the program whose header asks for that stack.
Command with_small_stack(const std::string& path, const std::vector<std::string>& args);

// The orvex-code-host binary of this build.
std::string program_path();

// The one command-line string that a program splitting it by the Windows rules reads back as
// path followed by args, each word exactly as given.
std::string windows_command_line(const std::string& path, const std::vector<std::string>& args);

// "Content-Length: N\r\n\r\nBODY"
std::string frame(const std::string& body);

// Splits a stream of Content-Length frames into their bodies; stops at the first malformed frame.
std::vector<std::string> split_frames(const std::string& stream);

} // namespace testkit
