#include "code-host/serve/action/action_methods.hpp"

#include <chrono>
#include <string>

#include "code-host/serve/action/action_params.hpp"
#include "code-host/serve/action/action_result.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_log.hpp"
#include "code-host/serve/session_use.hpp"
#include "support/white_space.hpp"
#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/work/command_check.hpp"
#include "tev-client/work/compile_reply.hpp"

namespace codehost {

namespace {

// A cancel asked for by action.cancel is seen within one slice.
constexpr tev::Duration kActionSlice = std::chrono::milliseconds(50);

constexpr std::uint16_t kCommandVersion = 2;
constexpr std::uint16_t kCompileVersion = 8;

rpc::RpcError command_is_empty() { return rpc::RpcError{rpc::kInvalidParams, "command is empty", {}}; }

std::optional<MessageRecord> escape_of(std::optional<tev::ServerMessage> message) {
  if (!message) return std::nullopt;
  return message_record(std::move(*message));
}

// The reply of a run or a compile as the editor sees it. A status that carries no outcome still
// gives a result: that status, no job, no messages, and the reply's own message as the escape.
ActionOutcome read_action_reply(ActionKind kind, tev::Frame reply) {
  ActionResult result;
  result.status = std::string(tev::status_name(reply.status));
  if (!tev::is_command_outcome(reply.status)) {
    result.escape = escape_of(std::move(reply.message));
    reply.payload.clear();
    return result;
  }
  if (kind == ActionKind::Command) {
    auto outcome = tev::command_outcome(std::move(reply));
    if (!outcome) return std::unexpected(host_error_to_rpc(outcome.error()));
    result.messages = server_messages_to_records(std::move(outcome->messages));
    result.escape = escape_of(std::move(outcome->message));
    result.job = std::move(outcome->job);
    return result;
  }
  auto outcome = tev::read_compile_reply(std::move(reply));
  if (!outcome) return std::unexpected(host_error_to_rpc(outcome.error()));
  result.messages = server_messages_to_records(std::move(outcome->messages));
  result.escape = escape_of(std::move(outcome->message));
  result.job = std::move(outcome->job);
  result.diagnostics = std::move(outcome->diagnostics);
  return result;
}

// Sends the request with the trimmed command, lets the session go, and waits for the host's
// answer without a deadline: a compile takes as long as it takes. Once the cancel flag is set the
// host is told to cancel, once; the action still ends with the host's answer.
ActionOutcome run_action(ServeState& state, const RunParams& p, const std::atomic<bool>& cancel) {
  const std::string command(support::trim_white_space(p.command));
  if (command.empty()) return std::unexpected(command_is_empty());
  const bool compile = p.kind == ActionKind::Compile;
  auto pending = with_session(state, p.name, compile ? kCompileVersion : kCommandVersion, [&](Backend& backend) {
    return compile ? backend.command().compile(command) : backend.command().run_command(command);
  });
  if (!pending) return std::unexpected(std::move(pending.error()));
  auto awaited = await_host_reply(*pending, kActionSlice, cancel);
  if (!awaited.reply) return std::unexpected(host_error_to_rpc(awaited.reply.error()));
  return read_action_reply(p.kind, std::move(*awaited.reply));
}

rpc::HandlerResult check_command(ServeState& state, const CheckParams& p) {
  const std::string command(support::trim_white_space(p.command));
  if (command.empty()) return std::unexpected(command_is_empty());
  tev::Duration timeout{};
  auto pending = with_session(state, p.name, kCommandVersion, [&](Backend& backend) {
    timeout = backend.command().reply_timeout();
    return backend.command().check_command(command);
  });
  if (!pending) return std::unexpected(std::move(pending.error()));
  // At the time-out the host client cancels the check on the host.
  auto reply = std::move(*pending).await_reply(timeout);
  if (!reply) return std::unexpected(host_error_to_rpc(reply.error()));
  auto check = tev::read_check_reply(std::move(*reply));
  if (!check) return std::unexpected(host_error_to_rpc(check.error()));
  json::Value out = json::Value::object({{"status", tev::status_name(check->status)},
                                         {"valid", check->status == tev::Status::Ok}});
  insert_messages(out, server_messages_to_records(std::move(check->messages)));
  return out;
}

} // namespace

std::shared_ptr<CancelRegistry> make_run_registry() { return std::make_shared<CancelRegistry>("run is empty", "run "); }

void action_run(std::shared_ptr<ServeState> state, std::shared_ptr<CancelRegistry> runs, json::Value params,
                rpc::Responder responder) {
  auto p = decode_params(params, read_run_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // An editor's id is used exactly as sent, blanks included.
  auto registration = runs->register_id("r", p->run);
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  const std::string id = registration->id();
  // The work owns the registration: an unstarted or failed worker frees the id before its guard
  // answers.
  auto owned = std::make_shared<CancelRegistry::Registration>(std::move(*registration));
  spawn_worker("action run " + id, ReplyGuard(std::move(responder)), [state, owned, p = std::move(*p)](ReplyGuard& guard) {
    const std::string head = p.name + ": run " + owned->id() + ": ";
    log_line(false, head + std::string(action_kind_word(p.kind)));
    ActionOutcome outcome = run_action(*state, p, *owned->flag());
    owned->release();
    log_line(false, head + (outcome ? outcome->status : outcome.error().message));
    answer_action(guard, std::move(outcome));
  });
}

rpc::HandlerResult action_cancel(CancelRegistry& runs, json::Value params) {
  auto p = decode_params(params, read_run_cancel_params);
  if (!p) return std::unexpected(std::move(p.error()));
  runs.cancel(p->run);
  return json::Value();
}

void action_check(std::shared_ptr<ServeState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_check_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  spawn_worker("action check", ReplyGuard(std::move(responder)), [state, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, check_command(*state, p));
  });
}

} // namespace codehost
