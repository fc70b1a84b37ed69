/*
 * Puts the catalogue's filters and entries into bytes and reads them back, field by field. The
 * calls pass values only, with no field names, so each decode must read the same fields in the
 * same order and widths as its encode. Texts and integers go straight to the Writer or Reader,
 * while lists, optionals and the enum go through ipc::encode and ipc::decode. Each decode fills a
 * default-made record and returns it, with no check of the values here.
 */
#include "tev-client/develop/catalogue_records.hpp"

namespace ipc {

void Wire<tev::LibraryFilter>::encode(Writer& w, const tev::LibraryFilter& v) {
  w.text(v.pattern);
  w.u32(v.offset);
  w.u32(v.limit);
}
tev::LibraryFilter Wire<tev::LibraryFilter>::decode(Reader& r) {
  tev::LibraryFilter v;
  v.pattern = r.text();
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::ObjectFilter>::encode(Writer& w, const tev::ObjectFilter& v) {
  w.text(v.library);
  w.text(v.pattern);
  // The codec follows from the member's type here, while decode has to name that type itself.
  // Changing the type of either field therefore means changing both functions.
  ipc::encode(w, v.types);
  ipc::encode(w, v.attribute);
  w.u32(v.offset);
  w.u32(v.limit);
}
tev::ObjectFilter Wire<tev::ObjectFilter>::decode(Reader& r) {
  tev::ObjectFilter v;
  v.library = r.text();
  v.pattern = r.text();
  v.types = ipc::decode<std::vector<std::string>>(r);
  v.attribute = ipc::decode<std::optional<std::string>>(r);
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::MemberFilter>::encode(Writer& w, const tev::MemberFilter& v) {
  w.text(v.library);
  w.text(v.file);
  w.text(v.pattern);
  w.u32(v.offset);
  w.u32(v.limit);
}
tev::MemberFilter Wire<tev::MemberFilter>::decode(Reader& r) {
  tev::MemberFilter v;
  v.library = r.text();
  v.file = r.text();
  v.pattern = r.text();
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

// All three fields are texts, so two swapped on one side would still decode, and the query would
// name the wrong object.
void Wire<tev::ObjectQuery>::encode(Writer& w, const tev::ObjectQuery& v) {
  w.text(v.library);
  w.text(v.object);
  w.text(v.type);
}
tev::ObjectQuery Wire<tev::ObjectQuery>::decode(Reader& r) {
  tev::ObjectQuery v;
  v.library = r.text();
  v.object = r.text();
  v.type = r.text();
  return v;
}

void Wire<tev::LibraryEntry>::encode(Writer& w, const tev::LibraryEntry& v) {
  w.text(v.name);
  ipc::encode(w, v.kind);
  w.text(v.text);
}
tev::LibraryEntry Wire<tev::LibraryEntry>::decode(Reader& r) {
  tev::LibraryEntry v;
  v.name = r.text();
  // The type named here must be that of LibraryEntry::kind, from which encode picks its codec.
  v.kind = ipc::decode<tev::LibraryKind>(r);
  v.text = r.text();
  return v;
}

void Wire<tev::ObjectEntry>::encode(Writer& w, const tev::ObjectEntry& v) {
  w.text(v.library);
  w.text(v.object);
  w.text(v.type);
  w.text(v.attribute);
  w.text(v.text);
  w.u64(v.size);
  w.u64(v.changed);
  w.text(v.owner);
}
tev::ObjectEntry Wire<tev::ObjectEntry>::decode(Reader& r) {
  tev::ObjectEntry v;
  v.library = r.text();
  v.object = r.text();
  v.type = r.text();
  v.attribute = r.text();
  v.text = r.text();
  v.size = r.u64();
  v.changed = r.u64();
  v.owner = r.text();
  return v;
}

void Wire<tev::ObjectProperty>::encode(Writer& w, const tev::ObjectProperty& v) {
  w.text(v.name);
  w.text(v.value);
}
tev::ObjectProperty Wire<tev::ObjectProperty>::decode(Reader& r) {
  tev::ObjectProperty v;
  v.name = r.text();
  v.value = r.text();
  return v;
}

void Wire<tev::MemberEntry>::encode(Writer& w, const tev::MemberEntry& v) {
  w.text(v.member);
  w.text(v.type);
  w.text(v.text);
  // The record count takes 32 bits and the two time stamps 64 each; a different width on one side
  // would shift everything read after it.
  w.u32(v.records);
  w.u64(v.created);
  w.u64(v.changed);
}
tev::MemberEntry Wire<tev::MemberEntry>::decode(Reader& r) {
  tev::MemberEntry v;
  v.member = r.text();
  v.type = r.text();
  v.text = r.text();
  v.records = r.u32();
  v.created = r.u64();
  v.changed = r.u64();
  return v;
}

} // namespace ipc
