/*
 * Gives callers one shared message catalogue, parsed from the QRPGLEMSG document.
 */
#include "rpg/messages/qrpglemsg.hpp"

#include "msgcat/lazy_catalog.hpp"

namespace rpg {

const msgcat::MessageCatalog& qrpglemsg_catalog() {
  static const msgcat::LazyCatalog catalog([] { return msgcat::parse_catalog(qrpglemsg_document()); });
  return catalog.get();
}

} // namespace rpg
