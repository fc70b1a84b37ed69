#include "code-host/method_registry.hpp"

#include "code-host/log_sinks.hpp"
#include "support/io.hpp"

namespace codehost {

namespace {

rpc::HandlerResult host_shutdown(json::Value, rpc::DispatchContext& context) {
  support::write_stderr("[info] shutdown requested\n");
  (void)host_log_notify(*context.outbound, "shutdown requested", 0);
  context.stop_requested = true;
  return json::Value();
}

} // namespace

rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state) {
  (void)state;
  rpc::MethodTable table;
  table.add("host.shutdown", rpc::ReturningHandler(host_shutdown));
  return table;
}

void watch_sessions(support::Receiver<WakeUp> wake_ups, std::weak_ptr<ServeState> state) {
  (void)state;
  while (wake_ups.recv()) {
  }
}

} // namespace codehost
