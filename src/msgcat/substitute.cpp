/*
 * Copies a message text in one pass, putting values in place of its numbered variables; inserted
 * values are not scanned again.
 */
#include "msgcat/substitute.hpp"

#include "msgcat/text_chars.hpp"

namespace msgcat {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::string substitute(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '&' || i + 1 >= text.size() || !is_digit(text[i + 1])) {
      out.push_back(c);
      continue;
    }
    std::size_t n = static_cast<std::size_t>(text[++i] - '0');
    if (i + 1 < text.size() && is_digit(text[i + 1])) n = n * 10 + static_cast<std::size_t>(text[++i] - '0');
    // With one value, "&12" vanishes whole; it does not fall back to variable 1 followed by "2".
    if (n >= 1 && n <= values.size()) out += trim_end(values[n - 1]);
  }
  return out;
}

} // namespace msgcat
