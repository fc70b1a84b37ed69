// Filling the framework's symbol list: the one way every front end appends a declared name.
// Standard library only, like records.hpp, so front ends use it without depending on the server.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lsp-common/records.hpp"

namespace lsp {

// Appends a symbol of the document itself (source 0, no container) named by text with the ASCII
// letters a-z upper-cased.
inline void add_symbol(std::vector<Symbol>& symbols, std::string_view name, NameKind kind, Span span,
                       std::string detail) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  symbols.push_back(Symbol{
      .name = std::move(upper),
      .detail = std::move(detail),
      .container = std::nullopt,
      .source = 0,
      .span = span,
      .kind = kind,
  });
}

} // namespace lsp
