// Memory for the nodes of the front ends' syntax trees. A parse makes a tree of many small nodes
// and drops it soon after, so each thread keeps the blocks its trees release in free lists, one
// per size, and hands them out again to its next tree. The allocator's own per-thread cache holds
// only a few blocks of a size; the release of a whole tree overflows it, which costs far more.
//
// A block may be released on any thread, not only the one that took it (trees move between
// threads): it joins the releasing thread's lists. Every list is bounded; what does not fit goes
// back to the allocator, and a thread's lists are emptied when the thread ends. After that, its
// releases go straight to the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_NODE_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_NODE_POOL_POISON 1
#endif
#endif
#ifdef ORVEX_NODE_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace support::node_pool {

// Blocks are kept for sizes up to kLargestPooled bytes, in classes of kGranule bytes; larger
// blocks come from the allocator every time.
inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargestPooled = 512;
inline constexpr std::size_t kClasses = kLargestPooled / kGranule;
// A list keeps at most this many bytes of blocks (and at least kMinBlocks blocks).
inline constexpr std::size_t kBytesPerClass = 64 * 1024;
inline constexpr std::size_t kMinBlocks = 64;

constexpr std::size_t class_of(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
constexpr std::uint32_t capacity_of(std::size_t cls) {
  const std::size_t by_bytes = kBytesPerClass / ((cls + 1) * kGranule);
  return static_cast<std::uint32_t>(by_bytes > kMinBlocks ? by_bytes : kMinBlocks);
}

struct FreeBlock {
  FreeBlock* next;
};

struct FreeList {
  FreeBlock* head = nullptr;
  std::uint32_t count = 0;
};

enum class State : std::uint8_t { unused, open, closed };

struct Lists {
  FreeList lists[kClasses];
  State state = State::unused;
};

// Trivially destructible, so reaching it needs no guard; the thread's lists are emptied by a
// separate object that the first release sets up.
inline constinit thread_local Lists tls_lists{};

// The first release of the thread sets up the emptying at thread end (and pools the block), or,
// once that has run, the block goes back to the allocator.
void release_slow(void* block, std::size_t size) noexcept;

// The number of blocks the calling thread keeps for `size`.
std::uint32_t pooled(std::size_t size) noexcept;

inline void* allocate(std::size_t size) {
  static_assert(kGranule >= sizeof(FreeBlock) && kGranule % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);
  if (size > kLargestPooled) return ::operator new(size);
  FreeList& list = tls_lists.lists[class_of(size)];
  FreeBlock* block = list.head;
  if (!block) return ::operator new((class_of(size) + 1) * kGranule);
#ifdef ORVEX_NODE_POOL_POISON
  ASAN_UNPOISON_MEMORY_REGION(block, (class_of(size) + 1) * kGranule);
#endif
  list.head = block->next;
  --list.count;
  return block;
}

// `size` is the size the block was allocated with.
inline void release(void* block, std::size_t size) noexcept {
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  if (tls_lists.state != State::open) [[unlikely]] {
    release_slow(block, size);
    return;
  }
  const std::size_t cls = class_of(size);
  FreeList& list = tls_lists.lists[cls];
  if (list.count >= capacity_of(cls)) {
    ::operator delete(block);
    return;
  }
  auto* free_block = static_cast<FreeBlock*>(block);
  free_block->next = list.head;
#ifdef ORVEX_NODE_POOL_POISON
  // A pooled block is out of bounds until it is handed out again, so a use after release (or a
  // second release) is reported as the allocator's own blocks are.
  ASAN_POISON_MEMORY_REGION(block, (cls + 1) * kGranule);
#endif
  list.head = free_block;
  ++list.count;
}

} // namespace support::node_pool
