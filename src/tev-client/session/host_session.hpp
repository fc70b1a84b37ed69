// The host client's state for one host: its settings, at most one live connection, the sign-on
// (its record and the 32-byte token that lets a new connection resume the session), the
// server-ending mark and the watches that follow the session from connection to connection.
// Every operation first asks for a usable connection; a broken one is replaced, and a signed-on
// session is resumed on the new one with its token. No password is ever kept.
//
// One caller at a time: the owner serialises calls on a session.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumo-net/tls_settings.hpp"
#include "tev-client/conn/connect_settings.hpp"
#include "tev-client/conn/connection.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/session/sign_on_record.hpp"
#include "tev-client/session/system_info.hpp"

namespace tev {

struct HostSettings {
  ConnectSettings connect;        // host, port, time-outs, ping interval, reply limit, versions, wake hook
  std::vector<net::Der> roots;    // the configured certificates (tls.caFile)
  bool system_roots = true;       // also trust the system's roots
};

// A new verified TLS 1.3 connection to the settings' host, started (Hello exchanged); pings stay
// off while no_ping holds. Every connection of the host client is opened this way.
std::expected<ConnectionRecord, HostError> open_host_connection(const HostSettings& settings, bool no_ping);

class HostSession;

// What the session's watches need to hear; the watch registry implements it.
class SessionWatches {
public:
  virtual ~SessionWatches() = default;
  // The watches are no longer registered on the host (a new connection, a sign-off, a lost
  // session).
  virtual void clear_watched() = 0;
  // A sign-on or resume stored `user`; `new_user` when no user, or another one (ASCII letter
  // case aside), was signed on before.
  virtual void signed_on(std::string_view user, bool new_user) = 0;
  // Registers again, on the session's current connection, every watch that is not registered.
  virtual void renew(HostSession& session) = 0;
  // A queued MessageArrived or SpooledFileChanged, in arrival order.
  virtual void deliver(HostEvent&& event) = 0;
};

class HostSession {
public:
  explicit HostSession(HostSettings settings);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  const HostSettings& settings() const { return settings_; }
  const std::string& host() const { return settings_.connect.host; }
  void set_watches(SessionWatches* watches) { watches_ = watches; }

  // The live connection, opened (and the session resumed on it) when there is none or the
  // installed one has closed. A Resume answered SessionExpired leaves the new connection
  // installed, the session not signed on, and fails with that answer.
  std::expected<ConnectionRecord*, HostError> ensure_connected();

  // Applies the host events queued on the connection: ServerEnding sets the server-ending mark,
  // SessionEnded forgets the sign-on and closes the connection, the rest go to the watches.
  void take_session_events();

  std::expected<const SignOnRecord*, HostError> sign_on(std::string_view user, std::string_view password);
  std::expected<const SignOnRecord*, HostError> change_password(std::string_view user, std::string_view old_password,
                                                               std::string_view new_password);
  // Forgets the sign-on whatever the host answers.
  std::expected<void, HostError> sign_off();
  std::expected<SystemInfo, HostError> system_info();
  std::expected<JobInfo, HostError> job_info();
  // Clears the server-ending mark (dropping the connection when it was set) and connects:
  // whether the session is signed on on the connection; a session the host let expire is false.
  std::expected<bool, HostError> reconnect();
  // Signed on, a connection installed, and it has not closed. Sends nothing.
  bool is_alive() const;

  bool signed_on() const { return signed_on_; }
  // The session token while signed on (an SQL connection attaches with a copy of it).
  const SessionToken* token() const { return signed_on_ ? &token_ : nullptr; }
  bool server_ending() const { return server_ending_; }
  const std::optional<SignOnRecord>& record() const { return record_; }
  std::uint64_t resumes() const { return resumes_; }
  // The installed connection, if any (it may have closed).
  ConnectionRecord* connection() { return connection_ ? &*connection_ : nullptr; }

  // Closes the installed connection and forgets it.
  void drop_connection();

  // Runs `attempt` (ConnectionRecord& -> expected<T, HostError>) on the live connection, then
  // takes the session events. A read-only request whose connection was lost under it (closed
  // by the system, or over another request's too-large reply) is sent once more on a new
  // connection, unless the server announced its end; the second result is final.
  template <class Attempt>
  auto with_second_attempt(RequestKind kind, Attempt&& attempt)
      -> std::invoke_result_t<Attempt, ConnectionRecord&> {
    auto result = run_once(attempt);
    if (result || !lost_with_connection(result.error())) return result;
    note_second_attempt(kind, result.error());
    return run_once(attempt);
  }

  // Runs `attempt` on the live connection once, then takes the session events.
  template <class Attempt> auto run_once(Attempt&& attempt) -> std::invoke_result_t<Attempt, ConnectionRecord&> {
    auto connection = ensure_connected();
    if (!connection) return std::unexpected(std::move(connection.error()));
    auto result = attempt(**connection);
    take_session_events();
    return result;
  }

private:
  bool lost_with_connection(const HostError& error) const;
  // The log line, then the lost connection goes.
  void note_second_attempt(RequestKind kind, const HostError& error);
  std::expected<ConnectionRecord, HostError> open_connection();
  void store_sign_on(SignOnRecord record, bool log_it);
  void forget_sign_on();
  void clear_watched();

  HostSettings settings_;
  std::optional<ConnectionRecord> connection_;
  bool signed_on_ = false;
  SessionToken token_;
  std::optional<SignOnRecord> record_;
  std::optional<std::string> last_user_;
  bool server_ending_ = false;
  std::uint64_t resumes_ = 0;
  SessionWatches* watches_ = nullptr;
};

} // namespace tev
