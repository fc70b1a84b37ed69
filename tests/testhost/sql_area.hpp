// The test host's SQL: jobs attached with a session token, their options, statements prepared
// from canned texts, executions, cursors and fetches, commit and rollback, and the catalogue
// (schemas, tables, columns, routines, indexes) with the host's paging. Statements, cursors and
// options belong to the attached connection, as on a real host: a new connection knows none.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ipc/sql_value.hpp"
#include "testhost/host_area.hpp"
#include "tev-client/session/sign_on_record.hpp"
#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/protocol/sql_failure.hpp"
#include "tev-client/sql/sql_records.hpp"
#include "tev-client/session/system_info.hpp"

namespace testhost {

// What a statement text answers. Prepare fails with SqlError and `failure` when it is set;
// otherwise Execute answers `rows_affected` and, when there are columns, opens a cursor over
// `rows`. `cancelled` makes Execute (or, with cursor_cancelled, every Fetch) answer Cancelled,
// as a host does when the work was cancelled.
struct CannedStatement {
  std::vector<tev::SqlColumn> columns;
  std::vector<tev::SqlColumn> parameters;
  std::vector<ipc::SqlRow> rows;
  std::int64_t rows_affected = 0;
  std::optional<tev::SqlFailure> failure;
  std::optional<tev::ServerMessage> message; // with Prepare's SqlError, or with an Ok Execute
  bool cancelled = false;
  bool cursor_cancelled = false;
};

struct SqlCatalog {
  std::vector<tev::SchemaItem> schemas;
  std::vector<tev::TableItem> tables;
  std::map<std::pair<std::string, std::string>, std::vector<tev::SqlColumn>> columns; // (schema, table)
  std::vector<tev::RoutineItem> routines;
  std::vector<tev::IndexItem> indexes;
};

// One execution as the host saw it.
struct ExecutionSeen {
  std::size_t connection = 0;
  std::string sql;
  std::vector<ipc::SqlRow> parameter_rows;
};

struct SqlModel {
  // By statement text, compared without regard to ASCII letter case and surrounding blanks.
  std::map<std::string, CannedStatement> statements;
  SqlCatalog catalog;
  tev::JobInfo job{ipc::JobId{"QZDASOINIT", "QUSER", "654321"}, "database server job"};
  // Options that SetOptions refuses with NotAuthorized (a schema the user may not use).
  std::vector<std::string> refused_schemas;

  // What happened, for tests to read.
  std::vector<std::pair<std::size_t, tev::SqlOptions>> options_set; // (connection, options)
  std::vector<ExecutionSeen> executions;
  std::size_t commits = 0;
  std::size_t rollbacks = 0;

  // A model with one table of every value kind (DEMO.EVERY_KIND), an update, a failing and a
  // cancelled statement, and a small catalogue: what the standalone test host serves.
  static SqlModel demo();
};

// Whose session a token opens: the user signed on with it, or nothing when it is not live.
using SessionLookup = std::function<std::optional<std::string>(const tev::SessionToken&)>;

class SqlArea final : public HostArea {
public:
  SqlArea(SqlModel model, SessionLookup sessions);

  void change(const std::function<void(SqlModel&)>& edit);
  SqlModel model() const;
  // The options in force on an attached connection; nothing when it is not attached.
  std::optional<tev::SqlOptions> options_on(std::size_t connection) const;

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  struct Cursor {
    std::uint32_t statement = 0;
    std::size_t next_row = 0;
  };
  struct Prepared {
    std::string sql;
    CannedStatement canned;
  };
  // One attached connection: the host's SQL state of the job on it.
  struct Attached {
    std::string user;
    tev::SqlOptions options;
    std::map<std::uint32_t, Prepared> statements;
    std::map<std::uint32_t, Cursor> cursors;
    std::uint32_t next_statement = 1;
    std::uint32_t next_cursor = 1;
  };

  std::vector<tev::Frame> attach(std::size_t connection, const tev::Frame& request);
  std::vector<tev::Frame> catalogue(tev::RequestKind kind, const tev::Frame& request);
  std::vector<tev::Frame> statement_request(Attached& job, std::size_t connection, tev::RequestKind kind,
                                            const tev::Frame& request);

  mutable std::mutex lock_;
  SqlModel model_;
  SessionLookup sessions_;
  std::map<std::size_t, Attached> attached_; // by connection
};

} // namespace testhost
