#include "code-host/serve/reply_wait.hpp"

namespace codehost {

std::expected<tev::Frame, tev::HostError> await_host_reply(tev::PendingReply& pending, tev::Duration slice) {
  for (;;) {
    auto got = pending.wait_for(slice);
    if (!got) return std::unexpected(std::move(got.error()));
    if (*got) return std::move(**got);
  }
}

AwaitedReply await_host_reply(tev::PendingReply& pending, tev::Duration slice, const std::atomic<bool>& cancel) {
  bool sent = false;
  for (;;) {
    if (!sent && cancel.load()) {
      pending.cancel();
      sent = true;
    }
    auto got = pending.wait_for(slice);
    if (!got) return AwaitedReply{std::unexpected(std::move(got.error())), sent};
    if (*got) return AwaitedReply{std::move(**got), sent};
  }
}

} // namespace codehost
