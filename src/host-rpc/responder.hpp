// A one-shot answer target. A handler that answers later takes it along; respond() delivers the
// result once and leaves it spent, and letting it go unanswered sends nothing.
#pragma once

#include <memory>
#include <variant>

#include "host-rpc/outbound.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/channel.hpp"
#include "support/json.hpp"

namespace rpc {

class Responder {
public:
  struct Reply {
    json::Value id;
    std::shared_ptr<Outbound> outbound;
  };
  struct Channel {
    support::Sender<HandlerResult> sender;
  };
  struct Silent {};
  struct Spent {};

  static Responder reply(json::Value id, std::shared_ptr<Outbound> outbound) {
    return Responder(Reply{std::move(id), std::move(outbound)});
  }
  static Responder to_channel(support::Sender<HandlerResult> sender) { return Responder(Channel{std::move(sender)}); }
  static Responder silent() { return Responder(Silent{}); }

  Responder(Responder&& other) noexcept : state_(std::exchange(other.state_, Spent{})) {}
  Responder& operator=(Responder&& other) noexcept {
    state_ = std::exchange(other.state_, Spent{});
    return *this;
  }
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  void respond(HandlerResult result);
  bool spent() const { return std::holds_alternative<Spent>(state_); }

private:
  using State = std::variant<Reply, Channel, Silent, Spent>;
  explicit Responder(State s) : state_(std::move(s)) {}
  State state_;
};

} // namespace rpc
