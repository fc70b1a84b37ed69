/*
 * Opens a new connection, presents the session token on it and asks which job answered, in a fixed
 * order that ends at the first failure.
 */
#include "tev-client/sql/attach.hpp"

#include "support/log.hpp"
#include "tev-client/conn/exchange.hpp"

namespace tev {

std::expected<AttachedConnection, HostError> attach_connection(const HostSettings& settings, const SessionToken& token) {
  auto started = open_host_connection(settings, true);
  if (!started) return std::unexpected(std::move(started.error()));
  // From here every early return drops the record, which closes the connection.
  ConnectionRecord connection = std::move(*started);

  support::SecretBytes payload;
  payload.append(token.bytes());
  auto pending = send_request(connection, RequestKind::Attach, std::move(payload));
  if (!pending) return std::unexpected(std::move(pending.error()));
  auto reply = std::move(*pending).await_reply(connection.reply_timeout());
  if (!reply) return std::unexpected(std::move(reply.error()));
  // A refused token comes back as a reply with a status other than Ok, which becomes the error
  // returned here.
  auto session = decode_sign_on_reply(std::move(*reply));
  if (!session) return std::unexpected(std::move(session.error()));

  // The host has accepted the token, so pings may start; the lock is a temporary and is released
  // at the end of this statement, before the JobInfo request.
  connection.shared()->lock()->no_ping = false;

  auto job = request_as<JobInfo>(connection, RequestKind::JobInfo, no_payload);
  if (!job) return std::unexpected(std::move(job.error()));
  if (support::log_enabled(support::kLogDetail))
    support::log(support::kLogDetail, "tev: " + settings.connect.host + ": attached job " + job->job.number + "/" + job->job.user +
                                          "/" + job->job.name);
  return AttachedConnection{std::move(connection), std::move(*session), std::move(*job)};
}

} // namespace tev
