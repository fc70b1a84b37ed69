/*
 * Converts the SQL option values to and from their texts, and the SQL records to and from wire
 * bytes. The text functions work by position in two tables that follow the enums' order, so both
 * directions stay in step. Each encode writes its fields in the order and widths its decode reads,
 * and the two must change together.
 */
#include "tev-client/sql/sql_records.hpp"

namespace tev {

namespace {
// Indexed by CommitLevel's value: a new level needs its text at the same position and a larger
// array size.
constexpr std::array<std::string_view, 5> kCommitTexts{"none", "readUncommitted", "readCommitted", "repeatableRead",
                                                       "serializable"};
constexpr std::array<std::string_view, 2> kNamingTexts{"sql", "system"};
} // namespace

std::string_view commit_level_text(CommitLevel level) { return kCommitTexts.at(static_cast<std::size_t>(level)); }
std::string_view naming_text(Naming naming) { return kNamingTexts.at(static_cast<std::size_t>(naming)); }

// The position found is cast back to the enum: "readCommitted" is at index 2 and gives
// ReadCommitted. The comparison is exact, so "ReadCommitted" gives nullopt, as does an empty text.
std::optional<CommitLevel> commit_level_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kCommitTexts.size(); ++i)
    if (kCommitTexts[i] == text) return static_cast<CommitLevel>(i);
  return std::nullopt;
}

std::optional<Naming> naming_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kNamingTexts.size(); ++i)
    if (kNamingTexts[i] == text) return static_cast<Naming>(i);
  return std::nullopt;
}

} // namespace tev

namespace ipc {

void Wire<tev::SqlOptions>::encode(Writer& w, const tev::SqlOptions& v) {
  ipc::encode(w, v.commit);
  ipc::encode(w, v.naming);
  ipc::encode(w, v.default_schema);
}

tev::SqlOptions Wire<tev::SqlOptions>::decode(Reader& r) {
  tev::SqlOptions v;
  v.commit = ipc::decode<tev::CommitLevel>(r);
  v.naming = ipc::decode<tev::Naming>(r);
  v.default_schema = ipc::decode<std::optional<std::string>>(r);
  return v;
}

// The widths matter as much as the order: reading scale as 32 bits would take in bytes of the
// fields after it and shift the rest.
void Wire<tev::SqlColumn>::encode(Writer& w, const tev::SqlColumn& v) {
  w.text(v.name);
  w.text(v.label);
  w.text(v.type);
  w.u32(v.length);
  w.u16(v.scale);
  w.boolean(v.nullable);
  w.u16(v.ccsid);
}

tev::SqlColumn Wire<tev::SqlColumn>::decode(Reader& r) {
  tev::SqlColumn v;
  v.name = r.text();
  v.label = r.text();
  v.type = r.text();
  v.length = r.u32();
  v.scale = r.u16();
  v.nullable = r.boolean();
  v.ccsid = r.u16();
  return v;
}

// Result columns go before parameters. Both lists have the same type, so an exchange would compile
// and make a parameter look like a result column.
void Wire<tev::PreparedStatement>::encode(Writer& w, const tev::PreparedStatement& v) {
  w.u32(v.statement);
  ipc::encode(w, v.columns);
  ipc::encode(w, v.parameters);
}

tev::PreparedStatement Wire<tev::PreparedStatement>::decode(Reader& r) {
  tev::PreparedStatement v;
  v.statement = r.u32();
  v.columns = ipc::decode<std::vector<tev::SqlColumn>>(r);
  v.parameters = ipc::decode<std::vector<tev::SqlColumn>>(r);
  return v;
}

// The cursor is optional because a statement without a result opens none; absence is encoded too,
// not replaced by a number such as 0.
void Wire<tev::ExecuteReply>::encode(Writer& w, const tev::ExecuteReply& v) {
  w.i64(v.rows_affected);
  ipc::encode(w, v.cursor);
}

tev::ExecuteReply Wire<tev::ExecuteReply>::decode(Reader& r) {
  tev::ExecuteReply v;
  v.rows_affected = r.i64();
  v.cursor = ipc::decode<std::optional<std::uint32_t>>(r);
  return v;
}

void Wire<tev::FetchRequest>::encode(Writer& w, const tev::FetchRequest& v) {
  w.u32(v.cursor);
  w.u32(v.max_rows);
}

tev::FetchRequest Wire<tev::FetchRequest>::decode(Reader& r) {
  tev::FetchRequest v;
  v.cursor = r.u32();
  v.max_rows = r.u32();
  return v;
}

// The end flag travels separately from the rows, so a page that holds rows can also be the last
// one.
void Wire<tev::FetchReply>::encode(Writer& w, const tev::FetchReply& v) {
  ipc::encode(w, v.rows);
  w.boolean(v.end);
}

tev::FetchReply Wire<tev::FetchReply>::decode(Reader& r) {
  tev::FetchReply v;
  v.rows = ipc::decode<std::vector<ipc::SqlRow>>(r);
  v.end = r.boolean();
  return v;
}

} // namespace ipc
