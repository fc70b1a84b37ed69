// The IFS methods that answer when their transfer ends (ifs.download), and ifs.cancel, which
// stops a running transfer by name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "code-host/serve/ifs/transfer_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost {

// Decodes and registers at once (a refusal is answered at once); the copy runs on the thread
// "ifs transfer <name>", which answers after ifs.transferEnded.
void ifs_download(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                  rpc::Responder responder);

void ifs_upload(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                rpc::Responder responder);

// One local file copied to the host for a deployment, on the calling thread, in mode replace;
// without a progress writer the reports go nowhere.
struct DeployUpload {
  std::string name;     // the session
  std::string transfer; // its registered name
  std::shared_ptr<rpc::Outbound> progress;
  CancelFlag cancel;
  std::string from; // the local file
  std::string path; // the host file
  std::optional<std::uint16_t> ccsid;
};
TransferOutcome upload_for_deploy(ServeState& state, const DeployUpload& upload);

// Sets the named transfer's cancel flag; an unknown name is no error. No session is looked up.
rpc::HandlerResult ifs_cancel(TransferRegistry& transfers, json::Value params);

} // namespace codehost
