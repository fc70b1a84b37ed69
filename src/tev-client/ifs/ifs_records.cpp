#include "tev-client/ifs/ifs_records.hpp"

#include "tev-client/conn/exchange.hpp"

namespace tev {

std::expected<ReadFileReply, HostError> decode_read_reply(Frame&& reply) { return read_reply<ReadFileReply>(std::move(reply)); }

} // namespace tev

namespace ipc {

void Wire<tev::IfsEntry>::encode(Writer& w, const tev::IfsEntry& v) {
  w.text(v.name);
  ipc::encode(w, v.kind);
  w.u64(v.size);
  w.i64(v.modified);
  w.text(v.owner);
  w.u16(v.ccsid);
  ipc::encode(w, v.target);
}

tev::IfsEntry Wire<tev::IfsEntry>::decode(Reader& r) {
  tev::IfsEntry v;
  v.name = r.text();
  v.kind = ipc::decode<EntryKind>(r);
  v.size = r.u64();
  v.modified = r.i64();
  v.owner = r.text();
  v.ccsid = r.u16();
  v.target = ipc::decode<std::optional<std::string>>(r);
  return v;
}

void Wire<tev::DirectoryPage>::encode(Writer& w, const tev::DirectoryPage& v) {
  w.u32(v.total);
  ipc::encode(w, v.entries);
}

tev::DirectoryPage Wire<tev::DirectoryPage>::decode(Reader& r) {
  tev::DirectoryPage v;
  v.total = r.u32();
  v.entries = ipc::decode<std::vector<tev::IfsEntry>>(r);
  return v;
}

void Wire<tev::StatReply>::encode(Writer& w, const tev::StatReply& v) {
  ipc::encode(w, v.entry);
  w.u64(v.stamp);
}

tev::StatReply Wire<tev::StatReply>::decode(Reader& r) {
  tev::StatReply v;
  v.entry = ipc::decode<tev::IfsEntry>(r);
  v.stamp = r.u64();
  return v;
}

void Wire<tev::ReadFileRequest>::encode(Writer& w, const tev::ReadFileRequest& v) {
  w.text(v.path);
  w.u64(v.offset);
  w.u64(v.length);
  ipc::encode(w, v.data_ccsid);
}

tev::ReadFileRequest Wire<tev::ReadFileRequest>::decode(Reader& r) {
  tev::ReadFileRequest v;
  v.path = r.text();
  v.offset = r.u64();
  v.length = r.u64();
  v.data_ccsid = ipc::decode<std::optional<std::uint16_t>>(r);
  return v;
}

void Wire<tev::ReadFileReply>::encode(Writer& w, const tev::ReadFileReply& v) {
  w.u64(v.total);
  w.u64(v.next);
  w.bytes(v.data.bytes());
}

tev::ReadFileReply Wire<tev::ReadFileReply>::decode(Reader& r) {
  tev::ReadFileReply v;
  v.total = r.u64();
  v.next = r.u64();
  v.data = r.secret_bytes();
  return v;
}

void Wire<tev::WriteFileRequest>::encode(Writer& w, const tev::WriteFileRequest& v) {
  w.text(v.path);
  w.u8(v.mode);
  w.u64(v.offset);
  w.u16(v.file_ccsid);
  w.bytes(v.data);
  ipc::encode(w, v.data_ccsid);
}

tev::WriteFileRequest Wire<tev::WriteFileRequest>::decode(Reader& r) {
  tev::WriteFileRequest v;
  v.path = r.text();
  v.mode = r.u8();
  v.offset = r.u64();
  v.file_ccsid = r.u16();
  v.data = r.bytes();
  v.data_ccsid = ipc::decode<std::optional<std::uint16_t>>(r);
  return v;
}

} // namespace ipc
