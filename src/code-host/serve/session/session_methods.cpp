/*
 * Answers the requests that open, re-key, close and query named sessions. Each handler decodes its
 * params before it touches any state. The table lock is held just long enough to find or add an
 * entry, and the work then runs under that session's own lock. A connect keeps a live session,
 * revives a stale one, or signs off what was there and builds a new backend. Changes of state go
 * out through publish_session_status while the session is locked, whereas the session-closed hooks
 * run after that lock is released.
 */
#include "code-host/serve/session/session_methods.hpp"

#include "code-host/serve/params.hpp"
#include "code-host/serve/session_log.hpp"
#include "code-host/serve/session/session_params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/session/tls_settings_check.hpp"
#include "support/white_space.hpp"

namespace codehost {

namespace {

// Changes the bytes a to z and leaves the others as they are, whatever the locale, so a user given
// as "alice1" becomes "ALICE1".
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

rpc::HandlerResult status_answer(const HostSession& session) { return to_json(status_of(session)); }

// The wake-up a backend calls from its own threads: a copy of the serve state's sender, under a
// lock of its own.
std::function<void()> make_wake_up(ServeState& state) {
  // The callback holds a sender and not the serve state, so a backend does not keep the state
  // alive. Copies of the std::function share this one locked sender.
  auto sender = std::make_shared<support::PoisonMutex<support::Sender<WakeUp>>>(*state.wake_up_sender.lock_anyway());
  return [sender] { (void)sender->lock_anyway()->send(WakeUp{}); };
}

// A new backend for the settings; the caFile is read again, so a file changed since the check
// still fails cleanly.
std::expected<std::shared_ptr<Backend>, rpc::RpcError> connect_backend(ServeState& state, const ConnectionSettings& settings) {
  // A TLS refusal goes back to the client as an error, while a missing factory or backend breaks
  // an invariant and throws, which leaves the clean-up to ConnectingGuard.
  auto roots = check_tls_settings(settings.tls);
  if (!roots) return std::unexpected(std::move(roots.error()));
  if (!state.backend_factory) throw std::logic_error("serve mode without a backend factory");
  auto backend = state.backend_factory->make_backend(
      BackendRequest{settings.host, settings.port, std::move(*roots), make_wake_up(state)});
  if (!backend) throw std::logic_error("the backend factory gave no backend");
  return backend;
}

// While a connect is under way the session is "connecting"; if a broken invariant unwinds the
// handler there, the session must not stay half-built.
struct ConnectingGuard {
  HostSession& session;
  bool armed = true;
  ~ConnectingGuard() {
    if (!armed) return;
    session.backend.reset();
    session.password_expired = false;
    session.state = SessionState::Disconnected;
  }
};

} // namespace

rpc::HandlerResult session_connect(ServeState& state, json::Value params) {
  auto decoded = decode_params(params, read_connect_params);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  ConnectParams& p = *decoded;
  // Blank members are refused before the table is touched, so a bad request adds no entry. The
  // name is checked but not trimmed: "a" and "a " are two sessions.
  for (auto [member, text] : {std::pair<std::string_view, std::string_view>{"name", p.name}, {"host", p.host}, {"user", p.user}})
    if (support::is_blank(text)) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, std::string(member) + " is empty", {}});
  if (auto tls = check_tls_settings(p.tls); !tls) return std::unexpected(std::move(tls.error()));
  // Host and user are normalised before the comparison below, so " alice" and "ALICE" count as the
  // same user and do not force a new connection.
  ConnectionSettings wanted{std::string(support::trim_white_space(p.host)), p.port, p.tls,
                            upper_ascii(support::trim_white_space(p.user))};

  SessionRef ref;
  {
    // Other sessions stay reachable during a slow sign-on because the table lock ends with this
    // block. The shared reference keeps the record valid afterwards.
    auto table = state.sessions.lock_anyway();
    auto it = table->find(p.name);
    if (it == table->end()) it = table->emplace(p.name, std::make_shared<support::PoisonMutex<HostSession>>(std::in_place, p.name)).first;
    ref = it->second;
  }
  // The guard sits in an optional so that the lock can be dropped for the hooks and taken again
  // later.
  std::optional<support::PoisonMutex<HostSession>::Guard> held(ref->lock_anyway());
  HostSession* session = &**held;
  // A dead connection must not pass for a live one in the shortcut below, so liveness is checked
  // first.
  if (session->state == SessionState::Connected && (!session->backend || !backend_alive(*session->backend)))
    session->state = SessionState::Stale;
  bool unchanged = session->settings && *session->settings == wanted;

  if (unchanged && session->state == SessionState::Connected) return status_answer(*session); // a given password is dropped
  // Without a password only a stale session with the same settings can come back, through
  // ensure_connected. Other cases are refused before the sign-off, so asking for a new host
  // without a password leaves a connected session connected.
  if (!p.password) {
    if (unchanged && session->state == SessionState::Stale) {
      if (auto revived = ensure_connected(state, *session); !revived) return std::unexpected(std::move(revived.error()));
      return status_answer(*session);
    }
    return std::unexpected(needs_password_error(nullptr));
  }

  if (!state.backend_factory) throw std::logic_error("serve mode without a backend factory"); // before anything changes
  // The sign-off sets the state to disconnected, so the earlier state is saved to decide whether
  // the closed hooks are due.
  SessionState before = session->state;
  sign_off_session(*session, ": sign-off before connecting again");
  if (before == SessionState::Connected || before == SessionState::Stale) {
    held.reset(); // the hooks may lock the session themselves
    run_session_closed_hooks(state, p.name);
    held.emplace(ref->lock_anyway());
    // The new guard is a new lock, so the pointer is taken from it again.
    session = &**held;
  }
  session->settings = wanted;
  session->user = wanted.user;
  session->state = SessionState::Connecting;
  // Declared after the lock holder and so destroyed before it: if something below throws, the
  // session is reset while still locked.
  ConnectingGuard guard{*session};
  publish_session_status(state, *session);

  auto backend = connect_backend(state, wanted);
  if (!backend) {
    guard.armed = false;
    session->state = SessionState::Disconnected;
    publish_session_status(state, *session);
    return std::unexpected(std::move(backend.error()));
  }
  session->backend = std::move(*backend);
  // Signing on and reading the host's details give one result, so a failure in either takes the
  // same path below.
  HostResult<void> signed_on = [&]() -> HostResult<void> {
    auto user = backend_sign_on(*session->backend, session->user, *p.password);
    if (!user) return std::unexpected(std::move(user.error()));
    return complete_sign_on(*session, std::move(*user));
  }();
  // From here each path sets the final state itself, and the guard must not undo it.
  guard.armed = false;
  if (signed_on) {
    session->password = std::move(p.password); // the old one was wiped by the sign-off
    session->state = SessionState::Connected;
    publish_session_status(state, *session);
    return status_answer(*session);
  }
  const tev::HostError& error = signed_on.error();
  auto* refused = error.get<tev::HostError::StatusFailure>();
  if (refused && refused->status == tev::Status::PasswordExpired) {
    session->password_expired = true; // the backend stays, for session.changePassword
  } else {
    session->backend.reset();
  }
  session->state = SessionState::Disconnected;
  log_line(true, session->name + ": sign-on failed: " + error.text());
  publish_session_status(state, *session);
  return std::unexpected(host_error_to_rpc(error));
}

rpc::HandlerResult session_change_password(ServeState& state, json::Value params) {
  auto decoded = decode_params(params, read_change_password_params);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  ChangePasswordParams& p = *decoded;
  SessionRef ref = find_session(state, p.name);
  if (!ref) return std::unexpected(not_connected(p.name));
  auto session = ref->lock_anyway();
  mark_stale_if_dead(*session);
  bool signed_on = session->state == SessionState::Connected || session->state == SessionState::Stale;
  // A session qualifies when signed on, or when its last sign-on failed on an expired password and
  // kept the backend. A refused change returns below with the stored password untouched.
  if (!session->backend || (!signed_on && !session->password_expired)) return std::unexpected(not_connected(p.name));
  auto user = backend_change_password(*session->backend, session->user, p.old_password, p.new_password);
  if (!user) return std::unexpected(host_error_to_rpc(user.error()));
  // After an expired password the change also stands in for the sign-on, so the session details
  // are still to be read. If that fails, the sign-off drops the backend and leaves the session
  // disconnected.
  if (!signed_on) {
    session->state = SessionState::Connecting;
    publish_session_status(state, *session);
    if (auto refreshed = complete_sign_on(*session, std::move(*user)); !refreshed) {
      sign_off_session(*session, ": sign-off");
      publish_session_status(state, *session);
      return std::unexpected(host_error_to_rpc(refreshed.error()));
    }
  }
  // A later renewed sign-on uses the stored password, so it has to follow the change.
  session->password = std::move(p.new_password); // the replaced one is wiped
  session->state = SessionState::Connected;
  publish_session_status(state, *session);
  return status_answer(*session);
}

rpc::HandlerResult session_disconnect(ServeState& state, json::Value params) {
  auto decoded = decode_params(params, read_name_params);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  SessionRef ref = find_session(state, decoded->name);
  // Disconnecting an unknown name answers null just as a real disconnect does, but runs no hooks.
  if (!ref) return json::Value();
  {
    // This block ends the lock before the hooks run, as they may lock the session themselves. The
    // entry and its settings remain in the table.
    auto session = ref->lock_anyway();
    sign_off_session(*session, ": sign-off");
    publish_session_status(state, *session);
  }
  run_session_closed_hooks(state, decoded->name);
  return json::Value();
}

rpc::HandlerResult session_status_method(ServeState& state, json::Value params) {
  auto decoded = decode_params(params, read_name_params);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  return to_json(session_status(state, decoded->name));
}

rpc::HandlerResult session_list(ServeState& state, json::Value params) {
  if (auto refused = check_no_params(params)) return std::unexpected(std::move(*refused));
  // session_status locks the table for each name, so the names are copied and the lock released
  // first. The map's order makes the answer sorted by name.
  std::vector<std::string> names;
  {
    auto table = state.sessions.lock_anyway();
    for (const auto& [name, ref] : *table) names.push_back(name);
  }
  json::Value list = json::Value::array();
  for (const std::string& name : names) list.push(to_json(session_status(state, name)));
  return list;
}

} // namespace codehost
