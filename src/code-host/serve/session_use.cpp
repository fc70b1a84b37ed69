/*
 * Holds the steps that session handlers share: finding a record, completing a sign-on, renewing a
 * lost connection and signing off. ensure_connected drives a renewal, first trying to reconnect
 * the existing backend and falling back to the stored password when the old job was not kept.
 * Apart from the lookup, these functions expect the caller to hold the session's lock.
 */
#include "code-host/serve/session_use.hpp"

#include "code-host/serve/session_log.hpp"

namespace codehost {

// The shared reference outlives the table lock, and the caller locks the session afterwards. An
// unknown name gives null.
SessionRef find_session(ServeState& state, std::string_view name) {
  auto table = state.sessions.lock_anyway();
  auto it = table->find(name);
  return it == table->end() ? nullptr : it->second;
}

HostResult<void> complete_sign_on(HostSession& session, std::string signed_on_user) {
  if (!session.backend) throw std::logic_error("a sign-on without a backend");
  // Both reads come before the first assignment, so a failure leaves the session's recorded
  // details as they were.
  auto info = read_host_info(*session.backend);
  if (!info) return std::unexpected(std::move(info.error()));
  auto job = read_server_job(*session.backend);
  if (!job) return std::unexpected(std::move(job.error()));
  session.signed_on_user = std::move(signed_on_user);
  session.host_info = std::move(*info);
  session.server_job = std::move(*job);
  session.password_expired = false;
  ++session.sign_on_count;
  return {};
}

namespace {

// These statuses make the stored password useless. Other failures, such as a lost connection, say
// nothing about it, so it is kept for another try.
bool refuses_password(const tev::HostError& error) {
  auto* refused = error.get<tev::HostError::StatusFailure>();
  return refused && (refused->status == tev::Status::SignOnFailed || refused->status == tev::Status::PasswordExpired ||
                     refused->status == tev::Status::NotAuthorized);
}

// Steps 4 of the renewed sign-on: reconnect, then the resumed job or a new sign-on.
std::expected<void, rpc::RpcError> sign_on_again(HostSession& session) {
  Backend& backend = *session.backend;
  auto kept = backend_reconnect(backend);
  if (!kept) return std::unexpected(host_error_to_rpc(kept.error()));
  // The old job was kept, so the user and host details still hold and just the job is read again;
  // sign_on_count does not move.
  if (*kept) {
    auto job = read_server_job(backend);
    if (!job) return std::unexpected(host_error_to_rpc(job.error()));
    session.server_job = std::move(*job);
    return {};
  }
  if (!session.password) return std::unexpected(needs_password_error(nullptr));
  HostResult<void> signed_on = [&]() -> HostResult<void> {
    support::SecretBytes copy = *session.password; // wiped when it goes
    auto user = backend_sign_on(backend, session.user, copy);
    if (!user) return std::unexpected(std::move(user.error()));
    return complete_sign_on(session, std::move(*user));
  }();
  if (signed_on) return {};
  if (refuses_password(signed_on.error())) {
    // Forgetting the refused password keeps later renewals from offering it to the host again.
    session.password.reset(); // SecretBytes wipes itself
    return std::unexpected(needs_password_error(&signed_on.error()));
  }
  return std::unexpected(host_error_to_rpc(signed_on.error()));
}

} // namespace

std::expected<void, rpc::RpcError> ensure_connected(ServeState& state, HostSession& session) {
  if (session.state == SessionState::Connected) {
    if (session.backend && backend_alive(*session.backend)) return {};
    session.state = SessionState::Stale;
  }
  if (session.state != SessionState::Stale) return std::unexpected(not_connected(session.name));
  if (!session.backend) throw std::logic_error("a stale session without a backend");
  // Publishing before and after the change lets the editor see stale and then connecting, rather
  // than a jump from connected.
  publish_session_status(state, session);
  session.state = SessionState::Connecting;
  publish_session_status(state, session);
  auto outcome = sign_on_again(session);
  // A failed renewal goes back to stale and keeps the backend, so a later call can try again.
  session.state = outcome ? SessionState::Connected : SessionState::Stale;
  publish_session_status(state, session);
  return outcome;
}

void sign_off_session(HostSession& session, std::string_view what) {
  std::shared_ptr<Backend> backend = std::move(session.backend);
  session.backend.reset();
  // A dead backend gets no sign-off. A failed one is logged and the clearing below goes on, so the
  // session ends disconnected either way. Publishing and the closed hooks are left to the caller.
  if (backend && backend_alive(*backend))
    if (auto off = backend_sign_off(*backend); !off) log_line(true, session.name + std::string(what) + ": " + off.error().text());
  backend.reset();
  session.password_expired = false;
  session.state = SessionState::Disconnected;
  session.password.reset();
  session.signed_on_user.reset();
  session.host_info.reset();
  session.server_job.reset();
}

} // namespace codehost
