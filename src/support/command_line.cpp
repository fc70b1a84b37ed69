#include "support/command_line.hpp"

namespace support {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::vector<std::string> split_command_line(std::string_view line, std::string_view own_path) {
  if (line.empty()) return {std::string(own_path)};
  std::vector<std::string> words;
  std::size_t i = 0;

  // The program's name: quotes toggle, everything else is taken as it stands.
  std::string name;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && is_blank(c)) break;
    name.push_back(c);
  }
  words.push_back(std::move(name));
  while (i < line.size() && is_blank(line[i])) ++i;

  std::string word;
  bool started = false; // a quote was seen: the word exists even when empty
  quoted = false;
  while (i < line.size()) {
    char c = line[i];
    if (c == '\\') {
      std::size_t n = 0;
      while (i + n < line.size() && line[i + n] == '\\') ++n;
      if (i + n < line.size() && line[i + n] == '"') {
        word.append(n / 2, '\\');
        i += n;
        if (n % 2 == 1) {
          word.push_back('"');
          ++i;
        }
        // An even run leaves the quote to the rules below.
      } else {
        word.append(n, '\\');
        i += n;
      }
      continue;
    }
    if (c == '"') {
      started = true;
      if (!quoted) {
        quoted = true;
        ++i;
      } else if (i + 1 == line.size()) {
        ++i; // a closing quote at the very end ends the text
      } else if (line[i + 1] == '"') {
        word.push_back('"');
        i += 2;
      } else {
        quoted = false;
        ++i;
      }
      continue;
    }
    if (!quoted && is_blank(c)) {
      if (!word.empty() || started) words.push_back(std::move(word));
      word.clear();
      started = false;
      ++i;
      continue;
    }
    word.push_back(c);
    ++i;
  }
  if (!word.empty() || started || quoted) words.push_back(std::move(word));
  return words;
}

} // namespace support
