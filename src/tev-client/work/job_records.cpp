/*
 * Converts the job records to and from their wire form. The fields carry no names or tags of their
 * own here, so each decode must read in exactly the order and widths its encode wrote, and a
 * change to one side needs the same change to the other. No decode checks the reader: a record is
 * returned even after a failed read, and the caller has to ask the reader whether it can be used.
 */
#include "tev-client/work/job_records.hpp"

namespace ipc {

void Wire<tev::JobEntry>::encode(Writer& w, const tev::JobEntry& v) {
  ipc::encode(w, v.job);
  ipc::encode(w, v.state);
  w.text(v.status);
  w.text(v.type);
  w.text(v.subsystem);
  w.text(v.function);
  w.i64(v.entered);
}

tev::JobEntry Wire<tev::JobEntry>::decode(Reader& r) {
  tev::JobEntry v;
  v.job = ipc::decode<JobId>(r);
  v.state = ipc::decode<tev::JobState>(r);
  v.status = r.text();
  v.type = r.text();
  v.subsystem = r.text();
  v.function = r.text();
  v.entered = r.i64();
  return v;
}

// The selection travels as a counted byte sequence; the user profile's UTF-8 bytes make it, so
// it reads back as a text.
void Wire<tev::JobListRequest>::encode(Writer& w, const tev::JobListRequest& v) {
  w.text(v.user);
  ipc::encode(w, v.state);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::JobListRequest Wire<tev::JobListRequest>::decode(Reader& r) {
  tev::JobListRequest v;
  v.user = r.text();
  // A missing state stays nullopt and so remains distinct from Active, the first state.
  v.state = ipc::decode<std::optional<tev::JobState>>(r);
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::EndJobRequest>::encode(Writer& w, const tev::EndJobRequest& v) {
  ipc::encode(w, v.job);
  // Written by hand as one byte, 1 or 0, and read back with boolean(), so both sides must keep to
  // that form.
  w.u8(v.immediately ? 1 : 0);
  // The delay is written whether or not the job ends immediately. Being optional, an unnamed delay
  // stays distinct from a delay of 0.
  ipc::encode(w, v.delay);
}

tev::EndJobRequest Wire<tev::EndJobRequest>::decode(Reader& r) {
  tev::EndJobRequest v;
  v.job = ipc::decode<JobId>(r);
  v.immediately = r.boolean();
  v.delay = ipc::decode<std::optional<std::uint32_t>>(r);
  return v;
}

void Wire<tev::JobLogRequest>::encode(Writer& w, const tev::JobLogRequest& v) {
  ipc::encode(w, v.job);
  w.u32(v.offset);
  w.u32(v.count);
}

tev::JobLogRequest Wire<tev::JobLogRequest>::decode(Reader& r) {
  tev::JobLogRequest v;
  v.job = ipc::decode<JobId>(r);
  v.offset = r.u32();
  v.count = r.u32();
  return v;
}

void Wire<tev::JobLogEntry>::encode(Writer& w, const tev::JobLogEntry& v) {
  ipc::encode(w, v.message);
  ipc::encode(w, v.type);
  w.i64(v.sent);
  w.text(v.from);
  w.text(v.to);
}

tev::JobLogEntry Wire<tev::JobLogEntry>::decode(Reader& r) {
  tev::JobLogEntry v;
  v.message = ipc::decode<tev::ServerMessage>(r);
  v.type = ipc::decode<MessageType>(r);
  v.sent = r.i64();
  v.from = r.text();
  v.to = r.text();
  return v;
}

} // namespace ipc
