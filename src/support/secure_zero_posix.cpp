/*
 * Hands the wipe to explicit_bzero, which dead-store elimination leaves in place.
 */
#include "support/secure_zero.hpp"

#include <cstring>

namespace support {

void secure_zero(void* data, std::size_t size) noexcept { explicit_bzero(data, size); }

} // namespace support
