// Starting the command requests (run, check, compile: one text each) and reading the reply to a
// command check.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/conn/pending_reply.hpp"

namespace tev {

// RunCommand, CheckCommand or Compile with the text as it is; nothing is waited for.
std::expected<PendingReply, HostError> start_command(HostSession& session, RequestKind kind, std::string_view text);

// What checking a command gave: Ok, or Error or NotFound with the host's messages about it.
struct CommandCheck {
  Status status = Status::Ok;
  std::vector<ServerMessage> messages;
  friend bool operator==(const CommandCheck&, const CommandCheck&) = default;
};

// Ok, Error and NotFound are results: no messages for an empty payload, else a list of
// ServerMessage and nothing after it (Message with the codec's text otherwise). Any other
// status is the host's refusal. The payload is wiped in every case.
std::expected<CommandCheck, HostError> read_check_reply(Frame&& reply);

} // namespace tev
