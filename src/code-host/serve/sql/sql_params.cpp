#include "code-host/serve/sql/sql_params.hpp"

namespace codehost::sql {

using json::Presence;

namespace {

json::FieldReader into_u64(std::uint64_t& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto read = json::read_u64(value);
    if (!read) return std::move(read.error());
    out = *read;
    return std::nullopt;
  };
}

} // namespace

std::uint32_t page_size(std::optional<std::uint32_t> max_rows) {
  return max_rows && *max_rows != 0 ? *max_rows : kDefaultPageSize;
}

json::Decoded<RunParams> read_run_params(json::Value& params) {
  RunParams p;
  json::RecordReader reader("RunParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("sql", Presence::Required, json::into(p.sql))
      .field("maxRows", Presence::OrNull, json::into(p.max_rows))
      .field("run", Presence::OrNull, json::into(p.run));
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

json::Decoded<CancelParams> read_cancel_params(json::Value& params) {
  CancelParams p;
  json::RecordReader reader("CancelParams");
  reader.field("name", Presence::OrNull, json::into(p.name)).field("id", Presence::Required, json::into(p.id));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::sql
