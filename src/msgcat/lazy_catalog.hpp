// A process-wide catalogue that is built on first use: the first caller runs the loader, callers
// arriving meanwhile wait for it, and everyone afterwards shares the same read-only catalogue
// without locking. Declare one as a function-local or namespace-scope static per document:
//
//   const MessageCatalog& my_messages() {
//     static const LazyCatalog catalog([] { return parse_catalog(my_document()); });
//     return catalog.get();
//   }
#pragma once

#include <mutex>
#include <optional>

#include "msgcat/catalog.hpp"

namespace msgcat {

class LazyCatalog {
public:
  using Loader = MessageCatalog (*)();

  explicit LazyCatalog(Loader loader) noexcept : loader_(loader) {}
  LazyCatalog(const LazyCatalog&) = delete;
  LazyCatalog& operator=(const LazyCatalog&) = delete;

  const MessageCatalog& get() const {
    std::call_once(once_, [this] { catalog_.emplace(loader_()); });
    return *catalog_;
  }

private:
  Loader loader_;
  mutable std::once_flag once_;
  mutable std::optional<MessageCatalog> catalog_;
};

} // namespace msgcat
