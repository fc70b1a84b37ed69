/*
 * Answers each request with one system call or a plain copy of argv.
 */
#include "support/process.hpp"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace support {

std::vector<std::string> process_arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void prepare_standard_streams() { std::signal(SIGPIPE, SIG_IGN); }

// Asking for descriptor 0's flags fails when it is not open, and consumes no input.
bool standard_input_present() { return fcntl(STDIN_FILENO, F_GETFD) != -1; }

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

} // namespace support
