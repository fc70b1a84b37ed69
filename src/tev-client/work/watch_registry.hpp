// The watches of one host session: the message queues and spool targets it follows, kept from
// connection to connection, and the events they produce until the serve layer takes them.
//
// A queue watch lists the queue when the host accepts it (priming) so that it knows what is
// already there; on a later connection it first lists what arrived in between (catch-up) and
// delivers that oldest first. Keys already listed or delivered are never delivered again.
// Every spooled-file change the host reports for a registered spool target is an event: files
// are numbered within their job, so no filter on the file number can tell two changes apart.
//
// The registry has no lock: it is part of the session's state and used by its holder only.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/conn/id_hash.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"
#include "tev-client/work/watch_event.hpp"
#include "tev-client/work/watch_target.hpp"

namespace tev {

// Messages asked for per page while catching up, and while priming.
inline constexpr std::uint32_t kCatchUpPage = 100;
inline constexpr std::uint32_t kPrimePage = 500;

// The requests a watch sends, on the session's current connection.
class WatchRequests {
public:
  virtual ~WatchRequests() = default;
  // WatchQueue, UnwatchQueue, WatchSpool or UnwatchSpool with the target; no reply payload.
  virtual std::expected<void, HostError> target_request(RequestKind kind, const WatchTarget& target) = 0;
  virtual std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(const MessagePageRequest& request) = 0;
};

struct LastSeen {
  ipc::MessageKey key{};
  std::int64_t sent = 0;
  friend bool operator==(const LastSeen&, const LastSeen&) = default;
};

struct QueueWatch {
  std::optional<LastSeen> last_seen; // the newest message seen on the queue
  std::unordered_set<std::uint32_t, IdHash> seen; // every key listed or delivered
  ipc::MessageQueue target;
  std::set<ipc::MessageKey> open_inquiries; // inquiries that still need a reply
  bool watched = false; // accepted by the host on the current connection
  bool primed = false;  // listed once, so later watches catch up
};

struct SpoolWatch {
  ipc::SpoolTarget target;
  bool watched = false;     // accepted by the host on the current connection
  bool established = false; // accepted at least once
};

// The registry is the session's SessionWatches: the session clears, renews and feeds it.
class WatchRegistry final : public SessionWatches {
public:
  // Whether an entry for the target is registered; whether it is also watched on the current
  // connection.
  bool contains(const WatchTarget& target) const;
  bool is_watched(const WatchTarget& target) const;

  // Registers a new entry (not watched, not primed); false when the target is already there.
  bool add(const WatchTarget& target);
  // Removes the target's entry, if any, keeping the order of the others.
  void remove(const WatchTarget& target);

  // Asks the host to watch a registered target, then, for a queue, catches up (when primed)
  // and primes. A failure of the watch request leaves the entry as it was. Precondition: the
  // target is registered ("added before it is watched" otherwise).
  std::expected<void, HostError> watch(WatchRequests& requests, const WatchTarget& target);

  // After a new connection, sign-on or resume: watches every registered target that is not
  // watched. A lost connection or a host that does not answer stops the round (the targets
  // left wait for the next one); any other failure is a Failed event, and a refusal with
  // NotAuthorized also removes the target.
  void renew(WatchRequests& requests);
  // The same on the session's current connection.
  void renew(HostSession& session) override;

  // Every entry is no longer watched: the connection is new, or the session was signed off.
  void clear_watched() override;
  // A sign-on or resume; a new user starts the watches of the own queue afresh.
  void signed_on(std::string_view user, bool new_user) override;
  // A MessageArrived or SpooledFileChanged event from the host; the others are not the
  // watches' business.
  void deliver(HostEvent&& event) override;

  // The host accepted replies to these messages, or their removal: they need no reply any more.
  void forget_inquiries(const ipc::MessageQueue& queue, std::span<const ipc::MessageKey> keys);

  // All events queued so far, oldest first; the queue is empty afterwards.
  std::vector<WatchEvent> take_events();

  const std::vector<QueueWatch>& queue_watches() const { return queues_; }
  const std::vector<SpoolWatch>& spool_watches() const { return spools_; }
  // A round of renewal has work left (a round stopped early, or the watches were cleared).
  bool renew_pending() const { return renew_pending_; }

private:
  const QueueWatch* find(const ipc::MessageQueue& queue) const;
  const SpoolWatch* find(const ipc::SpoolTarget& target) const;
  QueueWatch* find(const ipc::MessageQueue& queue);
  SpoolWatch* find(const ipc::SpoolTarget& target);
  std::expected<void, HostError> watch_queue(WatchRequests& requests, const ipc::MessageQueue& queue);
  std::expected<void, HostError> watch_spool(WatchRequests& requests, const ipc::SpoolTarget& target);
  std::expected<void, HostError> catch_up(WatchRequests& requests, QueueWatch& watch);
  std::expected<void, HostError> prime(WatchRequests& requests, QueueWatch& watch);
  void push(WatchEvent event) { events_.push_back(std::move(event)); }

  std::vector<QueueWatch> queues_;
  std::vector<SpoolWatch> spools_;
  std::vector<WatchEvent> events_;
  bool renew_pending_ = false;
};

} // namespace tev
