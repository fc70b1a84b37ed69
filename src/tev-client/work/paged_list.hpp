// Reads a whole host list page by page: 500 entries a page from offset 0, the offset then being
// the number of entries held, until a page comes back empty or the announced total is held.
// Each page is a read-only request: it is sent once more when its connection was lost under it.
// A failure on any page is the result; the entries collected so far are dropped.
#pragma once

#include <expected>
#include <vector>

#include "tev-client/session/host_session.hpp"
#include "tev-client/protocol/list_page.hpp"

namespace tev {

// `fetch` (ConnectionRecord&, std::uint32_t offset) -> std::expected<ListPage<T>, HostError>.
template <class T, class Fetch>
std::expected<std::vector<T>, HostError> read_all_pages(HostSession& session, RequestKind kind, Fetch&& fetch) {
  return gather_pages<T>([&](std::uint32_t offset) {
    return session.with_second_attempt(kind, [&](ConnectionRecord& c) { return fetch(c, offset); });
  });
}

} // namespace tev
