// The SQL message file QSQLMSG, carried in the program image (src/sql/qsqlmsg.toml) and parsed
// on first use.
#pragma once

#include <string_view>

#include "msgcat/catalog.hpp"

namespace sql {

// The process-wide QSQLMSG catalogue: parsed once by the first caller, shared afterwards.
const msgcat::MessageCatalog& qsqlmsg_catalog();

// The embedded document itself.
std::string_view qsqlmsg_document();

} // namespace sql
