/*
 * Checks how fetched includes are kept, looked up, timed out and thrown away, and how changed
 * documents wait for their next analysis. A request for an include becomes a key of its origin and
 * normalised names; the resolver looks that key up in the cache and notes those with no entry, so
 * that they can be fetched. An entry without a value stands for a failed fetch and keeps the key
 * from being asked for again until an invalidation removes it or a late answer replaces it. Times
 * are passed in as arguments, so deadlines are tested to the millisecond without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lsp-common/debounce_queue.hpp"
#include "lsp-common/include_cache.hpp"
#include "scripted_transport.hpp"

namespace {

using lsp::At;
using lsp::IncludeCache;
using lsp::IncludeKey;
using lsp::IncludeRequest;
using lsp::make_include_key;
using namespace std::chrono_literals;

// Builds the key directly, without the trimming and upper-casing of make_include_key, so the names
// passed in must already be in their normal form.
IncludeKey member_key(std::string origin, std::string file, std::string member) {
  return IncludeKey{std::move(origin), "LIB", std::move(file), std::move(member), std::nullopt};
}

TEST(IncludeKey, NamesAreTrimmedAndUpperCasedExceptAFileBesideAPath) {
  // The trimming covers more than ASCII blanks: the second key has a tab, an ideographic space and
  // a no-break space around its names.
  EXPECT_EQ(make_include_key("orvexmbr://dev", {"mylib", "qclsrc", "inc", std::nullopt}),
            make_include_key("orvexmbr://dev", {" MYLIB\u3000", "\tQCLSRC ", "Inc\u00a0", std::nullopt}));
  // With a path present the file name keeps its case, so these are two keys. The origin counts as
  // well: the same member on two connections gives two entries.
  EXPECT_NE(make_include_key("", {"", "qclsrc", "", "/a"}), make_include_key("", {"", "QCLSRC", "", "/a"}));
  EXPECT_NE(make_include_key("orvexmbr://dev", {"L", "F", "M", std::nullopt}),
            make_include_key("orvexmbr://prod", {"L", "F", "M", std::nullopt}));
}

TEST(IncludeResolver, RecordsEachMissOnceAndAnswersFromTheCache) {
  IncludeCache cache;
  IncludeKey found = make_include_key("o", {"L", "F", "HIT", std::nullopt});
  IncludeKey failed = make_include_key("o", {"L", "F", "FAILED", std::nullopt});
  cache.store_fetched(found, lsp::Fetched{"orvexmbr://o/L/F/HIT.x", At::member(" l ", "f", "hit"), "text"});
  // Storing no value records a failed fetch, which is not the same as having no entry.
  cache.store_fetched(failed, std::nullopt);

  lsp::CacheIncludeResolver resolver(cache, "o");
  auto hit = resolver.resolve({"l", "f", "hit", std::nullopt});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->text, "text");
  EXPECT_EQ(hit->uri, "orvexmbr://o/L/F/HIT.x");
  EXPECT_EQ(hit->at, At::member("L", "F", "HIT")); // normalised when stored
  EXPECT_FALSE(resolver.resolve({"L", "F", "FAILED", std::nullopt}));
  // Neither call finds an entry, but both normalise to the same key, so a single miss is recorded.
  EXPECT_FALSE(resolver.resolve({"L", "F", "NEW", std::nullopt}));
  EXPECT_FALSE(resolver.resolve({"l", "f", "new", std::nullopt}));
  ASSERT_EQ(resolver.missing_includes().size(), 1u); // a failed key is not asked for again
  EXPECT_EQ(resolver.missing_includes()[0].member, "NEW");
  // Four lookups consulted three keys: HIT, FAILED and NEW. Found and failed keys count here, not
  // just the missing one.
  EXPECT_EQ(resolver.consulted().size(), 3u);
}

TEST(IncludeCache, FetchesExpireTenSecondsAfterTheirRequest) {
  lsptest::FakeClock clock;
  IncludeCache cache;
  IncludeKey a = member_key("", "F", "A"), b = member_key("", "F", "B");
  EXPECT_FALSE(cache.next_include_expiry());
  cache.mark_requested(a, clock.at(0s));
  cache.mark_requested(b, clock.at(3s));
  // The earliest deadline is reported: a runs out at 0 + 10 s and b at 3 + 10 s.
  EXPECT_EQ(cache.next_include_expiry(), clock.at(10s));
  EXPECT_TRUE(cache.expire_requests(clock.at(9999ms)).empty());
  EXPECT_EQ(cache.expire_requests(clock.at(10s)), std::vector<IncludeKey>{a});
  // at() would throw for a missing key, so this also shows that the expired key has an entry, one
  // without a value.
  EXPECT_EQ(cache.entries.at(a), std::nullopt); // marked failed
  EXPECT_EQ(cache.next_include_expiry(), clock.at(13s));
  // A late answer replaces the failed mark.
  cache.store_fetched(a, lsp::Fetched{"u", At(), "late"});
  EXPECT_EQ(cache.entries.at(a)->text, "late");
}

struct InvalidateCase {
  const char* what;
  std::optional<std::string> connection;
  std::optional<At> changed;
  std::vector<std::string> left; // members of the entries that stay
};

TEST(IncludeCache, InvalidationFilters) {
  // The connection filter compares the host of the origin without regard to case, for both URI
  // schemes, and also takes LOCALINC, whose origin is empty. A changed member is compared by file
  // and member name with the key and with the cached location: PRODINC goes in the third case
  // because its text came from INC. An At() is a filter that matches nothing, unlike nullopt,
  // which filters nothing out.
  const InvalidateCase cases[] = {
      {"neither filter", std::nullopt, std::nullopt, {}},
      {"connection DEV", "DEV", std::nullopt, {"PRODINC", "PATHPROD"}},
      {"member in any case, any library, every connection", std::nullopt, At::member("other", "qclsrc", "inc"), {"LOCALINC", "OTHER", "PATHPROD", "PATHDEV"}},
      {"cached location counts too", std::nullopt, At::member("X", "QCLSRC", "CACHED"), {"INC", "PRODINC", "OTHER", "PATHPROD", "PATHDEV"}},
      {"path", std::nullopt, At::path("/inc/a.rpgle"), {"INC", "PRODINC", "LOCALINC", "OTHER", "PATHPROD"}},
      {"none matches nothing", std::nullopt, At(), {"INC", "PRODINC", "LOCALINC", "OTHER", "PATHPROD", "PATHDEV"}},
  };
  for (const auto& c : cases) {
    // Invalidation removes entries, so the cache is filled afresh with the same six for each case.
    IncludeCache cache;
    cache.store_fetched(member_key("orvexmbr://dev", "QCLSRC", "INC"), std::nullopt);
    cache.store_fetched(member_key("orvexmbr://prod", "QCLSRC", "PRODINC"), lsp::Fetched{"u", At::member("L", "QCLSRC", "INC"), "t"});
    cache.store_fetched(member_key("", "QCLSRC", "LOCALINC"), lsp::Fetched{"u", At::member("L", "QCLSRC", "CACHED"), "t"});
    cache.store_fetched(member_key("orvexmbr://dev", "QCLSRC", "OTHER"), std::nullopt);
    cache.store_fetched(IncludeKey{"orvexifs://prod", "", "", "PATHPROD", "/inc/b.rpgle"}, std::nullopt);
    cache.store_fetched(IncludeKey{"orvexifs://dev", "", "", "PATHDEV", "/x"}, lsp::Fetched{"u", At::path("/inc/a.rpgle"), "t"});
    bool removed = cache.invalidate_includes(c.connection, c.changed);
    std::vector<std::string> left;
    for (const auto& [key, entry] : cache.entries) left.push_back(key.member);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = c.left;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << c.what;
    // Six entries were stored, so the result must be true exactly when fewer than six are left.
    EXPECT_EQ(removed, expected.size() < 6) << c.what;
  }
  IncludeCache empty;
  EXPECT_FALSE(empty.invalidate_includes(std::nullopt, std::nullopt));
}

TEST(IncludeCache, AtText) {
  // The three forms of a location: a member, a path, and none, which gives an empty text.
  EXPECT_EQ(lsp::at_text(At::member("QGPL", "QCLSRC", "INC1")), "QGPL/QCLSRC(INC1)");
  EXPECT_EQ(lsp::at_text(At::path("/a/b")), "/a/b");
  EXPECT_EQ(lsp::at_text(At()), "");
}

TEST(DebounceQueue, DeadlinesAndDueOrder) {
  lsptest::FakeClock clock;
  lsp::DebounceQueue queue;
  EXPECT_FALSE(queue.next_deadline());
  EXPECT_TRUE(queue.take_due(clock.at(0s)).empty());
  // On its own this would be due at 300 ms. Scheduling b again replaces that deadline, or b would
  // already come out at 399 ms.
  queue.schedule("b", clock.at(0ms));
  queue.schedule("a", clock.at(100ms));
  queue.schedule("b", clock.at(200ms)); // re-armed: a full delay after the latest change
  // The delay is 300 ms, so a is due at 400 ms and b at 500 ms, and the earlier one is reported.
  EXPECT_EQ(queue.next_deadline(), clock.at(400ms));
  EXPECT_TRUE(queue.take_due(clock.at(399ms)).empty());
  EXPECT_EQ(queue.take_due(clock.at(500ms)), (std::vector<std::string>{"a", "b"})); // URI order
  EXPECT_FALSE(queue.contains("a"));

  queue.schedule("c", clock.at(0ms));
  EXPECT_EQ(queue.take_due(clock.at(300ms)), std::vector<std::string>{"c"}); // the deadline itself is due
  // Cancelling a URI that is not queued does nothing.
  queue.cancel("nothing");
  queue.schedule("d", lsp::Instant::max() - 1ns); // saturates instead of overflowing
  EXPECT_EQ(queue.next_deadline(), lsp::Instant::max());
  queue.cancel("d");
  EXPECT_FALSE(queue.contains("d"));
}

} // namespace
