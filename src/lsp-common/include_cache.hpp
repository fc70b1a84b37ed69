// The includes the editor sent on `orvex/fetchInclude`, shared by every open document: the cache
// keyed by normalised include keys, the fetches in flight with their time-out, the per-analysis
// resolver handed to the front end, and the invalidation of `orvex/includesChanged`.
#pragma once

#include <chrono>
#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/clock.hpp"
#include "lsp-common/language_support.hpp"
#include "lsp-common/records.hpp"

namespace lsp {

inline constexpr std::chrono::nanoseconds kFetchTimeout = std::chrono::seconds(10);

// The identity of one include: equal names on different connections are different includes.
struct IncludeKey {
  std::string origin; // of the including document
  std::string library;
  std::string file;
  std::string member;
  std::optional<std::string> path;
  auto operator<=>(const IncludeKey&) const = default;
};

// Library, file and member trimmed and upper-cased (the file copied unchanged when there is a path).
IncludeKey make_include_key(std::string_view origin, const IncludeRequest& request);

// The editor's answer to `orvex/fetchInclude`.
struct Fetched {
  std::string uri;
  At at;
  std::string text;
  bool operator==(const Fetched&) const = default;
};

struct CachedInclude {
  std::string text;
  At at; // a Member normalised like a key
  std::string uri;
  bool operator==(const CachedInclude&) const = default;
};

class IncludeCache {
public:
  // nullopt: the failed mark; it stays until an invalidation removes it.
  std::map<IncludeKey, std::optional<CachedInclude>> entries;
  std::map<IncludeKey, Instant> in_flight;

  void mark_requested(const IncludeKey& key, Instant now);
  // Ends the key's fetch and caches the answer, or the failed mark without one.
  void store_fetched(const IncludeKey& key, std::optional<Fetched> fetched);
  std::optional<Instant> next_include_expiry() const;
  // The fetches that have been in flight for the time-out or longer, now marked failed.
  std::vector<IncludeKey> expire_requests(Instant now);
  // Removes the entries that match both filters; true when any was removed.
  bool invalidate_includes(const std::optional<std::string>& connection, const std::optional<At>& changed);
};

// The resolver of one analysis: answers from the cache, with texts read as the document is (after
// a byte order mark), and records every key it had no entry for.
class CacheIncludeResolver final : public IncludeResolver {
public:
  CacheIncludeResolver(const IncludeCache& cache, std::string origin) : cache_(cache), origin_(std::move(origin)) {}

  std::optional<ResolvedInclude> resolve(const IncludeRequest& request) override;

  // Keys without a cache entry, once each, in the order first asked.
  const std::vector<IncludeKey>& missing_includes() const { return missing_; }
  // Every key asked for, found or not.
  const std::set<IncludeKey>& consulted() const { return consulted_; }
  // The URIs of the includes handed out without the byte order mark their text began with.
  const std::set<std::string, std::less<>>& marked() const { return marked_; }

private:
  const IncludeCache& cache_;
  std::string origin_;
  std::vector<IncludeKey> missing_;
  std::set<IncludeKey> consulted_;
  std::set<std::string, std::less<>> marked_;
};

// "LIB/FILE(MBR)", the path, or the empty text.
std::string at_text(const At& at);

} // namespace lsp
