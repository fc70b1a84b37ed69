#include "dap/state/adapter_state.hpp"

namespace dap {

std::shared_ptr<AdapterState> new_adapter_state(std::shared_ptr<OutputWriter> output, AdapterLimits limits) {
  return std::make_shared<AdapterState>(std::move(output), limits);
}

} // namespace dap
