// The TLS library keeps per-thread state (its error queue, random generators) that it frees only
// when the thread ends. A thread that signals its owner when it is done releases that state first,
// so nothing of it is still being torn down when the owner, or the whole process, goes on.
#pragma once

namespace net {

void release_thread_state();

} // namespace net
