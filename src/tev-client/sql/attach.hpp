// Opening a connection of its own for a job the session started: a new TLS connection and its
// I/O thread, the greeting, then Attach with the session's 32-byte token, and JobInfo to learn
// which job it is. The connection does not ping until the host has accepted the token, and it is
// never handed out half-attached: every failure after the start closes it.
#pragma once

#include <expected>

#include "tev-client/conn/connection.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/session/sign_on_record.hpp"
#include "tev-client/session/system_info.hpp"

namespace tev {

struct AttachedConnection {
  ConnectionRecord connection;
  SignOnRecord session; // the Attach reply
  JobInfo job;
};

// Attach makes one attempt: Busy is returned at once, and SessionExpired means the job's session
// has ended. Logs "tev: {host}: attached job {number}/{user}/{name}" at level 1.
std::expected<AttachedConnection, HostError> attach_connection(const HostSettings& settings, const SessionToken& token);

} // namespace tev
