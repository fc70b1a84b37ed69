// Replaces the global allocation functions of the test program; kept in its own file so that the
// replacement is never inlined next to its callers.
#include "ipc/alloc_probe.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
} // namespace

namespace alloc_probe {
void start() {
  largest = 0;
  watching = true;
}
std::size_t stop() {
  watching = false;
  return largest;
}
} // namespace alloc_probe

void* operator new(std::size_t n) {
  if (watching.load(std::memory_order_relaxed) && n > largest.load(std::memory_order_relaxed)) largest = n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
