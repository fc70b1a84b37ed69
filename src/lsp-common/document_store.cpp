/*
 * Wraps a map from URI text to open document. Lookups take a string_view without building a
 * string, and a missing URI gives null from find and is ignored by erase.
 */
#include "lsp-common/document_store.hpp"

namespace lsp {

const OpenDocument* DocumentStore::find(std::string_view uri) const {
  auto it = documents_.find(uri);
  return it == documents_.end() ? nullptr : &it->second;
}

// The pointer stays usable while other documents are added or removed, but not after this URI is
// erased.
OpenDocument* DocumentStore::find(std::string_view uri) {
  auto it = documents_.find(uri);
  return it == documents_.end() ? nullptr : &it->second;
}

void DocumentStore::put(OpenDocument document) {
  // The key is copied first because the document, with its uri, is moved in the next statement.
  std::string key = document.uri;
  documents_.insert_or_assign(std::move(key), std::move(document));
}

void DocumentStore::erase(std::string_view uri) {
  if (auto it = documents_.find(uri); it != documents_.end()) documents_.erase(it);
}

std::vector<std::string> DocumentStore::uris() const {
  std::vector<std::string> out;
  out.reserve(documents_.size());
  for (const auto& [uri, document] : documents_) out.push_back(uri);
  return out;
}

} // namespace lsp
