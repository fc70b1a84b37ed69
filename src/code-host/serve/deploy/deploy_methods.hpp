// The deployment methods: deploy.member puts the editor's whole text of a source member onto the
// host (created, rewritten keeping sequence numbers and dates, or left as it is) and answers at
// once; deploy.path copies a local file to a host stream file as a registered transfer and
// answers from the thread "deploy <transfer>" when the copy is over. Both are guarded by the
// target's stamp the editor last saw, and answer with the target's new one.
#pragma once

#include <memory>
#include <string_view>

#include "code-host/serve/ifs/transfer_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

// What a deployment did to its target.
enum class DeployOutcome { Created, Written, Unchanged };
std::string_view deploy_outcome_text(DeployOutcome outcome); // "created", "written", "unchanged"

// -32050, the target changed on the host since the editor's stamp.
inline constexpr std::int64_t kTargetChanged = -32050;

rpc::HandlerResult deploy_member(ServeState& state, json::Value params);

void deploy_path(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                 rpc::Responder responder);

} // namespace codehost
