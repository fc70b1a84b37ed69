/*
 * Opens a signed-on host session and carries the debugger's operations over it. debug_connect
 * builds the session, signs on, checks the host's version and moves the session into a
 * DebugConnection, which owns it from then on. Most operations go through exchange, which sends
 * one request with send, waits for its reply and passes the frame to a reader; run_command uses
 * send alone and hands the open request to its caller. The connection pointer is fetched from the
 * session for each operation and checked for null, not stored.
 */
#include "tev-client/debug/debug_connection.hpp"

#include <utility>

#include "support/secret_bytes.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/develop/library_list.hpp"

namespace tev {

namespace {

constexpr std::string_view kNoDebugVersion = "TEV version 9 not available on this server";

// Compares with six fixed characters, so the result depends on no locale and a char with a
// negative value is harmless.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows the view from both ends before copying, so inner white space stays: " A B " gives "A B",
// and an all-blank text gives an empty string.
std::string trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// The debug connection: one host session whose connection was opened by the sign-on. Its
// operations use the installed connection only.
class DebugConnection final : public DebugHost {
public:
  // Takes sole ownership; debug_connect passes a session that is signed on and has passed the
  // version check.
  explicit DebugConnection(std::unique_ptr<HostSession> session) : session_(std::move(session)) {}
  ~DebugConnection() override = default;

  std::expected<std::optional<JobInfo>, HostError> connection_job() override {
    auto job = exchange(RequestKind::JobInfo, no_payload, [](Frame&& r) { return read_reply<JobInfo>(std::move(r)); });
    if (job) return std::optional<JobInfo>(std::move(*job));
    // This one error becomes a success without a value, so a caller can tell a host that lacks the
    // request from a failed one.
    if (job.error().kind() == HostError::Kind::VersionUnsupported) return std::optional<JobInfo>();
    return std::unexpected(std::move(job.error()));
  }

  std::expected<void, HostError> set_library_list(const std::optional<std::string>& current,
                                                  const std::vector<std::string>& user) override {
    LibraryListUpdate update;
    // An absent current library stays absent in the update; the user libraries keep the caller's
    // order.
    if (current) update.current = prepare_library_name(*current);
    for (const auto& name : user) update.user.push_back(prepare_library_name(name));
    auto list = exchange(RequestKind::SetLibraryList, [&](ipc::Writer& w) { ipc::encode(w, update); },
                         [](Frame&& r) { return read_reply<HostLibraryList>(std::move(r)); });
    // The list in the host's reply is decoded but not returned; an error from reading it still
    // reaches the caller.
    if (!list) return std::unexpected(std::move(list.error()));
    return {};
  }

  std::expected<support::Receiver<DebugEvent>, HostError> start_debug(const std::optional<ipc::JobId>& job) override {
    // An absent job is encoded as an empty optional, not left out of the payload.
    auto started = exchange(RequestKind::DebugStart, [&](ipc::Writer& w) { ipc::encode(w, job); }, status_only);
    if (!started) return std::unexpected(std::move(started.error()));
    // Looked up again because the exchange has waited in the meantime; the listener is attached
    // only after the host has accepted the start.
    ConnectionRecord* c = session_->connection();
    if (!c) return std::unexpected(lost());
    // Under the connection's lock: the parked events first, then the sender takes over.
    return c->shared()->listen_debug_events();
  }

  std::expected<void, HostError> end_debug() override { return exchange(RequestKind::DebugEnd, no_payload, status_only); }

  std::expected<std::vector<ModuleViews>, HostError> add_program(const ipc::ObjectName& program,
                                                                 std::string_view object_type) override {
    // The request owns its copies of the program and type, and the writer lambda may refer to it
    // because the payload is written during the exchange call.
    AddProgramRequest request{program, std::string(object_type)};
    return exchange(RequestKind::AddProgram, [&](ipc::Writer& w) { ipc::encode(w, request); },
                    [](Frame&& r) { return read_reply<std::vector<ModuleViews>>(std::move(r)); });
  }

  std::expected<std::vector<BreakpointResult>, HostError> set_breakpoints(
      const ipc::ObjectName& program, std::string_view module, const std::vector<Breakpoint>& breakpoints) override {
    // Program, module and the whole breakpoint list travel in one request, so an empty vector is
    // sent as an empty list.
    SetBreakpointsRequest request{program, std::string(module), breakpoints};
    return exchange(RequestKind::SetBreakpoints, [&](ipc::Writer& w) { ipc::encode(w, request); },
                    [](Frame&& r) { return read_reply<std::vector<BreakpointResult>>(std::move(r)); });
  }

  std::expected<void, HostError> resume_job(ResumeMode mode) override {
    return exchange(RequestKind::DebugResume, [&](ipc::Writer& w) { ipc::encode(w, mode); }, status_only);
  }

  std::expected<std::vector<StackFrame>, HostError> stack_trace() override {
    return exchange(RequestKind::Stack, no_payload,
                    [](Frame&& r) { return read_reply<std::vector<StackFrame>>(std::move(r)); });
  }

  std::expected<std::vector<DebugVariable>, HostError> read_variables(std::int32_t frame,
                                                                      const std::optional<std::string>& filter) override {
    // The filter stays optional up to the wire, so no filter and an empty filter remain different
    // requests.
    VariablesRequest request{frame, filter};
    return exchange(RequestKind::Variables, [&](ipc::Writer& w) { ipc::encode(w, request); },
                    [](Frame&& r) { return read_reply<std::vector<DebugVariable>>(std::move(r)); });
  }

  std::expected<std::string, HostError> evaluate_expression(std::int32_t frame, std::string_view expression) override {
    EvalRequest request{frame, std::string(expression)};
    return exchange(RequestKind::Eval, [&](ipc::Writer& w) { ipc::encode(w, request); },
                    [](Frame&& r) { return read_reply<std::string>(std::move(r)); });
  }

  std::expected<void, HostError> arm_service_entry(const ServiceEntry& entry) override {
    return exchange(RequestKind::SetServiceEntry, [&](ipc::Writer& w) { ipc::encode(w, entry); }, status_only);
  }

  std::expected<void, HostError> disarm_service_entry(const ipc::ObjectName& program) override {
    return exchange(RequestKind::RemoveServiceEntry, [&](ipc::Writer& w) { ipc::encode(w, program); }, status_only);
  }

  std::expected<PendingCommand, HostError> run_command(std::string_view command) override {
    // Only the send happens here. The command's reply is still open when this returns, so no reply
    // time-out applies at this point.
    auto pending = send(RequestKind::RunCommand, [&](ipc::Writer& w) { w.text(command); });
    // Comes before the error test so that session events are taken whether the send worked or not.
    session_->take_session_events();
    if (!pending) return std::unexpected(std::move(pending.error()));
    return PendingCommand(std::move(*pending));
  }

  // Signs off only over a connection that is present and open, so calling it again after the
  // connection has closed sends nothing. The status of the sign-off is dropped, which leaves the
  // caller no failure to handle.
  void close_session() override {
    session_->take_session_events();
    ConnectionRecord* c = session_->connection();
    if (!c || c->closed()) return;
    (void)request_status(*c, RequestKind::SignOff, no_payload);
    session_->take_session_events();
  }

private:
  // Reader for requests whose reply carries no data for the caller; with it, exchange returns an
  // expected void.
  static std::expected<void, HostError> status_only(Frame&& reply) { return status_only_reply(std::move(reply)); }
  // The error for a session that has no connection at all, where there is no recorded reason to
  // report.
  static HostError lost() { return HostError::Closed{CloseReason{CloseReason::BySystem{}}}; }

  // The capability check, the id, the frame and the push, on the installed connection only.
  std::expected<PendingReply, HostError> send(RequestKind kind, const PayloadWriter& payload) {
    session_->take_session_events();
    ConnectionRecord* c = session_->connection();
    if (!c) return std::unexpected(lost());
    // A connection that is present but ended reports its own recorded reason, unlike the missing
    // one above.
    if (auto reason = c->closed()) return std::unexpected(HostError::Closed{*reason});
    // The payload is written straight into secret bytes and then moved on, so this method leaves
    // no second copy of it.
    support::SecretBytes body;
    ipc::Writer w(body);
    payload(w);
    return send_request(*c, kind, std::move(body));
  }

  // One attempt: send, wait at most the reply time-out (a time-out cancels), read the reply.
  template <class Read>
  auto exchange(RequestKind kind, const PayloadWriter& payload, Read&& read) -> std::invoke_result_t<Read, Frame&&> {
    // The reader's result type is also this function's return type, so each reader must return an
    // expected whose error is a HostError; otherwise the early error returns would not compile.
    auto sent = send(kind, payload);
    if (!sent) return std::unexpected(std::move(sent.error()));
    const Duration timeout = session_->settings().connect.reply_timeout;
    // Consumes the pending request, so one call can wait only once and a late reply has no
    // receiver here.
    auto reply = std::move(*sent).await_reply(timeout);
    if (!reply) {
      session_->take_session_events();
      return std::unexpected(std::move(reply.error()));
    }
    // The result is kept in a local so that session events are taken after the reply is read and
    // before the caller sees it.
    auto result = read(std::move(*reply));
    session_->take_session_events();
    return result;
  }

  std::unique_ptr<HostSession> session_;
};

} // namespace

// Checks the version error first, since it has a fixed text and no message identifier. Other
// errors keep their own text, and those that carry a host message add its identifier.
DebugFailure debug_failure(const HostError& error) {
  if (error.kind() == HostError::Kind::VersionUnsupported) return DebugFailure{std::string(kNoDebugVersion), std::nullopt};
  DebugFailure out{error.text(), std::nullopt};
  // Points into the error, which outlives this call; it stays null for errors of other kinds.
  const std::optional<ServerMessage>* message = nullptr;
  if (auto* f = error.get<HostError::StatusFailure>()) message = &f->message;
  if (auto* f = error.get<HostError::SqlError>()) message = &f->message;
  // Two tests are needed: the error may be of a kind without a message, or its optional message
  // may be empty. A blank identifier yields an empty string, not an absent one.
  if (message && *message) out.message_id = trimmed((*message)->id);
  return out;
}

// Fills in only the address and the certificate roots; the time-outs and other settings keep their
// defaults. The user and password are passed separately to the sign-on.
HostSettings debug_settings(const DebugCredentials& credentials) {
  HostSettings settings;
  settings.connect.host = credentials.host;
  settings.connect.port = credentials.port.value_or(kDefaultPort);
  settings.roots = credentials.roots;
  settings.system_roots = credentials.system_roots;
  return settings;
}

std::expected<std::unique_ptr<DebugHost>, DebugFailure> debug_connect(const DebugCredentials& credentials) {
  return debug_connect(debug_settings(credentials), credentials.user, credentials.password);
}

std::expected<std::unique_ptr<DebugHost>, DebugFailure> debug_connect(HostSettings settings, std::string_view user,
                                                                      std::string_view password) {
  // Clears any hook the caller's settings held, so it must come before the settings are moved into
  // the session.
  settings.connect.wake_hook = nullptr;
  auto session = std::make_unique<HostSession>(std::move(settings));
  // The session wipes its own copy of the password once the sign-on is sent.
  auto signed_on = session->sign_on(trimmed(user), password);
  if (!signed_on) return std::unexpected(debug_failure(signed_on.error()));
  ConnectionRecord* c = session->connection();
  // The version is read after the sign-on, so a refused host already has a signed-on session,
  // which is signed off before the error is returned. Version 8 is refused and version 9 passes.
  if (!c || c->version() < kDebugVersion) {
    (void)session->sign_off();
    return std::unexpected(DebugFailure{std::string(kNoDebugVersion), std::nullopt});
  }
  // Ownership of the session moves into the returned object; on the failure paths above, the local
  // pointer frees it.
  return std::unique_ptr<DebugHost>(std::make_unique<DebugConnection>(std::move(session)));
}

} // namespace tev
