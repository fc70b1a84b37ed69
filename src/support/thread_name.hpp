// Names the calling thread for debuggers and system tools; callers keep names within 15 bytes.
#pragma once

#include <string>

namespace support {

void name_current_thread(const std::string& name);

} // namespace support
