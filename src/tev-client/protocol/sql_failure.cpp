#include "tev-client/protocol/sql_failure.hpp"

namespace ipc {

void Wire<tev::SqlFailure>::encode(Writer& w, const tev::SqlFailure& v) {
  w.text(v.sqlstate);
  w.i32(v.sqlcode);
  ipc::encode(w, v.row);
}

tev::SqlFailure Wire<tev::SqlFailure>::decode(Reader& r) {
  tev::SqlFailure v;
  v.sqlstate = r.text();
  v.sqlcode = r.i32();
  v.row = ipc::decode<std::optional<std::uint32_t>>(r);
  return v;
}

} // namespace ipc
