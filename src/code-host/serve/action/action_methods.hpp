// The action methods: action.run has the host run a CL command, or compile with one, on a named
// session and answers when the host has finished; action.cancel asks a running action to stop;
// action.check asks the host whether a command is valid without running it. Run and check answer
// from a worker thread of their own, so the dispatcher is free at once.
#pragma once

#include <memory>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

// The one registry of running actions: "run is empty", "run <id> is running", made-up ids "r1",
// "r2", …
std::shared_ptr<CancelRegistry> make_run_registry();

// Decodes and registers at once (a refusal is answered at once); the action runs on the thread
// "action run <id>", which logs its start and end and answers. The id is free again before the
// answer, on every path.
void action_run(std::shared_ptr<ServeState> state, std::shared_ptr<CancelRegistry> runs, json::Value params,
                rpc::Responder responder);

// Sets the cancel flag of a running action and answers null; an id that does not run is no
// error. No session is looked up.
rpc::HandlerResult action_cancel(CancelRegistry& runs, json::Value params);

// Decodes at once; the check runs on the thread "action check" and answers {messages, status,
// valid}.
void action_check(std::shared_ptr<ServeState> state, json::Value params, rpc::Responder responder);

} // namespace codehost
