// What running a command gave: the reply's status, the job that ran it and the messages it
// produced. A command that failed on the host is an outcome, not an error, so that the caller
// can show the job and its messages.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <vector>

#include "ipc/identity.hpp"
#include "ipc/reader.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

struct CommandOutcome {
  Status status = Status::Ok;
  std::optional<ipc::JobId> job;        // absent when the payload is empty
  std::vector<ServerMessage> messages;  // in payload order
  std::optional<ServerMessage> message; // the reply's own server message
  friend bool operator==(const CommandOutcome&, const CommandOutcome&) = default;
};

// Ok, Error, NotAuthorized, NotFound and Cancelled: the statuses whose reply carries a command's
// outcome rather than a refusal.
bool is_command_outcome(Status status);

// Reads the reply to RunCommand. Ok, Error, NotAuthorized, NotFound and Cancelled are outcomes:
// the payload is empty, or a JobId then a list of ServerMessage and nothing after them (else
// Message with the codec's text). Any other status is the error of failed_reply_error. The
// payload is wiped in every case.
std::expected<CommandOutcome, HostError> command_outcome(Frame&& reply);

// The reading every outcome reply shares: as command_outcome, except that after the messages
// `rest` reads what the reply carries beyond them, and only then must the payload end.
std::expected<CommandOutcome, HostError> read_outcome_reply(Frame&& reply, const std::function<void(ipc::Reader&)>& rest);

} // namespace tev
