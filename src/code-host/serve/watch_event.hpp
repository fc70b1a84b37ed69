// The host events a session's backend keeps until the session layer takes them.
#pragma once

#include "tev-client/work/watch_event.hpp"

namespace codehost {
using WatchEvent = tev::WatchEvent;
}
