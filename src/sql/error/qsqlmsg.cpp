/*
 * Keeps the catalogue in a function-local static, which is initialised once even under concurrent
 * calls.
 */
#include "sql/error/qsqlmsg.hpp"

#include "msgcat/lazy_catalog.hpp"

namespace sql {

const msgcat::MessageCatalog& qsqlmsg_catalog() {
  static const msgcat::LazyCatalog catalog([] { return msgcat::parse_catalog(qsqlmsg_document()); });
  return catalog.get();
}

} // namespace sql
