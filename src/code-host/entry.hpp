#pragma once

namespace codehost {

// Parses the command line, runs one mode and gives the process exit status.
int run_program(int argc, char** argv);

} // namespace codehost
