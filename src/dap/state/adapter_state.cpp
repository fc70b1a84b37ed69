/*
 * Hands out variable references, drops them when the job moves on, and creates the shared state.
 */
#include "dap/state/adapter_state.hpp"

namespace dap {

std::uint64_t register_container(DebugView& view, std::uint32_t frame, std::optional<std::string> path) {
  view.containers.push_back(VariableContainer{frame, std::move(path), {}});
  // The first container gets 1, never 0, which in DAP means nothing to expand.
  return view.containers.size();
}

void forget_stop(DebugView& view) {
  view.frames.clear();
  view.containers.clear();
  ++view.stop_generation;
}

std::shared_ptr<AdapterState> new_adapter_state(std::shared_ptr<OutputWriter> output, AdapterLimits limits) {
  return std::make_shared<AdapterState>(std::move(output), limits);
}

} // namespace dap
