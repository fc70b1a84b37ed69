/*
 * Hands the wipe to SecureZeroMemory, which dead-store elimination leaves in place.
 */
#include "support/secure_zero.hpp"

#include <windows.h>

namespace support {

void secure_zero(void* data, std::size_t size) noexcept { SecureZeroMemory(data, size); }

} // namespace support
