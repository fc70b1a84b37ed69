// What a watch is on: a message queue, or a spool target (the spooled files of a user profile
// or of an output queue). Two targets are equal when they are the same variant with byte-equal
// names.
#pragma once

#include <string>
#include <variant>

#include "ipc/message_queue.hpp"
#include "ipc/spool_target.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace tev {

struct WatchTarget {
  std::variant<ipc::MessageQueue, ipc::SpoolTarget> value;
  friend bool operator==(const WatchTarget&, const WatchTarget&) = default;
};

inline WatchTarget queue_target(ipc::MessageQueue queue) { return WatchTarget{std::move(queue)}; }
inline WatchTarget spool_target(ipc::SpoolTarget target) { return WatchTarget{std::move(target)}; }

// WatchQueue or WatchSpool; UnwatchQueue or UnwatchSpool.
RequestKind watch_kind(const WatchTarget& target);
RequestKind unwatch_kind(const WatchTarget& target);

// For log lines: Queue(Own), Spool(User { profile: "DEVELOPER" }). The alternate form puts the
// target's own alternate form on an indented line of its own, followed by a comma.
std::string watch_target_text(const WatchTarget& target, bool alternate = false);

} // namespace tev
