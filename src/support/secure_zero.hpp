// Zeroing that the optimiser may not drop, for memory that held a secret: the platform's own call.
#pragma once

#include <cstddef>

namespace support {

void secure_zero(void* data, std::size_t size) noexcept;

} // namespace support
