/*
 * Pairs the variables of a parsed token tree with their places in the source text by moving two
 * walks forward together, one over an explicit stack of token lists and one over the text cursor.
 */
#include "cmd/analysis/variable_refs.hpp"

#include <utility>

namespace cmd {

void collect_variable_refs(const cmdlex::TokenList& tokens, msgcat::TextCursor& cursor,
                           std::vector<lsp::Reference>& references) {
  // Depth first, in source order, without recursion: tokens may nest as deep as a line allows.
  std::vector<std::pair<const cmdlex::TokenList*, std::size_t>> stack{{&tokens, 0}};
  while (!stack.empty()) {
    auto& [list, next] = stack.back();
    if (next == list->size()) {
      stack.pop_back();
      continue;
    }
    // The index advances before a child list is pushed, since emplace_back may reallocate the
    // stack and leave list and next dangling.
    const cmdlex::Token& token = (*list)[next++];
    if (const auto* variable = token.as<cmdlex::Variable>()) {
      if (auto found = cursor.find_next("&" + variable->name)) {
        lsp::Span span{found->start, found->end, found->line, found->column, found->end_line, found->end_column};
        // A match of "&K" at offsets 10 to 12 becomes 11 to 12, the name alone.
        if (span.start < span.end) span.start += 1;
        if (span.start_column < span.end_column) span.start_column += 1;
        references.push_back(lsp::Reference{std::nullopt, variable->name, 0, span, lsp::NameKind::Keyword});
      }
    } else if (token.kind() == cmdlex::TokenKind::Keyword || token.kind() == cmdlex::TokenKind::Builtin ||
               token.kind() == cmdlex::TokenKind::Group) {
      stack.emplace_back(token.children(), 0);
    }
  }
}

} // namespace cmd
