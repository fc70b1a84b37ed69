// pause: the one request about a running job that the host debugger cannot serve.
#include "dap/requests/requests.hpp"

namespace dap {

RequestResult pause_request(Adapter&, const Incoming&) {
  return std::unexpected(AdapterError{
      "The Orvex debugger cannot pause a running job: set a breakpoint where it should stop.", std::nullopt, true});
}

} // namespace dap
