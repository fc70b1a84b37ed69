// launch and attach: check the editor's arguments without touching the host, then open the
// session, start it, add the programs and keep what configurationDone starts.
#include <stdexcept>

#include <fmt/format.h>

#include "dap/launch/job_name.hpp"
#include "dap/launch/launch_args.hpp"
#include "dap/launch/launch_texts.hpp"
#include "dap/launch/program_name.hpp"
#include "dap/requests/requests.hpp"
#include "dap/session/add_programs.hpp"
#include "dap/session/open_session.hpp"
#include "dap/session/start_session.hpp"
#include "support/json_decode.hpp"
#include "support/quoted_literal.hpp"

namespace dap {

namespace {

AdapterError refusal(std::string message) { return AdapterError{std::move(message), std::nullopt, true}; }

// The arguments as the readers take them; every text in them, a password included, is zeroed
// when the request is done.
class ReadableArguments {
public:
  explicit ReadableArguments(const json::Value& arguments) : value_(arguments) {}
  ~ReadableArguments() { json::wipe_strings(value_); }
  ReadableArguments(const ReadableArguments&) = delete;
  ReadableArguments& operator=(const ReadableArguments&) = delete;
  json::Value& value() { return value_; }

private:
  json::Value value_;
};

Connector& connector_of(Adapter& adapter) {
  if (!adapter.connector) throw std::logic_error("no connector to open a debug session with");
  return *adapter.connector;
}

// The steps that follow the checks; the password is wiped once the connection is made or has
// failed.
RequestResult open_and_start(Adapter& adapter, Credentials& credentials, const std::optional<ipc::JobId>& job,
                             bool register_first_thread, const std::optional<ProgramName>& program,
                             const std::vector<std::string>& programs, bool recompile_offer, LaunchTarget target) {
  AdapterState& state = *adapter.state;
  auto opened = open_session(state, connector_of(adapter), credentials);
  credentials.password.clear();
  if (!opened) return std::unexpected(std::move(opened.error()));
  auto outcome = start_session(state, job, register_first_thread);
  if (outcome) outcome = add_programs(state, program, programs, recompile_offer);
  return finish_start(state, std::move(outcome), std::move(target));
}

} // namespace

RequestResult launch_request(Adapter& adapter, const Incoming& request) {
  ReadableArguments arguments(request.arguments);
  LaunchArgs args;
  if (auto fault = read_launch_args(arguments.value(), args)) return std::unexpected(refusal("launch: " + fault->message));
  if (!args.program) return std::unexpected(refusal("launch: no program"));
  auto program = parse_program_name(*args.program);
  if (!program) return std::unexpected(std::move(program.error()));

  const std::string mode = args.mode.value_or("call");
  LaunchTarget target;
  bool register_first_thread;
  if (mode == "serviceEntry") {
    std::string user = args.user ? upper_user(*args.user) : std::string();
    if (user.empty()) user = default_user();
    target.value = tev::ServiceEntry{{program->library, program->program}, std::move(user)};
    register_first_thread = false;
  } else if (mode == "call") {
    auto command = non_empty_text(args.command);
    target.value = LaunchTarget::Call{command ? *command : default_call_command(*program)};
    register_first_thread = true;
  } else {
    return std::unexpected(refusal("launch: no mode " + support::quoted_literal(mode)));
  }
  return open_and_start(adapter, args.orvex, std::nullopt, register_first_thread, *program, args.programs,
                        args.recompile_offer, std::move(target));
}

RequestResult attach_request(Adapter& adapter, const Incoming& request) {
  ReadableArguments arguments(request.arguments);
  AttachArgs args;
  if (auto fault = read_attach_args(arguments.value(), args)) return std::unexpected(refusal("attach: " + fault->message));
  auto job = parse_job_name(args.job);
  if (!job) return std::unexpected(std::move(job.error()));
  return open_and_start(adapter, args.orvex, *job, true, std::nullopt, args.programs, false,
                        LaunchTarget{LaunchTarget::Attached{}});
}

} // namespace dap
