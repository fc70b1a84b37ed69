/*
 * Small helpers that read token lists and names for the statement and keyword checks; they report
 * nothing and leave diagnostics to their callers.
 */
#include "cmd/check/value_forms.hpp"

#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace cmd {

std::optional<std::string> single_text(const cmdlex::TokenList& values) {
  if (values.size() != 1) return std::nullopt;
  return cmdlex::cmd_render_token(values.front());
}

// Splits at the first slash: MYLIB/MYPGM gives the name MYPGM and the library MYLIB. Without a
// slash the library is passed as empty.
cmdlex::QualifiedName qualified_value(std::string_view text) {
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return cmdlex::cmd_qualified_name(text, {});
  return cmdlex::cmd_qualified_name(text.substr(slash + 1), text.substr(0, slash));
}

bool is_word(const cmdlex::Token& token, std::string_view text) {
  const auto* word = token.as<cmdlex::Word>();
  return word && word->text == text;
}

bool is_keyword_name(std::string_view k) {
  auto letter = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::size_t count = 0;
  // next_utf8_char moves pos forward, so count is in characters and not bytes, and is 0 for the
  // first one.
  for (std::size_t pos = 0; pos < k.size(); ++count) {
    char32_t c = support::next_utf8_char(k, pos);
    if (count == 0 ? !letter(c) : !letter(c) && !(c >= '0' && c <= '9') && !msgcat::is_name_special(c)) return false;
  }
  return count >= 1 && count <= 10;
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) support::next_utf8_char(text, pos);
  return count;
}

} // namespace cmd
