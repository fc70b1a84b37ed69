// The params records of sql.run, sql.fetch, sql.close and sql.cancel, with their readers. Each
// comes as an object or as an array in member order (trailing optional members left off).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/json_decode.hpp"

namespace codehost::sql {

// The page size when maxRows is left off, null or 0.
inline constexpr std::uint32_t kDefaultPageSize = 500;
std::uint32_t page_size(std::optional<std::uint32_t> max_rows);

// sql.run: {name, sql, maxRows, run}; maxRows and run may be null.
struct RunParams {
  std::string name;
  std::string sql;
  std::optional<std::uint32_t> max_rows;
  std::optional<std::string> run;
};
json::Decoded<RunParams> read_run_params(json::Value& params);

// sql.fetch: {name, cursor, maxRows}; the name is required but not used.
struct FetchParams {
  std::string name;
  std::uint64_t cursor = 0;
  std::optional<std::uint32_t> max_rows;
};
json::Decoded<FetchParams> read_fetch_params(json::Value& params);

// sql.close: {name, cursor}; the name is required but not used.
struct CloseParams {
  std::string name;
  std::uint64_t cursor = 0;
};
json::Decoded<CloseParams> read_close_params(json::Value& params);

// sql.cancel: {name, id}; the name may be left off or null and is not used.
struct CancelParams {
  std::optional<std::string> name;
  std::string id;
};
json::Decoded<CancelParams> read_cancel_params(json::Value& params);

} // namespace codehost::sql
