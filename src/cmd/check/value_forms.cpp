#include "cmd/check/value_forms.hpp"

#include "support/utf8.hpp"

namespace cmd {

std::optional<std::uint32_t> read_unsigned(std::string_view text, std::uint32_t max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > max) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::string> single_text(const cmdlex::TokenList& values) {
  if (values.size() != 1) return std::nullopt;
  return cmdlex::cmd_render_token(values.front());
}

cmdlex::QualifiedName qualified_value(std::string_view text) {
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return cmdlex::cmd_qualified_name(text, {});
  return cmdlex::cmd_qualified_name(text.substr(slash + 1), text.substr(0, slash));
}

bool is_word(const cmdlex::Token& token, std::string_view text) {
  const auto* word = token.as<cmdlex::Word>();
  return word && word->text == text;
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) support::next_utf8_char(text, pos);
  return count;
}

} // namespace cmd
