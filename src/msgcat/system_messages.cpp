/*
 * Keeps one catalogue in a function-local static, so that calls share it.
 */
#include "msgcat/system_messages.hpp"

#include "msgcat/lazy_catalog.hpp"

namespace msgcat {

const MessageCatalog& system_messages() {
  static const LazyCatalog catalog([] { return parse_catalog(qcpfmsg_document()); });
  return catalog.get();
}

} // namespace msgcat
