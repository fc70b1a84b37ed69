// The editor's open documents, keyed by the URI text exactly as the editor sent it and walked in
// ascending byte order of those texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/language_support.hpp"

namespace lsp {

struct OpenDocument {
  std::string uri;
  std::string text;
  DocumentIdentity identity; // derived once, when the document is opened
  std::int32_t version = 0;
  // Changes with every didOpen and every applied didChange, never repeating within a session, so
  // an analysis can tell whether it was made from the current text.
  std::uint64_t generation = 0;
};

class DocumentStore {
public:
  const OpenDocument* find(std::string_view uri) const;
  OpenDocument* find(std::string_view uri);
  // Replaces any document under the same URI whole.
  void put(OpenDocument document);
  void erase(std::string_view uri);
  // The URI texts of all open documents, in key order.
  std::vector<std::string> uris() const;
  std::size_t size() const { return documents_.size(); }

  auto begin() const { return documents_.begin(); }
  auto end() const { return documents_.end(); }

private:
  std::map<std::string, OpenDocument, std::less<>> documents_;
};

} // namespace lsp
