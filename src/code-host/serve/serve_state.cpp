/*
 * Builds the shared serve state with both ends of the wake-up channel already stored, so backends
 * can copy the sender and the receiver is there to be taken.
 */
#include "code-host/serve/serve_state.hpp"

namespace codehost {

std::shared_ptr<ServeState> ServeState::create(std::shared_ptr<BackendFactory> factory,
                                               std::shared_ptr<rpc::Outbound> outbound) {
  auto state = std::make_shared<ServeState>();
  state->backend_factory = std::move(factory);
  state->outbound = std::move(outbound);
  auto [tx, rx] = support::channel<WakeUp>();
  **state->wake_up_sender.lock() = std::move(tx);
  **state->wake_up_receiver.lock() = std::move(rx);
  return state;
}

} // namespace codehost
