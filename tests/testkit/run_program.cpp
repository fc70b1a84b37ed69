/*
 * Quotes arguments into a Windows command line and converts between message bodies and
 * Content-Length frames. The quoting is plain text work, so it can be called on either platform.
 * split_frames undoes what frame builds, for any number of frames in a row.
 */
#include "testkit/run_program.hpp"

#include <cstddef>

namespace testkit {

std::string program_path() { return ORVEX_CODE_HOST_PATH; }

std::string windows_command_line(const std::string& path, const std::vector<std::string>& args) {
  // The program's name: quotes only group, backslashes stay as they are.
  std::string line = path.find_first_of(" \t") == std::string::npos ? path : "\"" + path + "\"";
  for (const std::string& arg : args) {
    line += ' ';
    // An empty argument needs quotes too, or it would vanish from the line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
      line += arg;
      continue;
    }
    line += '"';
    // Backslashes are special only before a quote: one backslash and a quote become three
    // backslashes and a quote.
    for (std::size_t i = 0;; ++i) {
      std::size_t backslashes = 0;
      while (i < arg.size() && arg[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i == arg.size()) {
        line.append(backslashes * 2, '\\'); // the closing quote stays a quote
        break;
      }
      if (arg[i] == '"') line.append(backslashes * 2 + 1, '\\');
      else line.append(backslashes, '\\');
      line += arg[i];
    }
    line += '"';
  }
  return line;
}

std::string frame(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

std::vector<std::string> split_frames(const std::string& stream) {
  std::vector<std::string> bodies;
  std::size_t pos = 0;
  static const std::string kHead = "Content-Length: ";
  while (pos < stream.size()) {
    if (stream.compare(pos, kHead.size(), kHead) != 0) break;
    std::size_t end = stream.find("\r\n\r\n", pos);
    if (end == std::string::npos) break;
    std::size_t len = std::stoul(stream.substr(pos + kHead.size(), end - pos - kHead.size()));
    std::size_t body = end + 4;
    // A body cut short, say 4 bytes of an announced 10, is dropped.
    if (body + len > stream.size()) break;
    bodies.push_back(stream.substr(body, len));
    pos = body + len;
  }
  return bodies;
}

} // namespace testkit
