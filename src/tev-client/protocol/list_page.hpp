// One page of a host list: how many entries the whole list holds, and this page's entries. On
// the wire the total (u32), then the entries as a list (u32 count, then each entry); nothing
// may follow. Job lists, job logs, spool lists and message lists all answer this way.
#pragma once

#include <cstdint>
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
