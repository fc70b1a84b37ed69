#include "tev-client/work/watch_registry.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "support/log.hpp"
#include "tev-client/work/watch_requests.hpp"

namespace tev {

namespace {

std::uint32_t key_value(const ipc::MessageKey& key) {
  return std::uint32_t(key[0]) | std::uint32_t(key[1]) << 8 | std::uint32_t(key[2]) << 16 | std::uint32_t(key[3]) << 24;
}

// offset + the page's length, the length capped at u32 and the sum saturating there.
std::uint32_t advance(std::uint32_t offset, std::size_t page_length) {
  constexpr std::uint64_t top = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t length = std::min<std::uint64_t>(page_length, top);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(top, offset + length));
}

bool needs_reply(const ipc::QueuedMessage& m) { return m.kind == ipc::MessageType::Inquiry && m.needs_reply; }

// An inquiry opens, a reply closes the inquiry it answers.
void note_inquiry(QueueWatch& watch, const ipc::QueuedMessage& m) {
  if (needs_reply(m)) watch.open_inquiries.insert(m.key);
  else if (m.kind == ipc::MessageType::Reply && m.answers) watch.open_inquiries.erase(*m.answers);
}

bool stops_renewal(const HostError& error) {
  return error.kind() == HostError::Kind::Closed || error.kind() == HostError::Kind::NoReply;
}

bool is_not_authorized(const HostError& error) {
  auto* host = error.get<HostError::StatusFailure>();
  return host && host->status == Status::NotAuthorized;
}

[[noreturn]] void not_registered() { throw std::logic_error("added before it is watched"); }

} // namespace

const QueueWatch* WatchRegistry::find(const ipc::MessageQueue& queue) const {
  auto it = std::ranges::find_if(queues_, [&](const QueueWatch& w) { return w.target == queue; });
  return it == queues_.end() ? nullptr : &*it;
}

const SpoolWatch* WatchRegistry::find(const ipc::SpoolTarget& target) const {
  auto it = std::ranges::find_if(spools_, [&](const SpoolWatch& w) { return w.target == target; });
  return it == spools_.end() ? nullptr : &*it;
}

QueueWatch* WatchRegistry::find(const ipc::MessageQueue& queue) {
  return const_cast<QueueWatch*>(std::as_const(*this).find(queue));
}

SpoolWatch* WatchRegistry::find(const ipc::SpoolTarget& target) {
  return const_cast<SpoolWatch*>(std::as_const(*this).find(target));
}

bool WatchRegistry::contains(const WatchTarget& target) const {
  return std::visit([&](const auto& t) { return find(t) != nullptr; }, target.value);
}

bool WatchRegistry::is_watched(const WatchTarget& target) const {
  return std::visit(
      [&](const auto& t) {
        auto* entry = find(t);
        return entry && entry->watched;
      },
      target.value);
}

bool WatchRegistry::add(const WatchTarget& target) {
  if (contains(target)) return false;
  if (auto* queue = std::get_if<ipc::MessageQueue>(&target.value)) {
    QueueWatch watch;
    watch.target = *queue;
    queues_.push_back(std::move(watch));
  } else {
    spools_.push_back(SpoolWatch{std::get<ipc::SpoolTarget>(target.value), false, false});
  }
  return true;
}

void WatchRegistry::remove(const WatchTarget& target) {
  if (auto* queue = std::get_if<ipc::MessageQueue>(&target.value))
    std::erase_if(queues_, [&](const QueueWatch& w) { return w.target == *queue; });
  else
    std::erase_if(spools_, [&](const SpoolWatch& w) { return w.target == std::get<ipc::SpoolTarget>(target.value); });
}

std::expected<void, HostError> WatchRegistry::watch(WatchRequests& requests, const WatchTarget& target) {
  if (auto* queue = std::get_if<ipc::MessageQueue>(&target.value)) return watch_queue(requests, *queue);
  return watch_spool(requests, std::get<ipc::SpoolTarget>(target.value));
}

std::expected<void, HostError> WatchRegistry::watch_spool(WatchRequests& requests, const ipc::SpoolTarget& target) {
  if (auto sent = requests.target_request(RequestKind::WatchSpool, spool_target(target)); !sent) return sent;
  SpoolWatch* watch = find(target);
  if (!watch) not_registered();
  bool was_established = watch->established;
  watch->watched = true;
  watch->established = true;
  if (was_established) push(WatchEvent{WatchEvent::Rewatched{target}});
  push(WatchEvent{WatchEvent::Started{spool_target(target)}});
  return {};
}

std::expected<void, HostError> WatchRegistry::watch_queue(WatchRequests& requests, const ipc::MessageQueue& queue) {
  if (auto sent = requests.target_request(RequestKind::WatchQueue, queue_target(queue)); !sent) return sent;
  QueueWatch* watch = find(queue);
  if (!watch) not_registered();
  watch->watched = true;
  // The requests below leave the registry alone, so the entry stays where it is.
  if (watch->primed)
    if (auto caught = catch_up(requests, *watch); !caught) return caught;
  return prime(requests, *watch);
}

std::expected<void, HostError> WatchRegistry::catch_up(WatchRequests& requests, QueueWatch& watch) {
  std::vector<ipc::QueuedMessage> collected;
  std::uint32_t offset = 0;
  for (bool ended = false; !ended;) {
    auto page = requests.list_messages(MessagePageRequest{watch.target, true, offset, kCatchUpPage});
    if (!page) return std::unexpected(std::move(page.error()));
    for (auto& m : page->items) {
      // Newest first: the listing ends at the last message seen, or at one sent before it when
      // that one is gone from the queue.
      if (watch.last_seen && (m.key == watch.last_seen->key || m.sent < watch.last_seen->sent)) {
        ended = true;
        break;
      }
      collected.push_back(std::move(m));
    }
    if (ended || page->items.empty()) break;
    std::uint32_t next = advance(offset, page->items.size());
    if (next >= page->total) break;
    offset = next;
  }
  std::uint64_t count = 0;
  for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
    if (!watch.seen.insert(key_value(it->key)).second) continue;
    watch.last_seen = LastSeen{it->key, it->sent};
    note_inquiry(watch, *it);
    push(WatchEvent{WatchEvent::NewMessage{std::move(*it), watch.target, true}});
    ++count;
  }
  push(WatchEvent{WatchEvent::CaughtUp{watch.target, count}});
  return {};
}

std::expected<void, HostError> WatchRegistry::prime(WatchRequests& requests, QueueWatch& watch) {
  std::set<ipc::MessageKey> inquiries;
  std::vector<ipc::MessageKey> keys;
  std::optional<LastSeen> newest;
  std::uint32_t offset = 0;
  for (;;) {
    auto page = requests.list_messages(MessagePageRequest{watch.target, true, offset, kPrimePage});
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->items.empty()) break;
    if (!newest) newest = LastSeen{page->items.front().key, page->items.front().sent};
    for (const auto& m : page->items) {
      if (needs_reply(m)) inquiries.insert(m.key);
      keys.push_back(m.key);
    }
    offset = advance(offset, page->items.size());
    if (offset >= page->total) break;
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) watch.seen.insert(key_value(*it));
  if (newest && (!watch.last_seen || watch.last_seen->sent <= newest->sent)) watch.last_seen = newest;
  watch.open_inquiries = std::move(inquiries);
  watch.primed = true;
  push(WatchEvent{WatchEvent::Started{queue_target(watch.target)}});
  return {};
}

void WatchRegistry::renew(WatchRequests& requests) {
  renew_pending_ = false;
  std::vector<WatchTarget> targets;
  for (const auto& w : queues_) targets.push_back(queue_target(w.target));
  for (const auto& w : spools_) targets.push_back(spool_target(w.target));
  for (const auto& target : targets) {
    if (!contains(target) || is_watched(target)) continue;
    auto watched = watch(requests, target);
    if (watched) continue;
    if (stops_renewal(watched.error())) {
      if (support::log_enabled(support::kLogDetail))
        support::log(support::kLogDetail,
                     "tev: watching " + watch_target_text(target) + " again: " + watched.error().text());
      renew_pending_ = true;
      return;
    }
    push(failed_watch(target, watched.error()));
    if (is_not_authorized(watched.error())) remove(target);
  }
}

void WatchRegistry::renew(HostSession& session) {
  ConnectionRecord* connection = session.connection();
  if (!connection) return;
  ConnectionWatchRequests requests(*connection);
  renew(requests);
}

void WatchRegistry::clear_watched() {
  for (auto& w : queues_) w.watched = false;
  for (auto& w : spools_) w.watched = false;
  if (!queues_.empty() || !spools_.empty()) renew_pending_ = true;
}

void WatchRegistry::signed_on(std::string_view, bool new_user) {
  if (!new_user) return;
  // What the own queue held belongs to the user before.
  for (auto& w : queues_) {
    if (!std::holds_alternative<ipc::MessageQueue::Own>(w.target.value)) continue;
    w.last_seen.reset();
    w.seen.clear();
    w.open_inquiries.clear();
    w.primed = false;
  }
}

void WatchRegistry::deliver(HostEvent&& event) {
  if (auto* arrived = std::get_if<MessageArrived>(&event.value)) {
    QueueWatch* watch = find(arrived->queue);
    if (!watch || !watch->watched || !watch->primed) return;
    ipc::QueuedMessage& m = arrived->message;
    if (!watch->seen.insert(key_value(m.key)).second) return;
    if (!watch->last_seen || watch->last_seen->sent <= m.sent) watch->last_seen = LastSeen{m.key, m.sent};
    note_inquiry(*watch, m);
    push(WatchEvent{WatchEvent::NewMessage{std::move(m), watch->target, false}});
  } else if (auto* changed = std::get_if<HostEvent::SpooledFileChanged>(&event.value)) {
    if (!find(changed->target)) return;
    push(WatchEvent{WatchEvent::SpoolChanged{std::move(changed->id), std::move(changed->target),
                                             std::move(changed->file), changed->change}});
  }
}

void WatchRegistry::forget_inquiries(const ipc::MessageQueue& queue, std::span<const ipc::MessageKey> keys) {
  for (auto& w : queues_)
    if (w.target == queue)
      for (const auto& key : keys) w.open_inquiries.erase(key);
}

std::vector<WatchEvent> WatchRegistry::take_events() {
  std::vector<WatchEvent> out;
  out.swap(events_);
  return out;
}

} // namespace tev
