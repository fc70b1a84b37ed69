/*
 * Builds the completion list in two parts: one item for each fixed word, then, when an analysis is
 * given, one for each symbol that is visible at the cursor and whose name has not been offered
 * yet.
 */
#include "lsp-common/completion.hpp"

#include <unordered_set>

#include "lsp-common/display_name.hpp"
#include "lsp-common/kind_tables.hpp"
#include "lsp-common/text_util.hpp"

namespace lsp {

json::Value completion_items(std::span<const CompletionWord> words, const AnalyzedDocument* document,
                             std::optional<std::string_view> procedure) {
  json::Array items;
  items.reserve(words.size() + (document ? document->symbols.size() : 0));
  for (const CompletionWord& word : words)
    items.push_back(json::Value::object({{"label", word.label},
                                         {"kind", completion_item_kind(word.kind)},
                                         {"detail", word_detail(word.kind)}}));
  if (document) {
    std::unordered_set<std::string> procedures;
    for (const Symbol& s : document->symbols)
      if (s.kind == NameKind::Procedure) procedures.insert(ascii_upper(s.name));
    // Upper-cased names already given out. A name is added only after the container test below, so
    // a hidden local cannot take the place of a later visible symbol of the same name.
    std::unordered_set<std::string> offered;
    for (const Symbol& s : document->symbols) {
      if (s.container && !procedures.empty() && procedures.contains(ascii_upper(*s.container)) &&
          !(procedure && ascii_equal_ignoring_case(*procedure, *s.container)))
        continue;
      if (!offered.insert(ascii_upper(s.name)).second) continue;
      json::Value item = json::Value::object({{"label", display_name(document->sources, s)},
                                              {"kind", completion_item_kind(s.kind)}});
      if (!s.detail.empty()) item.set("detail", s.detail);
      // Fixed words carry no sortText, so editors sort them by label; the leading "0" puts a
      // symbol FOO, as "0FOO", ahead of a word such as AND.
      item.set("sortText", "0" + s.name);
      items.push_back(std::move(item));
    }
  }
  return json::Value(std::move(items));
}

} // namespace lsp
