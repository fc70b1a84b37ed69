// The IFS methods that answer when their transfer ends (ifs.download), and ifs.cancel, which
// stops a running transfer by name.
#pragma once

#include <memory>

#include "code-host/serve/ifs/transfer_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost {

// Decodes and registers at once (a refusal is answered at once); the copy runs on the thread
// "ifs transfer <name>", which answers after ifs.transferEnded.
void ifs_download(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                  rpc::Responder responder);

// Sets the named transfer's cancel flag; an unknown name is no error. No session is looked up.
rpc::HandlerResult ifs_cancel(TransferRegistry& transfers, json::Value params);

} // namespace codehost
