// The host events a session's backend keeps until the session layer takes them.
#pragma once

namespace tev {
struct WatchEvent;
}

namespace codehost {
using WatchEvent = tev::WatchEvent;
}
