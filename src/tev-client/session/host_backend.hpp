// The host client as the serve layer sees it: sign-on, password change, the host's system and
// job information, sign-off, reconnect and the liveness check, and five accessors that give the
// same client seen through one area of host operations each. The accessors never fail.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tev-client/work/command_interface.hpp"
#include "tev-client/develop/development_interface.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/ifs/ifs_interface.hpp"
#include "tev-client/sql/sql_interface.hpp"
#include "tev-client/session/system_info.hpp"
#include "tev-client/work/work_interface.hpp"

namespace tev {

class HostBackend {
public:
  virtual ~HostBackend() = default;

  // 1. Signs on, opening the connection when there is none; the user profile as the host spells
  // it. AlreadySignedOn while signed on, with nothing sent. The password is not kept.
  virtual std::expected<std::string, HostError> sign_on(std::string_view user, std::string_view password) = 0;
  // 2. Changes the password (and signs on when not signed on); NotOwnPassword, with nothing
  // sent, for another user than the signed-on one.
  virtual std::expected<std::string, HostError> change_password(std::string_view user, std::string_view old_password,
                                                                std::string_view new_password) = 0;
  // 3. The host's description with the connection's protocol version.
  virtual std::expected<HostInfo, HostError> system_info() = 0;
  // 4. The host job that serves the connection; nothing when the host's version lacks the request.
  virtual std::expected<std::optional<JobInfo>, HostError> job_info() = 0;
  // 5. Signs off; the sign-on is forgotten whatever the host answers.
  virtual std::expected<void, HostError> sign_off() = 0;
  // 6. Replaces a broken connection and tells whether the host resumed the sign-on on it
  // (false also when the host let the session expire).
  virtual std::expected<bool, HostError> reconnect() = 0;
  // 7. Signed on on an open connection; sends nothing.
  virtual bool is_alive() = 0;

  // 8-12. The same object, seen through one area each.
  virtual DevelopmentInterface& development() = 0;
  virtual IfsInterface& ifs() = 0;
  virtual CommandInterface& command() = 0;
  virtual SqlInterface& sql() = 0;
  virtual WorkInterface& work() = 0;
};

// A host client for these settings. Nothing is sent until the first operation.
std::unique_ptr<HostBackend> make_host_backend(HostSettings settings);

} // namespace tev
