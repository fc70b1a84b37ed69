// The Windows rules for splitting one command-line string into words, as a program that takes
// its command line whole applies them. A plain function, built and tested on every platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

// The words of line, the program's name first. The name is read up to the first blank outside
// double quotes (which toggle and are dropped; backslashes are plain there). In the rest, blanks
// outside quotes separate words; n backslashes before a double quote give n/2 backslashes and,
// for odd n, a literal quote; other backslashes are plain; inside quotes, two double quotes give
// one literal quote. A word made only of quotes ("") is an empty word. An empty line gives one
// word: own_path, the program's own file.
std::vector<std::string> split_command_line(std::string_view line, std::string_view own_path);

} // namespace support
