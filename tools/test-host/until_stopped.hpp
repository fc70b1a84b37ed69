// How test-host runs until it is told to stop, one body per platform.
#pragma once

#include <optional>
#include <string>

// Readies the process for wait_until_stopped; called before any thread starts.
void prepare_to_stop();
// Returns once standard input has ended or the process was told to stop (SIGINT or SIGTERM on
// POSIX, Ctrl+C or Ctrl+Break on Windows).
void wait_until_stopped();
// A new folder that only this process uses, or nothing (with the reason on standard error).
std::optional<std::string> make_private_folder();
