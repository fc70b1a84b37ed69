/*
 * Runs SQL requests on a connection of its own, attached to a host job with the session's token.
 * prepare and set_options go through prepare_job, which attaches again after a lost connection and
 * sends the options when the job's differ. Requests on an existing statement, cursor or
 * transaction do not reattach, since what they refer to went with the old connection. Execute and
 * Fetch are split: one call sends, the caller awaits the reply, a second call reads it. They share
 * the maps of known statements and cursors, the uncommitted-work mark and the end mark, which
 * stops further requests.
 */
#include "tev-client/sql/attached_sql_connection.hpp"

#include <stdexcept>
#include <utility>

#include "support/log.hpp"
#include "tev-client/conn/exchange.hpp"

namespace tev {

namespace {

bool is_status(const HostError& error, Status status) {
  auto* failure = error.get<HostError::StatusFailure>();
  return failure && failure->status == status;
}

template <class T> support::SecretBytes payload_of(const T& value) { return ipc::encode_record(value); }

} // namespace

// applied_ starts as the default options because the new job is taken to run under them;
// SetOptions is sent once options_ differs.
AttachedSqlConnection::AttachedSqlConnection(HostSettings settings, SessionToken token, AttachedConnection attached)
    : settings_(std::move(settings)), connection_(std::move(attached.connection)), token_(std::move(token)),
      session_(std::move(attached.session)), job_(std::move(attached.job)), applied_(SqlOptions{}) {
  // Nobody watches this connection's deliveries.
  settings_.connect.wake_hook = nullptr;
}

AttachedSqlConnection::~AttachedSqlConnection() = default;

// Statements and cursors are usable only while this holds: generation_ counts the reattaches, and
// applied_generation_ is the one the maps were last reset for.
bool AttachedSqlConnection::current_and_open() const {
  return applied_generation_ == generation_ && connection_ && !connection_->closed();
}

void AttachedSqlConnection::drop_state_as_lost() {
  // With nothing to lose lost_ stays as it was, so an earlier loss not yet reported is kept.
  if (statements_.empty() && cursors_.empty() && !pending_work_) return;
  lost_ = true;
  statements_.clear();
  cursors_.clear();
  pending_work_ = false;
}

void AttachedSqlConnection::forget_lost_sql_state(const HostError& error) {
  // A refused request leaves the job's statements valid; they go when the error is Closed and the
  // connection is found unusable too.
  if (error.kind() != HostError::Kind::Closed) return;
  if (current_and_open()) return;
  drop_state_as_lost();
}

void AttachedSqlConnection::drain_job_events() {
  if (!connection_) return;
  auto shared = connection_->shared();
  while (auto event = shared->next_event()) {
    std::optional<EndState> end;
    if (auto* e = std::get_if<HostEvent::ServerEnding>(&event->value)) end = EndState{true, e->message};
    else if (auto* e = std::get_if<HostEvent::SessionEnded>(&event->value)) end = EndState{false, e->message};
    else continue; // message and spool events belong to the host session's connection
    token_.reset();
    // The first ending wins: ServerEnding followed by SessionEnded keeps server_ending true, so
    // callers still get Closed and not SessionExpired.
    if (!ended_) ended_ = std::move(end);
  }
}

HostError AttachedSqlConnection::ended_error() const {
  if (ended_->server_ending) return HostError::Closed{CloseReason{CloseReason::ServerEnds{}}};
  return HostError::StatusFailure{Status::SessionExpired, ended_->message};
}

std::string AttachedSqlConnection::job_text() const {
  return job_.job.number + "/" + job_.job.user + "/" + job_.job.name;
}

std::expected<void, HostError> AttachedSqlConnection::prepare_job() {
  // Comes before the reattach, because the clearing for a new generation below does not set lost_
  // and the loss would go unreported.
  if (!current_and_open()) drop_state_as_lost();
  // The queue is reached through the connection, so a SessionEnded waiting in it has to be read
  // before connection_ is reset.
  drain_job_events();
  if (connection_) {
    if (auto reason = connection_->closed()) {
      if (support::log_enabled(support::kLogDetail))
        support::log(support::kLogDetail, "tev: " + settings_.connect.host + ": job " + job_text() + " closed (" +
                                              reason->text() + ")");
      connection_.reset();
    }
  }
  if (ended_) return std::unexpected(ended_error());
  if (!connection_) {
    // token_ is reset in two places, and both leave ended_ set, which has already returned above.
    if (!token_) throw std::logic_error("a session not ended has its token");
    auto attached = attach_connection(settings_, *token_);
    if (!attached) {
      // Expiry is final: the token goes and later calls fail at the ended_ check. Other failures,
      // such as Busy, keep the token, so the next call attaches again.
      if (is_status(attached.error(), Status::SessionExpired)) {
        token_.reset();
        if (!ended_) ended_ = EndState{false, attached.error().get<HostError::StatusFailure>()->message};
      }
      return std::unexpected(std::move(attached.error()));
    }
    ++generation_;
    connection_ = std::move(attached->connection);
    session_ = std::move(attached->session);
    job_ = std::move(attached->job);
  }
  if (applied_generation_ != generation_) {
    // The host knows nothing of the old connection's statements and cursors, and which options
    // are in force on the new one is unknown.
    applied_generation_ = generation_;
    statements_.clear();
    cursors_.clear();
    pending_work_ = false;
    applied_.reset();
  }
  // After a reattach applied_ is empty and equals no options, so SetOptions goes out even when
  // options_ holds the defaults.
  if (applied_ == options_) return {};
  auto sent = request_status(*connection_, RequestKind::SetOptions,
                             [&](ipc::Writer& w) { ipc::encode(w, options_); });
  // applied_ keeps its old value, so the next call with these options sends them again.
  if (!sent) {
    forget_lost_sql_state(sent.error());
    return sent;
  }
  applied_ = options_;
  return {};
}

// Does not reattach, unlike prepare_job: a commit or rollback on a new connection would not reach
// the work lost with the old one.
std::expected<ConnectionRecord*, HostError> AttachedSqlConnection::live_connection() {
  drain_job_events();
  if (ended_) return std::unexpected(ended_error());
  if (!connection_) return std::unexpected(HostError::Closed{CloseReason{CloseReason::BySystem{}}});
  if (auto reason = connection_->closed()) return std::unexpected(HostError::Closed{std::move(*reason)});
  return &*connection_;
}

// A closed connection is reported with its close reason, even for a number the maps no longer
// hold; NotFound is for an unknown number on an open connection, or for no connection at all.
std::expected<void, HostError> AttachedSqlConnection::check_known(bool known) {
  if (known && connection_ && !connection_->closed()) return {};
  if (connection_)
    if (auto reason = connection_->closed()) return std::unexpected(HostError::Closed{std::move(*reason)});
  return std::unexpected(HostError::StatusFailure{Status::NotFound, std::nullopt});
}

std::expected<void, HostError> AttachedSqlConnection::check_cursor(std::uint32_t cursor) {
  drain_job_events();
  if (ended_) return std::unexpected(ended_error());
  if (!current_and_open()) drop_state_as_lost();
  return check_known(cursors_.contains(cursor));
}

std::expected<bool, HostError> AttachedSqlConnection::check_statement(std::uint32_t statement) {
  drain_job_events();
  if (ended_) return std::unexpected(ended_error());
  if (!current_and_open()) drop_state_as_lost();
  auto found = statements_.find(statement);
  if (auto ok = check_known(found != statements_.end()); !ok) return std::unexpected(std::move(ok.error()));
  return found->second;
}

std::expected<void, HostError> AttachedSqlConnection::set_options(const SqlOptions& options) {
  // prepare_job sends options_, so the new ones go in first; on failure the previous ones return,
  // and a later prepare does not ask for the refused ones.
  SqlOptions previous = std::exchange(options_, options);
  auto ready = prepare_job();
  if (!ready) options_ = std::move(previous);
  return ready;
}

bool AttachedSqlConnection::has_uncommitted_work() { return pending_work_ && current_and_open(); }

bool AttachedSqlConnection::forget_lost_statements() {
  if (!current_and_open()) drop_state_as_lost();
  // Reports a loss once: a second call gives false until something is lost again.
  return std::exchange(lost_, false);
}

bool AttachedSqlConnection::has_ended() {
  drain_job_events();
  return ended_.has_value();
}

std::expected<PreparedStatement, HostError> AttachedSqlConnection::prepare(std::string_view sql) {
  if (auto ready = prepare_job(); !ready) return std::unexpected(std::move(ready.error()));
  if (!connection_) throw std::logic_error("attached above");
  std::string text(sql);
  auto prepared = request_as<PreparedStatement>(*connection_, RequestKind::Prepare,
                                                [&](ipc::Writer& w) { w.text(text); });
  if (!prepared) {
    forget_lost_sql_state(prepared.error());
    return prepared;
  }
  statements_[prepared->statement] = !prepared->columns.empty();
  return prepared;
}

std::expected<PendingReply, HostError> AttachedSqlConnection::start_execute(std::uint32_t statement,
                                                                            std::vector<ipc::SqlRow> parameter_rows) {
  auto has_columns = check_statement(statement);
  if (!has_columns) return std::unexpected(std::move(has_columns.error()));
  auto pending = send_request(*connection_, RequestKind::Execute,
                              payload_of(ExecuteRequest{statement, std::move(parameter_rows)}));
  if (!pending) {
    forget_lost_sql_state(pending.error());
    return pending;
  }
  // A statement without result columns may change data, which stays uncommitted under
  // commitment control until a commit or rollback.
  if (!*has_columns && applied_.value_or(options_).commit != CommitLevel::None) pending_work_ = true;
  // The work mark is set once the request is sent, not at its reply, so work whose reply is lost
  // with the connection still counts as lost.
  return pending;
}

std::expected<ExecutionResult, HostError> AttachedSqlConnection::finish_execute(std::expected<Frame, HostError> reply,
                                                                               std::uint32_t statement) {
  if (!reply) {
    forget_lost_sql_state(reply.error());
    return std::unexpected(std::move(reply.error()));
  }
  Frame frame = std::move(*reply);
  ExecutionResult result;
  // A cancelled execute is a result, not an error: cancelled is set, with the host's message and
  // no cursor.
  if (frame.status == Status::Cancelled) {
    frame.payload.clear();
    result.message = std::move(frame.message);
    result.cancelled = true;
    return result;
  }
  if (frame.status != Status::Ok) return std::unexpected(failed_reply_error(std::move(frame)));
  result.message = std::move(frame.message);
  auto decoded = read_reply<ExecuteReply>(std::move(frame));
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  // A cursor of a statement that went with a lost connection is not the current job's.
  if (decoded->cursor && statements_.contains(statement)) cursors_[*decoded->cursor] = statement;
  result.cursor = decoded->cursor;
  result.rows_affected = decoded->rows_affected;
  return result;
}

std::expected<PendingReply, HostError> AttachedSqlConnection::start_fetch(std::uint32_t cursor, std::uint32_t max_rows) {
  if (auto ok = check_cursor(cursor); !ok) return std::unexpected(std::move(ok.error()));
  auto pending = send_request(*connection_, RequestKind::Fetch, payload_of(FetchRequest{cursor, max_rows}));
  if (!pending) forget_lost_sql_state(pending.error());
  return pending;
}

std::expected<FetchPage, HostError> AttachedSqlConnection::finish_fetch(std::expected<Frame, HostError> reply,
                                                                       std::uint32_t) {
  if (!reply) {
    forget_lost_sql_state(reply.error());
    return std::unexpected(std::move(reply.error()));
  }
  Frame frame = std::move(*reply);
  FetchPage page;
  if (frame.status == Status::Cancelled) {
    frame.payload.clear();
    page.message = std::move(frame.message);
    // A cancelled fetch gives an empty page marked as the last, so a caller that reads until end
    // stops.
    page.end = true;
    page.cancelled = true;
    return page;
  }
  if (frame.status != Status::Ok) return std::unexpected(failed_reply_error(std::move(frame)));
  page.message = std::move(frame.message);
  auto decoded = read_reply<FetchReply>(std::move(frame));
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  page.rows = std::move(decoded->rows);
  page.end = decoded->end;
  return page;
}

std::expected<void, HostError> AttachedSqlConnection::close_cursor(std::uint32_t cursor) {
  if (auto ok = check_cursor(cursor); !ok) return ok;
  auto done = request_status(*connection_, RequestKind::CloseCursor, [&](ipc::Writer& w) { w.u32(cursor); });
  // Comes before the erase: with this cursor as the last state held, erasing first would leave
  // nothing to lose and lost_ would stay unset.
  if (!done) forget_lost_sql_state(done.error());
  cursors_.erase(cursor); // the caller is done with it, whatever the host answered
  return done;
}

std::expected<void, HostError> AttachedSqlConnection::release(std::uint32_t statement) {
  if (auto ok = check_statement(statement); !ok) return std::unexpected(std::move(ok.error()));
  auto done = request_status(*connection_, RequestKind::Release, [&](ipc::Writer& w) { w.u32(statement); });
  if (!done) forget_lost_sql_state(done.error());
  statements_.erase(statement);
  return done;
}

std::expected<void, HostError> AttachedSqlConnection::end_transaction(RequestKind kind) {
  auto connection = live_connection();
  if (!connection) return std::unexpected(std::move(connection.error()));
  auto done = request_status(**connection, kind, no_payload);
  // On a refusal pending_work_ stays set, as the work is not known to have ended; a lost
  // connection clears it and sets lost_.
  if (!done) {
    forget_lost_sql_state(done.error());
    return done;
  }
  pending_work_ = false;
  return {};
}

std::expected<void, HostError> AttachedSqlConnection::commit() { return end_transaction(RequestKind::Commit); }

std::expected<void, HostError> AttachedSqlConnection::rollback() { return end_transaction(RequestKind::Rollback); }

// The token and the options stay, so a later prepare attaches again unless the session has ended;
// statements and cursors still held are then dropped as lost.
void AttachedSqlConnection::close() { connection_.reset(); }

} // namespace tev
