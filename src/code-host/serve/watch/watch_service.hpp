// The editor's side of the host watches. The host client keeps the watches themselves (one per
// target and connection, renewed after a new connection); this service keeps only why the editor
// side wants each one: the editor asked for it (`wanted`), or spool waits lean on it (`waits`).
// It turns every session's watch events into messages.arrived and spool.changed, log lines and
// signals to the running spool waits, and forgets a session's records when the session closes.
//
// Locks: the record lock and the waiters lock guard only map and list work. They are never held
// together, never while a notification is written and never while a host request runs; a
// withdrawal reads the records once under the session's lock, never the other way round.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/watch/spool_waiter.hpp"
#include "host-rpc/outbound.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/poison_mutex.hpp"
#include "tev-client/work/watch_target.hpp"

namespace codehost {

// The TEV version that watches need.
inline constexpr std::uint16_t kWatchVersion = 6;

struct WatchRecord {
  std::uint64_t waits = 0; // spool waits in progress that need the watch
  bool wanted = false;     // the editor asked for it and has not withdrawn it
  friend bool operator==(const WatchRecord&, const WatchRecord&) = default;
};

// "own message queue", "QSYSOPR", "message queue L/Q", "output queue L/Q", "spooled files of P".
std::string describe_watch_target(const tev::WatchTarget& target);

// {profile} or {outq: {library, name}}, as the editor names a spool target.
json::Value spool_target_to_json(const ipc::SpoolTarget& target);

class WatchService {
public:
  // Builds the service and appends its listener to the state's session-event listeners and its
  // hook to the session-closed hooks.
  static std::shared_ptr<WatchService> create(const std::shared_ptr<ServeState>& state);
  explicit WatchService(const std::shared_ptr<ServeState>& state);

  // The editor's watch: recorded first, then asked of the host client; a failure leaves the
  // records as they were.
  std::expected<void, rpc::RpcError> register_watch(const std::string& session, const tev::WatchTarget& target);
  // The editor's unwatch: the host watch is withdrawn only when no wait leans on it. A -32002
  // failure of the host step counts as success.
  std::expected<void, rpc::RpcError> unregister_watch(const std::string& session, const tev::WatchTarget& target);

  void watch_listener(const std::string& session, std::vector<WatchEvent> events);
  void forget_session_watches(const std::string& session);

  // --- spool waits ---
  struct Wait {
    std::uint64_t id = 0;
    support::Receiver<SpoolWaitSignal> signals;
  };
  // Lists a new waiter; ids count from 1.
  Wait add_waiter(const std::string& session, ipc::JobId job, std::optional<std::string> file);
  // Counts the wait on the session's "*CURRENT" spool watch, then asks the host client for that
  // watch. A failure undoes the count and sends nothing more to the host; a waiter no longer
  // listed (its session closed) is refused with -32002.
  std::expected<void, rpc::RpcError> hold_wait_watch(std::uint64_t id, const std::string& session);
  // Ends a wait: unlists it; when it was still listed and counted, lowers its count and withdraws
  // the host watch when nothing else needs it (a failure is only logged).
  void end_wait(std::uint64_t id, const std::string& session, bool counted);

  // Test seam: runs on the withdrawing thread after a withdrawal was decided and before the
  // session is used, to open the gap a race would. Never set outside tests.
  void set_withdraw_pause(std::function<void()> pause);

  // What the records hold, for tests and checks.
  std::optional<WatchRecord> record(const std::string& session, const tev::WatchTarget& target) const;
  std::size_t record_count() const;
  std::size_t waiter_count() const;

private:
  struct Key {
    std::string session;
    tev::WatchTarget target;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using Records = std::unordered_map<Key, WatchRecord, KeyHash>;

  // Asks the host client to stop watching, unless a record of the key exists again by the time
  // the session is held.
  std::expected<void, rpc::RpcError> withdraw(const Key& key);
  void notify(std::string_view method, json::Value params);
  bool remove_waiter(std::uint64_t id);
  void lower_count(const Key& key);

  std::weak_ptr<ServeState> state_;
  std::shared_ptr<rpc::Outbound> outbound_;
  mutable support::PoisonMutex<Records> records_;
  struct Waiters {
    std::uint64_t last_id = 0;
    std::vector<SpoolWaiter> list;
  };
  mutable support::PoisonMutex<Waiters> waiters_;
  support::PoisonMutex<std::function<void()>> withdraw_pause_;
};

} // namespace codehost
