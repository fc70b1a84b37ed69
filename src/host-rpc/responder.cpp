#include "host-rpc/responder.hpp"

#include "host-rpc/message.hpp"

namespace rpc {

void Responder::respond(HandlerResult result) {
  State state = std::exchange(state_, Spent{});
  if (auto* r = std::get_if<Reply>(&state)) {
    json::Value message = result ? success_response(r->id, std::move(*result)) : error_response(r->id, result.error());
    (void)r->outbound->write_message(message); // the client misses this answer; serving goes on
  } else if (auto* c = std::get_if<Channel>(&state)) {
    (void)c->sender.send(std::move(result)); // a receiver that is gone no longer wants it
  }
}

} // namespace rpc
