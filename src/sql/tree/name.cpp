/*
 * Makes ordinary names by upper-casing ASCII letters byte by byte and gives names their display
 * text, so a delimited a"b shows as "a""b".
 */
#include "sql/tree/name.hpp"

namespace sql {

Name Name::from_word(std::string_view word) {
  Name name;
  name.text.reserve(word.size());
  for (char c : word) name.text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

std::string name_text(const Name& name) {
  if (!name.delimited) return name.text;
  std::string out = "\"";
  for (char c : name.text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

} // namespace sql
