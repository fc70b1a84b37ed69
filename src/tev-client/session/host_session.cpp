#include "tev-client/session/host_session.hpp"

#include <algorithm>

#include "support/log.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/conn/exchange.hpp"

namespace tev {

namespace {

// Profiles compare without regard to the case of ASCII letters; no other folding.
bool same_user(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool is_status(const HostError& error, Status status) {
  auto* failure = error.get<HostError::StatusFailure>();
  return failure && failure->status == status;
}

void log_detail(const auto& make) {
  if (support::log_enabled(support::kLogDetail)) support::log(support::kLogDetail, make());
}

} // namespace

HostSession::HostSession(HostSettings settings) : settings_(std::move(settings)) {}

HostSession::~HostSession() = default;

void HostSession::drop_connection() { connection_.reset(); }

void HostSession::clear_watched() {
  if (watches_) watches_->clear_watched();
}

void HostSession::forget_sign_on() {
  token_.wipe();
  signed_on_ = false;
  record_.reset();
}

void HostSession::store_sign_on(SignOnRecord record, bool log_it) {
  token_ = std::move(record.token); // the record's copy is wiped by the move
  signed_on_ = true;
  if (log_it) log_detail([&] { return "tev: " + host() + ": signed on as " + record.user; });
  clear_watched();
  bool new_user = !last_user_ || !same_user(*last_user_, record.user);
  if (new_user) last_user_ = record.user;
  if (watches_) watches_->signed_on(record.user, new_user);
  record_ = std::move(record);
}

std::expected<ConnectionRecord, HostError> open_host_connection(const HostSettings& settings, bool no_ping) {
  const ConnectSettings& c = settings.connect;
  net::TlsSettings tls;
  tls.roots = settings.roots;
  tls.timeout = c.connect_timeout;
  tls.system_roots = settings.system_roots;
  tls.tls13_only = true;
  auto transport = net::connect(c.host, c.port, tls, c.connect_timeout);
  if (!transport) return std::unexpected(HostError(std::move(transport.error())));
  return start_connection(std::move(*transport), c, no_ping);
}

std::expected<ConnectionRecord, HostError> HostSession::open_connection() {
  const ConnectSettings& c = settings_.connect;
  log_detail([&] { return "tev: connecting to " + c.host + " port " + std::to_string(c.port); });
  return open_host_connection(settings_, false);
}

void HostSession::take_session_events() {
  if (!connection_) return;
  auto shared = connection_->shared();
  bool session_ended = false;
  while (auto event = shared->next_event()) {
    if (std::holds_alternative<HostEvent::ServerEnding>(event->value)) {
      server_ending_ = true;
    } else if (std::holds_alternative<HostEvent::SessionEnded>(event->value)) {
      forget_sign_on();
      clear_watched();
      session_ended = true;
    } else if (watches_) {
      watches_->deliver(std::move(*event));
    }
  }
  // The next use connects afresh, without a resume, and the owner signs on again.
  if (session_ended) drop_connection();
}

std::expected<ConnectionRecord*, HostError> HostSession::ensure_connected() {
  take_session_events();
  if (connection_) {
    if (!connection_->closed()) return &*connection_;
    drop_connection();
  }
  clear_watched();
  if (server_ending_) return std::unexpected(HostError::Closed{CloseReason{CloseReason::ServerEnds{}}});
  auto fresh = open_connection();
  if (!fresh) return std::unexpected(std::move(fresh.error()));
  if (signed_on_) {
    auto resumed = request(*fresh, RequestKind::Resume, [&](ipc::Writer& w) { ipc::encode(w, token_); },
                           [](Frame&& reply) { return decode_sign_on_reply(std::move(reply)); });
    if (!resumed) {
      if (!is_status(resumed.error(), Status::SessionExpired)) return std::unexpected(std::move(resumed.error()));
      log_detail([&] { return "tev: " + host() + ": session expired"; });
      forget_sign_on();
      clear_watched();
      connection_ = std::move(*fresh);
      return std::unexpected(std::move(resumed.error()));
    }
    log_detail([&] { return "tev: " + host() + ": session resumed"; });
    ++resumes_;
    store_sign_on(std::move(*resumed), false);
  }
  connection_ = std::move(*fresh);
  if (signed_on_ && watches_) watches_->renew(*this);
  if (!connection_) return std::unexpected(HostError::Closed{CloseReason{CloseReason::ByProgram{}}});
  return &*connection_;
}

std::expected<const SignOnRecord*, HostError> HostSession::sign_on(std::string_view user, std::string_view password) {
  if (signed_on_) return std::unexpected(HostError::AlreadySignedOn{});
  server_ending_ = false;
  support::SecretBytes secret(password);
  auto connection = ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  auto record = request(
      **connection, RequestKind::SignOn,
      [&](ipc::Writer& w) {
        w.text(user);
        w.text(secret.view());
      },
      [](Frame&& reply) { return decode_sign_on_reply(std::move(reply)); });
  take_session_events();
  if (!record) return std::unexpected(std::move(record.error()));
  store_sign_on(std::move(*record), true);
  if (watches_ && connection_) watches_->renew(*this);
  return &*record_;
}

std::expected<const SignOnRecord*, HostError> HostSession::change_password(std::string_view user,
                                                                          std::string_view old_password,
                                                                          std::string_view new_password) {
  if (record_ && !same_user(user, record_->user)) return std::unexpected(HostError::NotOwnPassword{std::string(user)});
  if (!signed_on_) server_ending_ = false;
  support::SecretBytes old_secret(old_password);
  support::SecretBytes new_secret(new_password);
  auto connection = ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  auto record = request(
      **connection, RequestKind::ChangePassword,
      [&](ipc::Writer& w) {
        w.text(user);
        w.text(old_secret.view());
        w.text(new_secret.view());
      },
      [](Frame&& reply) { return decode_sign_on_reply(std::move(reply)); });
  take_session_events();
  if (!record) return std::unexpected(std::move(record.error()));
  if (signed_on_) {
    token_ = std::move(record->token);
    record_ = std::move(*record);
  } else {
    store_sign_on(std::move(*record), true);
    if (watches_ && connection_) watches_->renew(*this);
  }
  return &*record_;
}

std::expected<void, HostError> HostSession::sign_off() {
  auto result = run_once([](ConnectionRecord& c) { return request_status(c, RequestKind::SignOff, no_payload); });
  forget_sign_on();
  clear_watched();
  return result;
}

std::expected<SystemInfo, HostError> HostSession::system_info() {
  return with_second_attempt(RequestKind::SystemInfo, [](ConnectionRecord& c) {
    return request_as<SystemInfo>(c, RequestKind::SystemInfo, no_payload);
  });
}

std::expected<JobInfo, HostError> HostSession::job_info() {
  return with_second_attempt(RequestKind::JobInfo, [](ConnectionRecord& c) {
    return request_as<JobInfo>(c, RequestKind::JobInfo, no_payload);
  });
}

std::expected<bool, HostError> HostSession::reconnect() {
  if (server_ending_) {
    server_ending_ = false;
    drop_connection();
  }
  auto connection = ensure_connected();
  if (connection) return signed_on_;
  if (is_status(connection.error(), Status::SessionExpired)) return false;
  return std::unexpected(std::move(connection.error()));
}

bool HostSession::is_alive() const { return signed_on_ && connection_ && !connection_->closed(); }

bool HostSession::lost_with_connection(const HostError& error) const {
  if (server_ending_) return false;
  auto* closed = error.get<HostError::Closed>();
  if (!closed) return false;
  return std::holds_alternative<CloseReason::BySystem>(closed->reason.detail) ||
         std::holds_alternative<CloseReason::OversizedReply>(closed->reason.detail);
}

void HostSession::note_second_attempt(RequestKind kind, const HostError& error) {
  if (support::log_enabled(support::kLogInfo))
    support::log(support::kLogInfo, "tev: " + host() + ": " + std::string(kind_name(kind)) +
                                        " lost with its connection (" + error.text() + "); sending it once more");
  drop_connection();
}

} // namespace tev
