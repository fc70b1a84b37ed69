/*
 * Keeps one record per session and watch target and asks the host client to unwatch once neither
 * the editor nor a spool wait needs the target. Requests change the record first and call the host
 * afterwards, undoing the change if a watch fails. A spool wait goes through add_waiter,
 * hold_wait_watch and end_wait in that order, and all waits of a session count on the same record.
 * Events travel the other way, from the session's listener to notifications, log lines and the
 * channels of listed waiters.
 */
#include "code-host/serve/watch/watch_service.hpp"

#include <algorithm>
#include <functional>

#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/message/message_dto.hpp"
#include "code-host/serve/session_log.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "host-rpc/message.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

rpc::RpcError host_ending() { return rpc::RpcError{kNotConnected, "the host is ending", {}}; }

// Both hold_wait_watch and end_wait build their key from this target; if they differed, a count
// would be raised on one record and lowered on another.
tev::WatchTarget current_user_target() { return tev::spool_target(ipc::SpoolTarget{ipc::SpoolTarget::User{"*CURRENT"}}); }

std::string_view change_word(tev::SpoolChange change) {
  switch (change) {
  case tev::SpoolChange::Added: return "added";
  case tev::SpoolChange::Changed: return "changed";
  case tev::SpoolChange::Removed: return "removed";
  }
  return "changed";
}

} // namespace

json::Value spool_target_to_json(const ipc::SpoolTarget& target) {
  json::Value out = json::Value::object();
  if (const auto* user = std::get_if<ipc::SpoolTarget::User>(&target.value)) out.set("profile", user->profile);
  else put_outq_member(out, std::get<ipc::SpoolTarget::Queue>(target.value).outq);
  return out;
}

std::string describe_watch_target(const tev::WatchTarget& target) {
  if (const auto* queue = std::get_if<ipc::MessageQueue>(&target.value)) {
    if (std::holds_alternative<ipc::MessageQueue::Own>(queue->value)) return "own message queue";
    if (std::holds_alternative<ipc::MessageQueue::SystemOperator>(queue->value)) return "QSYSOPR";
    const auto& named = std::get<ipc::MessageQueue::Named>(queue->value).queue;
    return "message queue " + named.library + "/" + named.name;
  }
  const auto& spool = std::get<ipc::SpoolTarget>(target.value);
  if (const auto* user = std::get_if<ipc::SpoolTarget::User>(&spool.value)) return "spooled files of " + user->profile;
  const auto& outq = std::get<ipc::SpoolTarget::Queue>(spool.value).outq;
  return "output queue " + outq.library + "/" + outq.name;
}

std::size_t WatchService::KeyHash::operator()(const Key& key) const {
  std::hash<std::string_view> text;
  std::size_t h = text(key.session);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  // The indexes go in beside the names because the own queue and the system operator's queue have
  // no text to hash and differ only by index. Mixing depends on order, so library A with name B
  // and library B with name A follow different steps.
  mix(key.target.value.index());
  if (const auto* queue = std::get_if<ipc::MessageQueue>(&key.target.value)) {
    mix(queue->value.index());
    if (const auto* named = std::get_if<ipc::MessageQueue::Named>(&queue->value)) {
      mix(text(named->queue.library));
      mix(text(named->queue.name));
    }
  } else {
    const auto& spool = std::get<ipc::SpoolTarget>(key.target.value);
    mix(spool.value.index());
    if (const auto* user = std::get_if<ipc::SpoolTarget::User>(&spool.value)) mix(text(user->profile));
    else {
      const auto& outq = std::get<ipc::SpoolTarget::Queue>(spool.value).outq;
      mix(text(outq.library));
      mix(text(outq.name));
    }
  }
  return h;
}

std::shared_ptr<WatchService> WatchService::create(const std::shared_ptr<ServeState>& state) {
  auto service = std::make_shared<WatchService>(state);
  // The callbacks live in the state's lists and hold the service weakly, so being listed does not
  // keep it alive; once it is gone they do nothing. The constructor registers nothing, so a
  // service built without create hears no events.
  std::weak_ptr<WatchService> weak = service;
  state->session_event_listeners.lock_anyway()->push_back(
      std::make_shared<SessionEventListener>([weak](const std::string& session, std::vector<WatchEvent> events) {
        if (auto strong = weak.lock()) strong->watch_listener(session, std::move(events));
      }));
  state->session_closed_hooks.lock_anyway()->push_back(std::make_shared<SessionClosedHook>([weak](const std::string& session) {
    if (auto strong = weak.lock()) strong->forget_session_watches(session);
  }));
  return service;
}

// The state is held weakly, but the outbound channel is shared, so notifications can still be
// written after the state has gone.
WatchService::WatchService(const std::shared_ptr<ServeState>& state) : state_(state), outbound_(state->outbound) {}

std::expected<void, rpc::RpcError> WatchService::register_watch(const std::string& session, const tev::WatchTarget& target) {
  auto state = state_.lock();
  if (!state) return std::unexpected(host_ending());
  Key key{session, target};
  // The wish is recorded before the host call, so that a wait ending meanwhile keeps the watch.
  std::optional<bool> previous;
  {
    auto records = records_.lock_anyway();
    auto [it, made] = records->try_emplace(key);
    // Stays empty for a record made just now, which tells a fresh wish from a repeated one: if the
    // editor already wanted the target and this call fails, wanted goes back to true.
    if (!made) previous = it->second.wanted;
    it->second.wanted = true;
  }
  auto watched = with_session(*state, session, kWatchVersion,
                              [&](Backend& backend) { return backend.work().watch_target(target); });
  if (watched) return {};
  {
    auto records = records_.lock_anyway();
    // The record may have vanished during the host call, for instance because the session closed,
    // so it is looked up again. It also stays if a wait has counted itself in meanwhile.
    if (auto it = records->find(key); it != records->end()) {
      it->second.wanted = previous.value_or(false);
      if (it->second.waits == 0 && !it->second.wanted) records->erase(it);
    }
  }
  return std::unexpected(std::move(watched.error()));
}

std::expected<void, rpc::RpcError> WatchService::unregister_watch(const std::string& session, const tev::WatchTarget& target) {
  Key key{session, target};
  bool unused;
  {
    auto records = records_.lock_anyway();
    // Creates a record even for a target nobody registered; it is erased again at once and the
    // host is still asked to unwatch.
    auto [it, made] = records->try_emplace(key);
    it->second.wanted = false;
    unused = it->second.waits == 0;
    if (unused) records->erase(it);
  }
  // A wait that leans on the watch withdraws it when it ends.
  if (!unused) return {};
  return withdraw(key);
}

std::expected<void, rpc::RpcError> WatchService::withdraw(const Key& key) {
  auto state = state_.lock();
  if (!state) return std::unexpected(host_ending());
  // The function is copied out and the lock released before it runs, so the pause may block or
  // call back into the service.
  if (auto pause = *withdraw_pause_.lock_anyway()) pause();
  // The check has to run inside the session. A register_watch that recorded its wish before this
  // point is seen here and the watch stays; one that records later gets its own turn on the
  // session afterwards and sets the watch again.
  auto done = with_session(*state, key.session, kWatchVersion, [&](Backend& backend) -> HostResult<void> {
    // A watch or a wait that came in since the decision needs the host watch: keep it.
    if (records_.lock_anyway()->contains(key)) return {};
    return backend.work().unwatch_target(key.target);
  });
  // A session that is no longer connected gives the caller success and no log line. An expired
  // state carries the same code but has returned above, so that remains an error.
  if (!done && done.error().code == kNotConnected) return {};
  return done;
}

void WatchService::notify(std::string_view method, json::Value params) {
  // Without an outbound channel the notification is dropped, and a failed write is ignored, since
  // the listener has no caller to report to.
  if (outbound_) (void)outbound_->write_message(rpc::notification(method, std::move(params)));
}

void WatchService::watch_listener(const std::string& session, std::vector<WatchEvent> events) {
  for (auto& event : events) {
    std::visit(
        [&](auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, WatchEvent::Started>) {
            log_line(false, session + ": watching " + describe_watch_target(e.target));
          } else if constexpr (std::is_same_v<E, WatchEvent::Failed>) {
            // The host client has dropped a target the host refused; the record goes with it.
            if (e.status == tev::Status::NotAuthorized) records_.lock_anyway()->erase(Key{session, e.target});
            log_line(true, session + ": watching " + describe_watch_target(e.target) + " failed: " + e.text);
          } else if constexpr (std::is_same_v<E, WatchEvent::NewMessage>) {
            // The queue is read before the message is moved out of the event; the event belongs to
            // this call, so nothing else sees it emptied.
            json::Value params = json::Value::object({{"name", session}, {"caughtUp", e.caught_up}});
            params.set("queue", queue_to_json(e.queue));
            params.set("message", message_to_json(message_dto_from_host(std::move(e.message))));
            notify("messages.arrived", std::move(params));
          } else if constexpr (std::is_same_v<E, WatchEvent::CaughtUp>) {
            log_line(false, session + ": " + describe_watch_target(tev::queue_target(e.queue)) + " caught up, " +
                                std::to_string(e.count) + " message(s)");
          } else if constexpr (std::is_same_v<E, WatchEvent::SpoolChanged>) {
            if (e.file) {
              // Scoped so that the lock is gone before the notification is written. A signalled
              // waiter stays listed and may get further files until end_wait removes it.
              auto waiters = waiters_.lock_anyway();
              for (auto& waiter : waiters->list)
                if (waiter.session == session && spooled_file_matches(*e.file, waiter.job, waiter.file))
                  (void)waiter.sender.send(SpoolWaitSignal{SpoolWaitSignal::File{*e.file}});
            }
            json::Value params = json::Value::object({{"name", session}, {"change", change_word(e.change)}});
            params.set("target", spool_target_to_json(e.target));
            params.set("id", spooled_file_id_to_json(e.id));
            // The member is left out when the event brings no file; the id is sent either way.
            if (e.file) params.set("file", spooled_file_to_json(*e.file));
            notify("spool.changed", std::move(params));
          } else if constexpr (std::is_same_v<E, WatchEvent::Rewatched>) {
            {
              // Every waiter of the session is told, whatever its job, because the event names no
              // file and a wanted one may have appeared while the watch was down.
              auto waiters = waiters_.lock_anyway();
              for (auto& waiter : waiters->list)
                if (waiter.session == session) (void)waiter.sender.send(SpoolWaitSignal{SpoolWaitSignal::Recheck{}});
            }
            json::Value params = json::Value::object({{"name", session}, {"change", "rewatched"}});
            params.set("target", spool_target_to_json(e.target));
            notify("spool.changed", std::move(params));
          }
        },
        event.value);
  }
}

void WatchService::forget_session_watches(const std::string& session) {
  // The lock lives only for this statement, so it is released before the waiters are locked.
  std::erase_if(*records_.lock_anyway(), [&](const auto& entry) { return entry.first.session == session; });
  // The session's waits end at once; unlisted here, their clean-up lowers no count, since the
  // records they counted in are gone.
  auto waiters = waiters_.lock_anyway();
  std::erase_if(waiters->list, [&](SpoolWaiter& waiter) {
    if (waiter.session != session) return false;
    (void)waiter.sender.send(SpoolWaitSignal{SpoolWaitSignal::Closed{}});
    return true;
  });
}

WatchService::Wait WatchService::add_waiter(const std::string& session, ipc::JobId job, std::optional<std::string> file) {
  auto [sender, receiver] = support::channel<SpoolWaitSignal>();
  auto waiters = waiters_.lock_anyway();
  // Raised under the same lock that guards the list, so two waits starting together cannot share
  // an id.
  std::uint64_t id = ++waiters->last_id;
  waiters->list.push_back(SpoolWaiter{id, session, std::move(job), std::move(file), std::move(sender)});
  return Wait{id, std::move(receiver)};
}

// The result tells who unlisted the waiter: of two callers with the same id just one gets true,
// and end_wait lowers the count only then.
bool WatchService::remove_waiter(std::uint64_t id) {
  auto waiters = waiters_.lock_anyway();
  auto it = std::ranges::find(waiters->list, id, &SpoolWaiter::id);
  if (it == waiters->list.end()) return false;
  waiters->list.erase(it);
  return true;
}

void WatchService::lower_count(const Key& key) {
  bool unused = false;
  {
    auto records = records_.lock_anyway();
    auto it = records->find(key);
    if (it == records->end()) return;
    // The count is unsigned, so lowering it at 0 would wrap to a huge value and keep the watch for
    // good.
    if (it->second.waits > 0) --it->second.waits;
    // With waits 1 and wanted true, the count drops to 0 but the record and the host watch stay
    // for the editor.
    unused = it->second.waits == 0 && !it->second.wanted;
    if (unused) records->erase(it);
  }
  if (!unused) return;
  // Runs after the record lock is released, because withdraw takes that lock again inside the
  // session.
  if (auto done = withdraw(key); !done) log_line(true, key.session + ": unwatching after a wait: " + done.error().message);
}

std::expected<void, rpc::RpcError> WatchService::hold_wait_watch(std::uint64_t id, const std::string& session) {
  auto state = state_.lock();
  if (!state) return std::unexpected(host_ending());
  Key key{session, current_user_target()};
  // Counted before the host is asked, so that an editor unwatch meanwhile keeps the watch.
  ++records_.lock_anyway()->try_emplace(key).first->second.waits;
  // Unlike lower_count, this never withdraws anything from the host.
  auto undo = [&] {
    auto records = records_.lock_anyway();
    if (auto it = records->find(key); it != records->end()) {
      if (it->second.waits > 0) --it->second.waits;
      if (it->second.waits == 0 && !it->second.wanted) records->erase(it);
    }
  };
  bool listed;
  {
    // Looked up after counting, not before: a close that erased the records earlier would
    // otherwise leave the count just made on a new record of a closed session.
    auto waiters = waiters_.lock_anyway();
    listed = std::ranges::find(waiters->list, id, &SpoolWaiter::id) != waiters->list.end();
  }
  // The session closed since the wait was listed: its records went with it.
  if (!listed) {
    undo();
    return std::unexpected(not_connected(session));
  }
  // Asked for every wait, even when the record already existed, so each wait learns for itself
  // whether the watch can be had.
  auto watched = with_session(*state, session, kWatchVersion,
                              [&](Backend& backend) { return backend.work().watch_target(key.target); });
  if (watched) return {};
  undo();
  return std::unexpected(std::move(watched.error()));
}

void WatchService::end_wait(std::uint64_t id, const std::string& session, bool counted) {
  // The waiter is unlisted even when it was not counted. Pass counted as true only after
  // hold_wait_watch succeeded: a failure has already taken its count back, and lowering again
  // would remove another wait's.
  if (!remove_waiter(id) || !counted) return;
  lower_count(Key{session, current_user_target()});
}

void WatchService::set_withdraw_pause(std::function<void()> pause) { *withdraw_pause_.lock_anyway() = std::move(pause); }

std::optional<WatchRecord> WatchService::record(const std::string& session, const tev::WatchTarget& target) const {
  auto records = records_.lock_anyway();
  auto it = records->find(Key{session, target});
  if (it == records->end()) return std::nullopt;
  // Returns a copy, so the caller holds no lock and later changes do not show in it.
  return it->second;
}

std::size_t WatchService::record_count() const { return records_.lock_anyway()->size(); }
std::size_t WatchService::waiter_count() const { return waiters_.lock_anyway()->list.size(); }

} // namespace codehost
