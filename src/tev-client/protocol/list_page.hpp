// One page of a host list: how many entries the whole list holds, and this page's entries. On
// the wire the total (u32), then the entries as a list (u32 count, then each entry); nothing
// may follow. Job lists, job logs, spool lists and message lists all answer this way.
#pragma once

#include <cstdint>
#include <expected>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

#include "ipc/wire.hpp"

namespace tev {

// Entries asked for in one page of a list that is read whole.
inline constexpr std::uint32_t kPageSize = 500;

template <class T> struct ListPage {
  std::uint32_t total = 0;
  std::vector<T> items;
  friend bool operator==(const ListPage&, const ListPage&) = default;
};

// Reads a whole list page by page: fetch(offset) from offset 0, the offset then being the number
// of entries held, until a page brings no entry or the latest page's total is held. The first
// failing page is the result; the entries held are dropped. `fetch` (std::uint32_t offset) ->
// std::expected<ListPage<T>, E>.
template <class T, class Fetch> auto gather_pages(Fetch&& fetch)
    -> std::expected<std::vector<T>, typename std::invoke_result_t<Fetch&, std::uint32_t>::error_type> {
  std::vector<T> items;
  for (;;) {
    auto page = fetch(static_cast<std::uint32_t>(items.size()));
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->items.empty()) break;
    items.insert(items.end(), std::make_move_iterator(page->items.begin()), std::make_move_iterator(page->items.end()));
    // The offset is 32 bits: a list cannot be read past that, whatever the host announces.
    if (items.size() >= page->total || items.size() >= std::numeric_limits<std::uint32_t>::max()) break;
  }
  return items;
}

} // namespace tev

template <class T> struct ipc::Wire<tev::ListPage<T>> {
  static void encode(Writer& w, const tev::ListPage<T>& v) {
    w.u32(v.total);
    ipc::encode(w, v.items);
  }
  static tev::ListPage<T> decode(Reader& r) {
    tev::ListPage<T> v;
    v.total = r.u32();
    v.items = ipc::decode<std::vector<T>>(r);
    return v;
  }
};
