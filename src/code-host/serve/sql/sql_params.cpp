/*
 * Turns the JSON params of the sql methods into typed records. Each read function fills a local
 * record through a RecordReader, whose field calls pair a key with a presence rule and a setter,
 * and returns the record or the reader's fault. The setters built here hold references into that
 * local record, so they are good only while the read function runs. The order of the field calls
 * is part of the protocol, because params may also come as an array.
 */
#include "code-host/serve/sql/sql_params.hpp"

#include <array>
#include <string_view>

namespace codehost::sql {

using json::Presence;

namespace {

// The setter keeps a reference to out, so out must outlive the reader. A failed read returns its
// error before out is touched.
json::FieldReader into_u64(std::uint64_t& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto read = json::read_u64(value);
    if (!read) return std::move(read.error());
    out = *read;
    return std::nullopt;
  };
}

// The words of each enumeration, in the order of its values.
constexpr std::array<std::string_view, 5> kCommitWords{"none", "readUncommitted", "readCommitted", "repeatableRead",
                                                       "serializable"};
constexpr std::array<std::string_view, 2> kNamingWords{"sql", "system"};
constexpr std::array<std::string_view, 5> kTableKindWords{"table", "view", "alias", "physicalFile", "logicalFile"};
constexpr std::array<std::string_view, 2> kRoutineKindWords{"procedure", "function"};

// Captures words by reference, which holds because the tables passed in have static storage.
template <class Enum, std::size_t N>
json::FieldReader into_word(std::optional<Enum>& out, const std::array<std::string_view, N>& words) {
  return [&out, &words](json::Value& value) -> std::optional<json::DecodeError> {
    auto read = json::read_word(value, words);
    if (!read) return std::move(read.error());
    // The position of the word is the enumerator's value: "readCommitted" is index 2 and becomes
    // the commit level with value 2. Moving a word within its table would silently change what it
    // selects.
    out = static_cast<Enum>(*read);
    return std::nullopt;
  };
}

template <class Enum, std::size_t N>
json::FieldReader into_words(std::vector<Enum>& out, const std::array<std::string_view, N>& words) {
  return [&out, &words](json::Value& value) -> std::optional<json::DecodeError> {
    // An unknown word is handed to read_sequence as an error, and out is replaced only when the
    // sequence as a whole succeeds. With the table words, ["view", "alias"] gives the values 1 and
    // 2.
    auto read = json::read_sequence<Enum>(value, [&words](const json::Value& item) -> json::Decoded<Enum> {
      auto index = json::read_word(item, words);
      if (!index) return std::unexpected(std::move(index.error()));
      return static_cast<Enum>(*index);
    });
    if (!read) return std::move(read.error());
    out = std::move(*read);
    return std::nullopt;
  };
}

} // namespace

// Tests zero apart from null, so both give 500, while 1 gives 1. No upper bound is applied.
std::uint32_t page_size(std::optional<std::uint32_t> max_rows) {
  return max_rows && *max_rows != 0 ? *max_rows : kDefaultPageSize;
}

// Keeps maxRows as it was sent; run_sql turns it into a row count through page_size.
json::Decoded<RunParams> read_run_params(json::Value& params) {
  RunParams p;
  json::RecordReader reader("RunParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("sql", Presence::Required, json::into(p.sql))
      .field("maxRows", Presence::OrNull, json::into(p.max_rows))
      .field("run", Presence::OrNull, json::into(p.run));
  // The reader returns a fault or nothing, so a set value means failure here, the reverse of a
  // Decoded result.
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<FetchParams> read_fetch_params(json::Value& params) {
  FetchParams p;
  json::RecordReader reader("FetchParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("cursor", Presence::Required, into_u64(p.cursor))
      .field("maxRows", Presence::OrNull, json::into(p.max_rows));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<CloseParams> read_close_params(json::Value& params) {
  CloseParams p;
  json::RecordReader reader("CloseParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("cursor", Presence::Required, into_u64(p.cursor));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// The optional name comes first, so the array form needs a null in its place to reach the id:
// [null, "7"].
json::Decoded<CancelParams> read_cancel_params(json::Value& params) {
  CancelParams p;
  json::RecordReader reader("CancelParams");
  reader.field("name", Presence::OrNull, json::into(p.name)).field("id", Presence::Required, json::into(p.id));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// An option left out stays an empty optional, which set_sql_options takes as "keep". A blank
// default schema passes through as text and is trimmed there.
json::Decoded<OptionsParams> read_options_params(json::Value& params) {
  OptionsParams p;
  json::RecordReader reader("OptionsParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("commit", Presence::OrNull, into_word(p.commit, kCommitWords))
      .field("naming", Presence::OrNull, into_word(p.naming, kNamingWords))
      .field("defaultSchema", Presence::OrNull, json::into(p.default_schema));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<SchemasParams> read_schemas_params(json::Value& params) {
  SchemasParams p;
  json::RecordReader reader("SchemasParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("pattern", Presence::OrNull, json::into(p.pattern));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// When kinds is left off the vector stays empty, so the result is the same as for an empty array.
json::Decoded<TablesParams> read_tables_params(json::Value& params) {
  TablesParams p;
  json::RecordReader reader("TablesParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("schema", Presence::Required, json::into(p.schema))
      .field("pattern", Presence::OrNull, json::into(p.pattern))
      .field("kinds", Presence::Optional, into_words(p.kinds, kTableKindWords));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// The words index tev::RoutineKind here, so "function" gives the value 1 and "view" is refused.
json::Decoded<RoutinesParams> read_routines_params(json::Value& params) {
  RoutinesParams p;
  json::RecordReader reader("RoutinesParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("schema", Presence::Required, json::into(p.schema))
      .field("pattern", Presence::OrNull, json::into(p.pattern))
      .field("kinds", Presence::Optional, into_words(p.kinds, kRoutineKindWords));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// No field is optional, so the array form must carry all three, in this order.
json::Decoded<TableParams> read_table_params(json::Value& params) {
  TableParams p;
  json::RecordReader reader("TableParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("schema", Presence::Required, json::into(p.schema))
      .field("table", Presence::Required, json::into(p.table));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// The key "export" fills the member run, as export is a reserved word in C++. The two optional
// fields come last, so an array may stop after "to".
json::Decoded<ExportParams> read_export_params(json::Value& params) {
  ExportParams p;
  json::RecordReader reader("ExportParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("cursor", Presence::Required, into_u64(p.cursor))
      .field("to", Presence::Required, json::into(p.to))
      .field("format", Presence::OrNull, json::into(p.format))
      .field("export", Presence::OrNull, json::into(p.run));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::sql
