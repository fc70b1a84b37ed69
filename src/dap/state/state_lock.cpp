/*
 * Records per thread the name of the state lock it holds, and aborts with a message on stderr when
 * the thread takes a second one or writes output meanwhile. Without `kLockChecks` these functions
 * do nothing.
 */
#include "dap/state/state_lock.hpp"

#include <cstdlib>
#include <string>

#include "support/io.hpp"

namespace dap::lock_check {

namespace {

// One name is enough, since a second lock is already a breach.
thread_local const char* held = nullptr;

[[noreturn]] void breach(const std::string& what) {
  support::write_stderr("[error] dap lock discipline: " + what + "\n");
  std::abort();
}

} // namespace

void taking(const char* name) {
  if constexpr (kLockChecks) {
    if (held) breach(std::string("a thread takes `") + name + "` while it holds `" + held + "`");
    held = name;
  }
}

void released() {
  if constexpr (kLockChecks) held = nullptr;
}

void writing_output() {
  if constexpr (kLockChecks) {
    if (held) breach(std::string("a thread writes output while it holds `") + held + "`");
  }
}

} // namespace dap::lock_check
