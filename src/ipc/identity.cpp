/*
 * Turns job, object and spooled file names into wire fields and back. Each decode must read in
 * exactly the order its encode writes, since nothing on the wire names a field.
 */
#include "ipc/identity.hpp"

namespace ipc {

void Wire<JobId>::encode(Writer& w, const JobId& v) {
  w.text(v.name);
  w.text(v.user);
  w.text(v.number);
}

JobId Wire<JobId>::decode(Reader& r) {
  JobId v;
  v.name = r.text();
  v.user = r.text();
  v.number = r.text();
  return v;
}

void Wire<ObjectName>::encode(Writer& w, const ObjectName& v) {
  w.text(v.library);
  w.text(v.name);
}

ObjectName Wire<ObjectName>::decode(Reader& r) {
  ObjectName v;
  v.library = r.text();
  v.name = r.text();
  return v;
}

void Wire<SpooledFileId>::encode(Writer& w, const SpooledFileId& v) {
  // The job's three texts come first, so a spooled file id is four texts followed by a 32-bit
  // number.
  ipc::encode(w, v.job);
  w.text(v.file);
  w.u32(v.number);
}

SpooledFileId Wire<SpooledFileId>::decode(Reader& r) {
  SpooledFileId v;
  v.job = ipc::decode<JobId>(r);
  v.file = r.text();
  v.number = r.u32();
  return v;
}

} // namespace ipc
