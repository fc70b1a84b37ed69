// The frame of a serve method that answers later: its worker thread, and the reply guard that
// makes sure the request gets exactly one answer whatever happens to the worker.
#pragma once

#include <functional>
#include <string>

#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"

namespace codehost {

// Holds a request's responder; when it goes without having answered, on any path, it answers
// -32603 "the method ended without a reply".
class ReplyGuard {
public:
  explicit ReplyGuard(rpc::Responder responder) : responder_(std::move(responder)) {}
  ReplyGuard(ReplyGuard&&) noexcept = default;
  ReplyGuard& operator=(ReplyGuard&&) = delete;
  ReplyGuard(const ReplyGuard&) = delete;
  ~ReplyGuard();

  void respond(rpc::HandlerResult result) { responder_.respond(std::move(result)); }
  bool spent() const { return responder_.spent(); }

private:
  rpc::Responder responder_;
};

inline constexpr std::string_view kEndedWithoutReply = "the method ended without a reply";

// Answers a deferred request with its outcome, then applies the guard's rule.
void finish_worker(ReplyGuard& guard, rpc::HandlerResult outcome);

// Starts a detached thread named name (cut to the platform's limit) with a 2 MiB stack. When the
// thread cannot be started, the guard is dropped unanswered, and so answers -32603.
void spawn_worker(std::string name, ReplyGuard guard, std::function<void(ReplyGuard&)> work);

namespace testing {
// Test-only seam: while set, spawn_worker behaves as if the thread could not be started. Never
// set outside tests.
void fail_worker_starts(bool fail);
} // namespace testing

} // namespace codehost
