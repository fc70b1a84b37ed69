// What the watches have to tell the serve layer, queued until it takes them: a watch is in
// place, a watch could not be set up again, a message arrived on a watched queue (live, or
// found while catching up after a new connection), a catch-up ended, a spooled file of a
// watched target changed, or a spool target is watched again on a new connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/work/watch_target.hpp"

namespace tev {

struct WatchEvent {
  struct Started {
    WatchTarget target;
    friend bool operator==(const Started&, const Started&) = default;
  };
  // The status and message are the host's when the failure is a host answer.
  struct Failed {
    WatchTarget target;
    std::string text;
    std::optional<ServerMessage> message;
    std::optional<Status> status;
    friend bool operator==(const Failed&, const Failed&) = default;
  };
  struct NewMessage {
    ipc::QueuedMessage message;
    ipc::MessageQueue queue;
    bool caught_up = false; // found while catching up, not announced by the host
    friend bool operator==(const NewMessage&, const NewMessage&) = default;
  };
  struct CaughtUp {
    ipc::MessageQueue queue;
    std::uint64_t count = 0; // messages delivered by the catch-up
    friend bool operator==(const CaughtUp&, const CaughtUp&) = default;
  };
  struct SpoolChanged {
    ipc::SpooledFileId id;
    ipc::SpoolTarget target;
    std::optional<ipc::SpooledFile> file;
    SpoolChange change = SpoolChange::Added;
    friend bool operator==(const SpoolChanged&, const SpoolChanged&) = default;
  };
  struct Rewatched {
    ipc::SpoolTarget target;
    friend bool operator==(const Rewatched&, const Rewatched&) = default;
  };
  std::variant<Started, Failed, NewMessage, CaughtUp, SpoolChanged, Rewatched> value;
  friend bool operator==(const WatchEvent&, const WatchEvent&) = default;
};

// The Failed event of a watch that the host, or the way to it, refused.
WatchEvent failed_watch(WatchTarget target, const HostError& error);

} // namespace tev
