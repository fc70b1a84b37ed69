/*
 * Frees what OpenSSL keeps for the calling thread, on demand.
 */
#include "lumo-net/thread_state.hpp"

#include <openssl/crypto.h>

namespace net {

void release_thread_state() { OPENSSL_thread_stop(); }

} // namespace net
