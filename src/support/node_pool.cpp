#include "support/node_pool.hpp"

namespace support::node_pool {

namespace {

// Hands every kept block back to the allocator when its thread ends, and from then on lets the
// thread's releases go straight to the allocator (trees held by objects destroyed later still
// release their nodes).
struct Emptying {
  ~Emptying() {
    for (std::size_t cls = 0; cls < kClasses; ++cls) {
      FreeList& list = tls_lists.lists[cls];
      while (FreeBlock* block = list.head) {
#ifdef ORVEX_NODE_POOL_POISON
        ASAN_UNPOISON_MEMORY_REGION(block, (cls + 1) * kGranule);
#endif
        list.head = block->next;
        ::operator delete(block);
      }
      list.count = 0;
    }
    tls_lists.state = State::closed;
  }
};

} // namespace

void release_slow(void* block, std::size_t size) noexcept {
  if (tls_lists.state == State::closed) {
    ::operator delete(block);
    return;
  }
  static thread_local Emptying emptying;
  tls_lists.state = State::open;
  release(block, size);
}

std::uint32_t pooled(std::size_t size) noexcept {
  return size > kLargestPooled ? 0 : tls_lists.lists[class_of(size)].count;
}

} // namespace support::node_pool
