// What an action answers: the reply's status, the host's messages, the escape message, the job
// that ran it and, for a compile, the compiler's findings with their places.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/message_records.hpp"
#include "host-rpc/rpc_error.hpp"
#include "ipc/identity.hpp"
#include "support/json.hpp"
#include "tev-client/work/compile_reply.hpp"

namespace codehost {

struct ActionResult {
  std::string status; // the reply status name
  std::vector<MessageRecord> messages;
  std::vector<tev::CompileDiagnostic> diagnostics; // always empty for a command
  std::optional<MessageRecord> escape;
  std::optional<ipc::JobId> job;
};

using ActionOutcome = std::expected<ActionResult, rpc::RpcError>;

// {at, column, endColumn, endLine, help, id, line, severity, text}; `at` is {kind: "member",
// library, file, member}, {kind: "path", path} or {kind: "none"}.
json::Value diagnostic_to_json(const tev::CompileDiagnostic& diagnostic);
// {diagnostics, escape (when present), job (when present), messages, status}.
json::Value action_result_to_json(const ActionResult& result);
// Answers the result object or the error unchanged.
void answer_action(ReplyGuard& guard, ActionOutcome outcome);

} // namespace codehost
