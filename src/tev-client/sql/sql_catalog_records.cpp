/*
 * Turns the catalogue records into wire bytes and back, and gives the kinds of tables and routines
 * their texts. The calls here write no field names: an encode and its decode agree only because
 * both go through the fields in the same order with the same types. A field added, dropped or
 * moved in one therefore needs the same change in the other and at the peer. The functions share
 * no state; what carries over from one field to the next is the position of the Writer or Reader.
 */
#include "tev-client/sql/sql_catalog_records.hpp"

namespace tev {

// The enumerator's value is the index, so the texts must stay in the order of TableKind:
// PhysicalFile is 3 and gives "physicalFile". For a value outside the enum, such as 5, at() throws
// std::out_of_range.
std::string_view table_kind_text(TableKind kind) {
  static constexpr std::array<std::string_view, 5> texts{"table", "view", "alias", "physicalFile", "logicalFile"};
  return texts.at(static_cast<std::size_t>(kind));
}

// The returned view points at a string literal, so it stays valid after the call.
std::string_view routine_kind_text(RoutineKind kind) {
  static constexpr std::array<std::string_view, 2> texts{"procedure", "function"};
  return texts.at(static_cast<std::size_t>(kind));
}

} // namespace tev

namespace ipc {

void Wire<tev::SchemaQuery>::encode(Writer& w, const tev::SchemaQuery& v) {
  w.text(v.pattern);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::SchemaQuery Wire<tev::SchemaQuery>::decode(Reader& r) {
  tev::SchemaQuery v;
  v.pattern = r.text();
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

// The kinds are passed on even when the list is empty, since an empty list is what asks for every
// kind.
void Wire<tev::TableQuery>::encode(Writer& w, const tev::TableQuery& v) {
  w.text(v.schema);
  w.text(v.pattern);
  ipc::encode(w, v.kinds);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::TableQuery Wire<tev::TableQuery>::decode(Reader& r) {
  tev::TableQuery v;
  v.schema = r.text();
  v.pattern = r.text();
  v.kinds = ipc::decode<std::vector<tev::TableKind>>(r);
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::RoutineQuery>::encode(Writer& w, const tev::RoutineQuery& v) {
  w.text(v.schema);
  w.text(v.pattern);
  ipc::encode(w, v.kinds);
  w.u32(v.offset);
  w.u32(v.limit);
}

// The element type has to be named for the kinds: the value 1 is Function here but View in a
// TableQuery.
tev::RoutineQuery Wire<tev::RoutineQuery>::decode(Reader& r) {
  tev::RoutineQuery v;
  v.schema = r.text();
  v.pattern = r.text();
  v.kinds = ipc::decode<std::vector<tev::RoutineKind>>(r);
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

// Both fields are texts, so swapping them in one direction would still compile and exchange schema
// and table.
void Wire<tev::TableName>::encode(Writer& w, const tev::TableName& v) {
  w.text(v.schema);
  w.text(v.table);
}

tev::TableName Wire<tev::TableName>::decode(Reader& r) {
  tev::TableName v;
  v.schema = r.text();
  v.table = r.text();
  return v;
}

void Wire<tev::SchemaItem>::encode(Writer& w, const tev::SchemaItem& v) {
  w.text(v.name);
  w.text(v.text);
}

tev::SchemaItem Wire<tev::SchemaItem>::decode(Reader& r) {
  tev::SchemaItem v;
  v.name = r.text();
  v.text = r.text();
  return v;
}

void Wire<tev::TableItem>::encode(Writer& w, const tev::TableItem& v) {
  w.text(v.schema);
  w.text(v.name);
  ipc::encode(w, v.kind);
  w.text(v.text);
}

tev::TableItem Wire<tev::TableItem>::decode(Reader& r) {
  tev::TableItem v;
  v.schema = r.text();
  v.name = r.text();
  v.kind = ipc::decode<tev::TableKind>(r);
  v.text = r.text();
  return v;
}

// Overloaded routines can share schema and name; the specific name tells them apart.
void Wire<tev::RoutineItem>::encode(Writer& w, const tev::RoutineItem& v) {
  w.text(v.schema);
  w.text(v.name);
  w.text(v.specific);
  ipc::encode(w, v.kind);
  w.text(v.text);
}

tev::RoutineItem Wire<tev::RoutineItem>::decode(Reader& r) {
  tev::RoutineItem v;
  v.schema = r.text();
  v.name = r.text();
  v.specific = r.text();
  v.kind = ipc::decode<tev::RoutineKind>(r);
  v.text = r.text();
  return v;
}

// An index over several columns is one record, with all its column names in the closing list.
void Wire<tev::IndexItem>::encode(Writer& w, const tev::IndexItem& v) {
  w.text(v.schema);
  w.text(v.name);
  w.boolean(v.unique);
  ipc::encode(w, v.columns);
}

tev::IndexItem Wire<tev::IndexItem>::decode(Reader& r) {
  tev::IndexItem v;
  v.schema = r.text();
  v.name = r.text();
  v.unique = r.boolean();
  v.columns = ipc::decode<std::vector<std::string>>(r);
  return v;
}

} // namespace ipc
