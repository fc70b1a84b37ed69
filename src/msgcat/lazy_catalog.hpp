// A process-wide document that is built on first use: the first caller runs the loader, callers
// arriving meanwhile wait for it, and everyone afterwards shares the same read-only result
// without locking. Declare one as a function-local or namespace-scope static per document:
//
//   const MessageCatalog& my_messages() {
//     static const LazyCatalog catalog([] { return parse_catalog(my_document()); });
//     return catalog.get();
//   }
//
// A loader that throws leaves the document unbuilt; the next caller runs it again.
#pragma once

#include <mutex>
#include <optional>

#include "msgcat/catalog.hpp"

namespace msgcat {

template <class T> class LazyDocument {
public:
  using Loader = T (*)();

  explicit LazyDocument(Loader loader) noexcept : loader_(loader) {}
  LazyDocument(const LazyDocument&) = delete;
  LazyDocument& operator=(const LazyDocument&) = delete;

  const T& get() const {
    std::call_once(once_, [this] { value_.emplace(loader_()); });
    return *value_;
  }

private:
  Loader loader_;
  mutable std::once_flag once_;
  mutable std::optional<T> value_;
};

using LazyCatalog = LazyDocument<MessageCatalog>;

} // namespace msgcat
