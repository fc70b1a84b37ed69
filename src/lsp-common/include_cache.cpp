/*
 * Caches include texts under a normalised key and tracks the requests still in flight.
 * CacheIncludeResolver answers from the cache and lists the keys it lacks; mark_requested records
 * when a key was asked for, and store_fetched or expire_requests settles it. An empty entry means
 * that the fetch failed, which differs from having no entry at all. invalidate_includes removes
 * entries so that they are looked for again.
 */
#include "lsp-common/include_cache.hpp"

#include <algorithm>

#include "lsp-common/text_util.hpp"

namespace lsp {

namespace {

std::string normalise_name(std::string_view name) { return ascii_upper(trim_white_space(name)); }

// The connection named by an origin: the text after its last "://".
std::string_view origin_connection(std::string_view origin) {
  std::size_t sep = origin.rfind("://");
  return sep == std::string_view::npos ? origin : origin.substr(sep + 3);
}

// An entry matches by what was asked for or by where the text was found, since the two can differ.
// The library is not compared, so a changed member hits its entries under every library. Without a
// cached text only the key can match.
bool matches_location(const IncludeKey& key, const std::optional<CachedInclude>& entry, const At& changed) {
  if (const auto* member = changed.if_member()) {
    if (!key.path && ascii_equal_ignoring_case(key.file, member->file) && ascii_equal_ignoring_case(key.member, member->member))
      return true;
    if (entry)
      if (const auto* cached = entry->at.if_member())
        return ascii_equal_ignoring_case(cached->file, member->file) && ascii_equal_ignoring_case(cached->member, member->member);
    return false;
  }
  if (const auto* path = changed.if_path()) {
    // Paths are compared exactly, case included, while file and member names ignore ASCII case.
    if (key.path && *key.path == path->path) return true;
    if (entry)
      if (const auto* cached = entry->at.if_path()) return cached->path == path->path;
    return false;
  }
  return false;
}

} // namespace

IncludeKey make_include_key(std::string_view origin, const IncludeRequest& request) {
  IncludeKey key;
  key.origin = std::string(origin);
  key.library = normalise_name(request.library);
  // With a path the file is kept as written; otherwise it is trimmed and upper-cased, so " abc"
  // and "ABC" share one entry.
  key.file = request.path ? request.file : normalise_name(request.file);
  key.member = normalise_name(request.member);
  key.path = request.path;
  return key;
}

void IncludeCache::mark_requested(const IncludeKey& key, Instant now) { in_flight[key] = now; }

void IncludeCache::store_fetched(const IncludeKey& key, std::optional<Fetched> fetched) {
  in_flight.erase(key);
  std::optional<CachedInclude> value;
  // Without a result the value stays empty and is stored all the same, so a failed include is not
  // requested again until it is invalidated.
  if (fetched) {
    At at = std::move(fetched->at);
    if (const auto* member = at.if_member())
      at = At::member(normalise_name(member->library), normalise_name(member->file), normalise_name(member->member));
    value = CachedInclude{std::move(fetched->text), std::move(at), std::move(fetched->uri)};
  }
  entries[key] = std::move(value);
}

std::optional<Instant> IncludeCache::next_include_expiry() const {
  std::optional<Instant> earliest;
  for (const auto& [key, sent] : in_flight)
    if (!earliest || sent < *earliest) earliest = sent;
  // All requests share one timeout, so the one sent first is also the first to expire.
  if (!earliest) return std::nullopt;
  return saturating_add(*earliest, kFetchTimeout);
}

std::vector<IncludeKey> IncludeCache::expire_requests(Instant now) {
  std::vector<IncludeKey> expired;
  for (const auto& [key, sent] : in_flight)
    if (saturating_add(sent, kFetchTimeout) <= now) expired.push_back(key);
  // The keys were copied out first because store_fetched erases from in_flight, which would
  // invalidate both the running iterator and the key passed by reference.
  for (const auto& key : expired) store_fetched(key, std::nullopt);
  return expired;
}

bool IncludeCache::invalidate_includes(const std::optional<std::string>& connection, const std::optional<At>& changed) {
  std::optional<std::string> lowered;
  // Only the argument is lowered, so an origin matches only if its connection part is already in
  // lower case.
  if (connection) lowered = ascii_lower(*connection);
  bool removed = false;
  for (auto it = entries.begin(); it != entries.end();) {
    const IncludeKey& key = it->first;
    // A missing connection matches every entry, and an entry with an empty origin matches every
    // connection.
    bool connection_ok = !lowered || key.origin.empty() || origin_connection(key.origin) == *lowered;
    bool location_ok = !changed || matches_location(key, it->second, *changed);
    if (connection_ok && location_ok) {
      it = entries.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

std::optional<ResolvedInclude> CacheIncludeResolver::resolve(const IncludeRequest& request) {
  IncludeKey key = make_include_key(origin_, request);
  // Recorded before the lookup, so hits, stored failures and misses all count as consulted.
  consulted_.insert(key);
  if (auto it = cache_.entries.find(key); it != cache_.entries.end()) {
    // A stored failure leaves the include unresolved without listing it as missing, so it is not
    // reported for fetching again.
    if (!it->second) return std::nullopt;
    // Read without its byte order mark, like the document.
    std::string_view text = without_byte_order_mark(it->second->text);
    // The sizes differ only when a mark was cut off; the URI is then remembered, as offsets in the
    // returned text no longer match the stored one.
    if (text.size() != it->second->text.size()) marked_.insert(it->second->uri);
    return ResolvedInclude{std::string(text), it->second->at, it->second->uri};
  }
  // Each key is listed once, in the order of first use, however often the source includes it.
  if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) missing_.push_back(std::move(key));
  return std::nullopt;
}

std::string at_text(const At& at) {
  // A member reads as LIB/FILE(MEMBER) and a path as itself; a location that is neither gives an
  // empty text.
  if (const auto* member = at.if_member()) return member->library + "/" + member->file + "(" + member->member + ")";
  if (const auto* path = at.if_path()) return path->path;
  return {};
}

} // namespace lsp
