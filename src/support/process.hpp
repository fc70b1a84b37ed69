// What the process is given by the system it runs on: its arguments and its standard streams.
#pragma once

#include <string>
#include <vector>

namespace support {

// The process's arguments as UTF-8 words, the program's name first: argv as given on POSIX; on
// Windows the process's own command line, split by split_command_line.
std::vector<std::string> process_arguments(int argc, char** argv);

// Readies the standard streams for protocol bytes: a write to a closed pipe comes back as a
// failed write instead of ending the process, and (on Windows) no byte is translated.
void prepare_standard_streams();

// False when the process was started without a standard input at all.
bool standard_input_present();

// The process's identifier, for names no other process picks at the same time.
unsigned long process_id();

} // namespace support
