/*
 * Builds the greeting payload and converts the host's answer to and from its wire form. The wire
 * carries no field names, so encode and decode must list the same fields in the same order; a
 * change to one needs the matching change in the other.
 */
#include "tev-client/conn/hello_reply.hpp"

namespace tev {

support::SecretBytes hello_payload(std::uint16_t min_version, std::uint16_t max_version) {
  support::SecretBytes out;
  ipc::Writer w(out);
  w.u16(min_version);
  w.u16(max_version);
  w.text(kClientName);
  w.text(kClientVersion);
  w.u32(0);
  return out;
}

} // namespace tev

namespace ipc {

void Wire<tev::HelloReply>::encode(Writer& w, const tev::HelloReply& v) {
  w.u16(v.version);
  w.text(v.system_name);
  w.text(v.system_release);
  ipc::encode(w, v.services);
  ipc::encode(w, v.texts);
  ipc::encode(w, v.sign_on_methods);
}

tev::HelloReply Wire<tev::HelloReply>::decode(Reader& r) {
  tev::HelloReply v;
  v.version = r.u16();
  v.system_name = r.text();
  v.system_release = r.text();
  v.services = ipc::decode<std::vector<tev::Service>>(r);
  v.texts = ipc::decode<std::vector<std::string>>(r);
  v.sign_on_methods = ipc::decode<std::vector<ipc::SignOnMethod>>(r);
  return v;
}

} // namespace ipc
