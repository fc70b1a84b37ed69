// A started command whose outcome the caller collects later: a pending RunCommand request behind
// an interface of its own, so that the debug adapter can hold it while other requests run on the
// same connection.
#pragma once

#include <expected>
#include <optional>

#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/pending_reply.hpp"

namespace tev {

class PendingCommand {
public:
  explicit PendingCommand(PendingReply pending) : pending_(std::move(pending)) {}

  // Waits at most `limit`: nothing when no reply came yet (the request stays open and nothing is
  // cancelled), else the command's outcome, or the error that ended the connection.
  std::expected<std::optional<CommandOutcome>, HostError> wait(Duration limit) {
    auto got = pending_.wait_for(limit);
    if (!got) return std::unexpected(std::move(got.error()));
    if (!*got) return std::optional<CommandOutcome>();
    auto outcome = command_outcome(std::move(**got));
    if (!outcome) return std::unexpected(std::move(outcome.error()));
    return std::optional<CommandOutcome>(std::move(*outcome));
  }
  // Tells the host that this program gives up on the command.
  void cancel() { pending_.cancel(); }

private:
  PendingReply pending_;
};

} // namespace tev
