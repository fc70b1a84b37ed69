// Watches the largest single allocation of this test program between start() and stop(), to show
// that a decoder's allocations follow the bytes that arrived, not the counts they announce.
#pragma once

#include <cstddef>

namespace alloc_probe {
void start();
std::size_t stop(); // the largest allocation since start()
} // namespace alloc_probe
