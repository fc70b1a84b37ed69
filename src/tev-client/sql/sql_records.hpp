// The records of the SQL requests on an attached connection: the session's options, the
// description of a column or parameter, the replies of Prepare, Execute and Fetch, and what
// finishing an execution or a fetch gives the caller. Fields in wire order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/sql_value.hpp"
#include "ipc/wire.hpp"
#include "tev-client/protocol/server_message.hpp"

namespace tev {

// How far uncommitted changes of other jobs are visible; `none` works without commitment
// control, so nothing is ever left uncommitted.
enum class CommitLevel : std::uint8_t { None, ReadUncommitted, ReadCommitted, RepeatableRead, Serializable };

// How unqualified names are resolved: SQL naming (schema.table) or system naming (library/file).
enum class Naming : std::uint8_t { Sql, System };

// SetOptions: commit level, naming, default schema. The defaults are what a job starts with.
struct SqlOptions {
  CommitLevel commit = CommitLevel::None;
  Naming naming = Naming::Sql;
  std::optional<std::string> default_schema;
  bool is_default() const { return *this == SqlOptions{}; }
  friend bool operator==(const SqlOptions&, const SqlOptions&) = default;
};

// A result column of a statement, a parameter of a statement, or a column of a table.
struct SqlColumn {
  std::string name;
  std::string label;
  std::string type;
  std::uint32_t length = 0;
  std::uint16_t scale = 0;
  bool nullable = false;
  std::uint16_t ccsid = 0;
  friend bool operator==(const SqlColumn&, const SqlColumn&) = default;
};

// The Prepare reply: the host's number for the statement, its result columns (none for a
// statement that returns no rows) and its parameters.
struct PreparedStatement {
  std::uint32_t statement = 0;
  std::vector<SqlColumn> columns;
  std::vector<SqlColumn> parameters;
  friend bool operator==(const PreparedStatement&, const PreparedStatement&) = default;
};

// The Execute request: the statement and its parameter rows (one row per execution; none for a
// statement without parameters).
using ExecuteRequest = ipc::SqlParameterRows;

// The Execute reply: the rows the statement changed, and the cursor the host opened over its
// result, if any.
struct ExecuteReply {
  std::int64_t rows_affected = 0;
  std::optional<std::uint32_t> cursor;
  friend bool operator==(const ExecuteReply&, const ExecuteReply&) = default;
};

// The Fetch request: the cursor and the most rows wanted.
struct FetchRequest {
  std::uint32_t cursor = 0;
  std::uint32_t max_rows = 0;
  friend bool operator==(const FetchRequest&, const FetchRequest&) = default;
};

// The Fetch reply: rows in column order, then whether the cursor has no more rows.
struct FetchReply {
  std::vector<ipc::SqlRow> rows;
  bool end = false;
  friend bool operator==(const FetchReply&, const FetchReply&) = default;
};

// What finishing an execution gives: the host's message with the reply, the cursor, the count of
// changed rows, and whether the host reported the execution as cancelled (then no cursor and 0).
struct ExecutionResult {
  std::optional<ServerMessage> message;
  std::optional<std::uint32_t> cursor;
  std::int64_t rows_affected = 0;
  bool cancelled = false;
  friend bool operator==(const ExecutionResult&, const ExecutionResult&) = default;
};

// What finishing a fetch gives: the rows, the end flag (also set when cancelled), the host's
// message and whether the host reported the fetch as cancelled (then no rows).
struct FetchPage {
  std::vector<ipc::SqlRow> rows;
  bool end = false;
  std::optional<ServerMessage> message;
  bool cancelled = false;
  friend bool operator==(const FetchPage&, const FetchPage&) = default;
};

// The JSON texts of the option values: "none", "readUncommitted", ...; "sql", "system".
std::string_view commit_level_text(CommitLevel level);
std::string_view naming_text(Naming naming);
std::optional<CommitLevel> commit_level_from_text(std::string_view text);
std::optional<Naming> naming_from_text(std::string_view text);

} // namespace tev

template <> struct ipc::EnumInfo<tev::CommitLevel> {
  static constexpr std::string_view type_name = "CommitLevel";
  static constexpr std::array<std::string_view, 5> names{"None", "ReadUncommitted", "ReadCommitted",
                                                         "RepeatableRead", "Serializable"};
};
template <> struct ipc::EnumInfo<tev::Naming> {
  static constexpr std::string_view type_name = "Naming";
  static constexpr std::array<std::string_view, 2> names{"Sql", "System"};
};

template <> struct ipc::Wire<tev::SqlOptions> {
  static void encode(Writer& w, const tev::SqlOptions& v);
  static tev::SqlOptions decode(Reader& r);
};
template <> struct ipc::Wire<tev::SqlColumn> {
  static void encode(Writer& w, const tev::SqlColumn& v);
  static tev::SqlColumn decode(Reader& r);
};
template <> struct ipc::Wire<tev::PreparedStatement> {
  static void encode(Writer& w, const tev::PreparedStatement& v);
  static tev::PreparedStatement decode(Reader& r);
};
template <> struct ipc::Wire<tev::ExecuteReply> {
  static void encode(Writer& w, const tev::ExecuteReply& v);
  static tev::ExecuteReply decode(Reader& r);
};
template <> struct ipc::Wire<tev::FetchRequest> {
  static void encode(Writer& w, const tev::FetchRequest& v);
  static tev::FetchRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::FetchReply> {
  static void encode(Writer& w, const tev::FetchReply& v);
  static tev::FetchReply decode(Reader& r);
};
