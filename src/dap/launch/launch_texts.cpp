/*
 * Normalises user names and tells a text with content from a blank one.
 */
#include "dap/launch/launch_texts.hpp"

#include "support/white_space.hpp"

namespace dap {

std::string upper_user(std::string_view user) {
  std::string out(support::trim_white_space(user));
  // Changing only a-z keeps the result independent of the locale and leaves other bytes alone.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::optional<std::string> non_empty_text(const std::optional<std::string>& text) {
  if (!text || support::is_blank(*text)) return std::nullopt;
  return text;
}

} // namespace dap
