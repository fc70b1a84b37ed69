// configurationDone, continue, next, stepIn, stepOut and pause: the requests that let the job
// under debug run. Stops are reported by the session's thread, not here.
#include <atomic>
#include <memory>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/host/adapter_error_from_host.hpp"
#include "dap/requests/requests.hpp"
#include "dap/session/call_watcher.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

AdapterError no_session() { return AdapterError{"no debug session: launch or attach first", std::nullopt, true}; }

RequestResult resume(Adapter& adapter, tev::ResumeMode mode) {
  AdapterState& state = *adapter.state;
  {
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    if (auto resumed = (*held)->resume_job(mode); !resumed) return std::unexpected(adapter_error_from_host(resumed.error()));
  }
  {
    // Every frame id and variablesReference handed out so far is stale now.
    auto view = state.view.lock();
    view->stopped_thread.reset();
    forget_stop(*view);
  }
  return json::Value();
}

RequestResult wait_for_service_entry(AdapterState& state, const tev::ServiceEntry& entry) {
  {
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    if (auto armed = (*held)->arm_service_entry(entry); !armed) return std::unexpected(adapter_error_from_host(armed.error()));
  }
  send_output(*state.output, fmt::format("Waiting for a job of {} to call {}/{}.", entry.user,
                                         support::trim_white_space(entry.program.library),
                                         support::trim_white_space(entry.program.name)));
  return json::Value();
}

RequestResult call_program(AdapterState& state, const std::string& command) {
  std::unique_ptr<CallRun> run;
  {
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    auto started = (*held)->run_command(command);
    if (!started) return std::unexpected(adapter_error_from_host(started.error()));
    run = std::move(*started);
  }
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto [done, answers] = support::channel<bool>();
  std::shared_ptr<SessionEnd> session;
  {
    auto view = state.view.lock();
    view->call_stop = stop;
    view->call_watch = std::move(answers);
    session = view->session_end;
  }
  start_call_watcher(CallWatch{std::move(done), command, std::move(stop), std::move(run), state.shared_from_this(),
                               std::move(session)});
  return json::Value();
}

} // namespace

RequestResult pause_request(Adapter&, const Incoming&) {
  return std::unexpected(AdapterError{
      "The Orvex debugger cannot pause a running job: set a breakpoint where it should stop.", std::nullopt, true});
}

RequestResult configuration_done_request(Adapter& adapter, const Incoming&) {
  AdapterState& state = *adapter.state;
  // The target stays, so a second configurationDone starts it again.
  LaunchTarget target = state.view.lock()->launch_target;
  if (const auto* entry = std::get_if<tev::ServiceEntry>(&target.value)) return wait_for_service_entry(state, *entry);
  if (const auto* call = std::get_if<LaunchTarget::Call>(&target.value)) return call_program(state, call->command);
  return json::Value();
}

RequestResult continue_request(Adapter& adapter, const Incoming&) {
  auto resumed = resume(adapter, tev::ResumeMode::Run);
  if (!resumed) return resumed;
  return json::Value::object({{"allThreadsContinued", true}});
}

RequestResult next_request(Adapter& adapter, const Incoming&) { return resume(adapter, tev::ResumeMode::StepOver); }
RequestResult step_in_request(Adapter& adapter, const Incoming&) { return resume(adapter, tev::ResumeMode::StepInto); }
RequestResult step_out_request(Adapter& adapter, const Incoming&) { return resume(adapter, tev::ResumeMode::StepOut); }

} // namespace dap
