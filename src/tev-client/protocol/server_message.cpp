#include "tev-client/protocol/server_message.hpp"

namespace ipc {

void Wire<tev::ServerMessage>::encode(Writer& w, const tev::ServerMessage& v) {
  w.text(v.id);
  w.u8(v.severity);
  w.bytes(v.data);
  w.text(v.text);
  w.text(v.help);
}

tev::ServerMessage Wire<tev::ServerMessage>::decode(Reader& r) {
  tev::ServerMessage v;
  v.id = r.text();
  v.severity = r.u8();
  v.data = r.bytes();
  v.text = r.text();
  v.help = r.text();
  return v;
}

} // namespace ipc
