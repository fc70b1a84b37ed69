/*
 * Builds the host description from a SystemInfo reply and moves SystemInfo, JobInfo and the text
 * triples to and from the wire. Each encoder and its decoder use the same field order, so a change
 * to one needs the same change in the other.
 */
#include "tev-client/session/system_info.hpp"

namespace tev {

HostInfo host_info(const SystemInfo& info, std::uint16_t tev_version) {
  HostInfo out{info.name, info.product, info.version, std::nullopt, std::nullopt, tev_version};
  if (!info.serial.empty()) out.serial = info.serial;
  for (const auto& p : info.properties) {
    // The first model property decides, even when its value is empty: ("model", "") followed by
    // ("model", "A1") leaves the model unset.
    if (p.first != "model") continue;
    if (!p.second.empty()) out.model = p.second;
    break;
  }
  return out;
}

} // namespace tev

namespace ipc {

void Wire<tev::TextTriple>::encode(Writer& w, const tev::TextTriple& v) {
  w.text(v.first);
  w.text(v.second);
  w.text(v.third);
}

tev::TextTriple Wire<tev::TextTriple>::decode(Reader& r) {
  tev::TextTriple v;
  v.first = r.text();
  v.second = r.text();
  v.third = r.text();
  return v;
}

void Wire<tev::SystemInfo>::encode(Writer& w, const tev::SystemInfo& v) {
  w.text(v.name);
  w.text(v.product);
  w.text(v.version);
  w.text(v.serial);
  w.u64(v.number);
  ipc::encode(w, v.properties);
}

tev::SystemInfo Wire<tev::SystemInfo>::decode(Reader& r) {
  tev::SystemInfo v;
  v.name = r.text();
  v.product = r.text();
  v.version = r.text();
  v.serial = r.text();
  v.number = r.u64();
  v.properties = ipc::decode<std::vector<tev::TextTriple>>(r);
  return v;
}

void Wire<tev::JobInfo>::encode(Writer& w, const tev::JobInfo& v) {
  ipc::encode(w, v.job);
  w.text(v.text);
}

tev::JobInfo Wire<tev::JobInfo>::decode(Reader& r) {
  tev::JobInfo v;
  v.job = ipc::decode<ipc::JobId>(r);
  v.text = r.text();
  return v;
}

} // namespace ipc
