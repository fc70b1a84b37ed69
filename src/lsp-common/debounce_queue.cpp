/*
 * Holds one deadline per URI, so a burst of changes keeps pushing the same entry back instead of
 * queueing several analyses. next_deadline tells how long to wait, and take_due hands out what has
 * expired and forgets it.
 */
#include "lsp-common/debounce_queue.hpp"

namespace lsp {

void DebounceQueue::schedule(std::string_view uri, Instant now) {
  Instant deadline = saturating_add(now, delay_);
  if (auto it = pending_.find(uri); it != pending_.end())
    it->second = deadline;
  else
    pending_.emplace(std::string(uri), deadline);
}

void DebounceQueue::cancel(std::string_view uri) {
  if (auto it = pending_.find(uri); it != pending_.end()) pending_.erase(it);
}

bool DebounceQueue::contains(std::string_view uri) const { return pending_.find(uri) != pending_.end(); }

std::optional<Instant> DebounceQueue::next_deadline() const {
  // The map is ordered by URI, not by time, so every entry is looked at; an empty queue gives no
  // deadline.
  std::optional<Instant> earliest;
  for (const auto& [uri, deadline] : pending_)
    if (!earliest || deadline < *earliest) earliest = deadline;
  return earliest;
}

std::vector<std::string> DebounceQueue::take_due(Instant now) {
  std::vector<std::string> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second <= now) {
      due.push_back(it->first);
      // erase returns the following entry, so only the other branch advances the iterator.
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

} // namespace lsp
