// The SQL connection of the host client: a connection of its own, attached to the job of the
// signed-on session with the session's token. The job outlives a lost connection, so the next
// operation that needs the host attaches a new connection with the token (a new generation);
// the host has then forgotten the statements and cursors, so they are dropped and the loss is
// reported once. The options the session wants are sent when they differ from those in force:
// on the first attachment the job runs with the defaults, after a reattach what is in force is
// unknown and the options are sent again. A ServerEnding or SessionEnded event, or a reattach
// answered SessionExpired, ends the connection for good.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "tev-client/sql/attach.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/sql/sql_connection.hpp"

namespace tev {

class AttachedSqlConnection final : public SqlConnection {
public:
  // A first attachment: generation 1, the default options in force, no statements or cursors.
  AttachedSqlConnection(HostSettings settings, SessionToken token, AttachedConnection attached);
  ~AttachedSqlConnection() override;

  std::expected<void, HostError> set_options(const SqlOptions& options) override;
  bool has_uncommitted_work() override;
  bool forget_lost_statements() override;
  bool has_ended() override;
  std::expected<PreparedStatement, HostError> prepare(std::string_view sql) override;
  std::expected<PendingReply, HostError> start_execute(std::uint32_t statement,
                                                       std::vector<ipc::SqlRow> parameter_rows) override;
  std::expected<ExecutionResult, HostError> finish_execute(std::expected<Frame, HostError> reply,
                                                           std::uint32_t statement) override;
  std::expected<PendingReply, HostError> start_fetch(std::uint32_t cursor, std::uint32_t max_rows) override;
  std::expected<FetchPage, HostError> finish_fetch(std::expected<Frame, HostError> reply,
                                                   std::uint32_t cursor) override;
  std::expected<void, HostError> close_cursor(std::uint32_t cursor) override;
  std::expected<void, HostError> release(std::uint32_t statement) override;
  std::expected<void, HostError> commit() override;
  std::expected<void, HostError> rollback() override;
  void close() override;

  // The connections this job has had, counting the first.
  std::uint64_t generation() const { return generation_; }
  // The job the current (or last) connection is attached to.
  const JobInfo& job() const { return job_; }
  // The attached connection, if any (it may have closed).
  ConnectionRecord* connection() { return connection_ ? &*connection_ : nullptr; }

private:
  struct EndState {
    bool server_ending = false;
    std::optional<ServerMessage> message;
  };

  // Reattaches when the connection is gone and sends the wanted options when they are not in
  // force.
  std::expected<void, HostError> prepare_job();
  std::expected<void, HostError> end_transaction(RequestKind kind);
  // The attachment's open connection for a request on existing state: the ended failure, or
  // Closed for a missing or closed connection.
  std::expected<ConnectionRecord*, HostError> live_connection();
  std::expected<void, HostError> check_cursor(std::uint32_t cursor);
  std::expected<bool, HostError> check_statement(std::uint32_t statement);
  // Checks of cursors and statements share the loss detection and the failure rules.
  std::expected<void, HostError> check_known(bool known);
  void drain_job_events();
  // After a Closed failure: when the connection is not current and open any more, its
  // statements, cursors and uncommitted work are gone.
  void forget_lost_sql_state(const HostError& error);
  bool current_and_open() const;
  // Drops the job's SQL state, noting the loss when there was any.
  void drop_state_as_lost();
  HostError ended_error() const;
  std::string job_text() const;

  HostSettings settings_;
  std::optional<ConnectionRecord> connection_;
  std::optional<EndState> ended_;
  std::optional<SessionToken> token_; // absent only once the job has ended
  SignOnRecord session_;
  JobInfo job_;
  std::uint64_t generation_ = 1;
  std::uint64_t applied_generation_ = 1;
  SqlOptions options_;                // wanted
  std::optional<SqlOptions> applied_; // in force on the current connection; absent: unknown
  std::map<std::uint32_t, bool> statements_;          // statement -> has result columns
  std::map<std::uint32_t, std::uint32_t> cursors_;    // cursor -> its statement
  bool pending_work_ = false;
  bool lost_ = false;
};

} // namespace tev
