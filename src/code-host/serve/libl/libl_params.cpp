/*
 * Decodes the parameters of libl.set: each key is bound to a field of the record first, and one
 * read then fills them or returns a fault instead.
 */
#include "code-host/serve/libl/libl_params.hpp"

namespace codehost::libl {

using json::Presence;

json::Decoded<LiblSetParams> read_libl_set_params(json::Value& params) {
  LiblSetParams p;
  json::RecordReader reader("LiblSetParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("user", Presence::Required, json::into(p.user))
      .field("current", Presence::OrNull, json::into(p.current));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::libl
