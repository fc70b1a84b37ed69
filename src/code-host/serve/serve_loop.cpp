#include "code-host/serve/serve_loop.hpp"

#include <system_error>
#include <thread>
#include <utility>

#include "code-host/log_sinks.hpp"
#include "code-host/serve/method_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/session_events.hpp"
#include "code-host/version.hpp"
#include "host-rpc/framing.hpp"
#include "host-rpc/message.hpp"
#include "host-rpc/message_check.hpp"
#include "support/io.hpp"
#include "support/secret_bytes.hpp"
#include "support/thread_name.hpp"

namespace codehost {

bool handle_body(std::string_view body, const rpc::MethodTable& table, rpc::DispatchContext& context,
                 std::string& failure) {
  auto checked = rpc::check_message(body);
  std::optional<json::Value> answer;
  if (!checked) {
    answer = rpc::error_response(checked.error().id, rpc::RpcError{checked.error().code, checked.error().message, {}});
  } else if (auto* request = std::get_if<rpc::Request>(&*checked)) {
    auto outcome = rpc::dispatch(table, request->method, std::move(request->params), context,
                                 rpc::Responder::reply(request->id, context.outbound));
    if (outcome) answer = *outcome ? rpc::success_response(request->id, std::move(**outcome))
                                   : rpc::error_response(request->id, outcome->error());
  } else if (auto* note = std::get_if<rpc::Notification>(&*checked)) {
    (void)rpc::dispatch(table, note->method, std::move(note->params), context, rpc::Responder::silent());
  }
  if (!answer) return true;
  if (auto written = context.outbound->write_message(*answer); !written) {
    failure = written.error().text;
    return false;
  }
  return true;
}

LoopOutcome run_input_loop(support::BufferedReader& reader, const rpc::MethodTable& table, rpc::DispatchContext& context) {
  for (;;) {
    auto frame = rpc::read_frame(reader);
    if (!frame) return {LoopOutcome::End::TransportFailed, frame.error().text};
    if (!*frame) return {LoopOutcome::End::EndOfInput, {}};
    std::string failure;
    bool handled = handle_body(**frame, table, context, failure);
    // A body may have carried a password (session.connect, session.changePassword): once it has
    // been decoded, its bytes go.
    support::wipe((*frame)->data(), (*frame)->size());
    if (!handled) return {LoopOutcome::End::TransportFailed, failure};
    if (context.stop_requested) return {LoopOutcome::End::Stopped, {}};
  }
}

int serve_main() {
  auto outbound = std::make_shared<rpc::Outbound>(std::make_unique<support::FdSink>(support::kStandardOutput));
  install_serve_log_sink(outbound);

  std::string announcement = std::string(kProgramName) + " " + std::string(kVersionText) + " serving on stdio";
  support::write_stderr("[info] " + announcement + "\n");
  (void)host_log_notify(*outbound, announcement, 0);

  support::FdSource stdin_source(support::kStandardInput);
  support::BufferedReader reader(stdin_source, 8192);

  auto state = ServeState::create(host_client_factory(), outbound);
  if (auto receiver = std::exchange(*state->wake_up_receiver.lock_anyway(), std::nullopt)) {
    try {
      std::thread watcher([rx = std::move(*receiver), weak = std::weak_ptr<ServeState>(state)]() mutable {
        support::name_current_thread("session-watch");
        watch_sessions(std::move(rx), weak);
      });
      watcher.detach();
    } catch (const std::system_error& e) {
      support::write_stderr(std::string("[error] watcher thread: ") + e.what() + "\n");
      return 1;
    }
  }
  rpc::MethodTable table = register_serve_methods(std::move(state));

  rpc::DispatchContext context;
  context.outbound = outbound;
  LoopOutcome outcome = run_input_loop(reader, table, context);
  switch (outcome.end) {
  case LoopOutcome::End::EndOfInput: support::write_stderr("[info] stdin closed, exiting\n"); return 0;
  case LoopOutcome::End::TransportFailed: support::write_stderr("[error] transport failed: " + outcome.failure + "\n"); return 1;
  case LoopOutcome::End::Stopped: return 0;
  }
  return 0;
}

} // namespace codehost
