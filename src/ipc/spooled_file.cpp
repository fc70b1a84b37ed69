/*
 * Maps a spooled file listing entry to its wire fields and back, with nested ids and enumerations
 * delegated to their own Wire forms. Both functions must change together, as the fields follow one
 * another without names.
 */
#include "ipc/spooled_file.hpp"

namespace ipc {

void Wire<SpooledFile>::encode(Writer& w, const SpooledFile& v) {
  ipc::encode(w, v.id);
  ipc::encode(w, v.status);
  ipc::encode(w, v.outq);
  w.text(v.user);
  w.text(v.user_data);
  w.text(v.form_type);
  ipc::encode(w, v.device_type);
  w.u32(v.pages);
  w.u16(v.copies);
  w.u64(v.size);
  w.i64(v.created);
}

SpooledFile Wire<SpooledFile>::decode(Reader& r) {
  SpooledFile v;
  v.id = ipc::decode<SpooledFileId>(r);
  v.status = ipc::decode<SpoolStatus>(r);
  v.outq = ipc::decode<ObjectName>(r);
  v.user = r.text();
  v.user_data = r.text();
  v.form_type = r.text();
  v.device_type = ipc::decode<DeviceType>(r);
  // The four numbers from here on take 4 + 2 + 8 + 8 = 22 bytes.
  v.pages = r.u32();
  v.copies = r.u16();
  v.size = r.u64();
  v.created = r.i64();
  return v;
}

} // namespace ipc
