/*
 * Names the thread through pthreads; a refused name is not reported.
 */
#include "support/thread_name.hpp"

#include <pthread.h>

namespace support {

void name_current_thread(const std::string& name) { pthread_setname_np(pthread_self(), name.c_str()); }

} // namespace support
