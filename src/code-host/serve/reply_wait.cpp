#include "code-host/serve/reply_wait.hpp"

namespace codehost {

std::expected<tev::Frame, tev::HostError> await_host_reply(tev::PendingReply& pending, tev::Duration slice) {
  for (;;) {
    auto got = pending.wait_for(slice);
    if (!got) return std::unexpected(std::move(got.error()));
    if (*got) return std::move(**got);
  }
}

} // namespace codehost
