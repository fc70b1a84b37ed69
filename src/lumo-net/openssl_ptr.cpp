/*
 * Turns the thread's oldest OpenSSL error into text: its reason string, else the formatted code,
 * else the fallback.
 */
#include "lumo-net/openssl_ptr.hpp"

namespace net {

std::string take_openssl_error(std::string_view fallback) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return std::string(fallback);
  if (const char* reason = ERR_reason_error_string(code)) return reason;
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof buffer);
  return buffer;
}

} // namespace net
