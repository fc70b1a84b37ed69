// Reading a spooled file: spool.readText gives the editor the text of a range of pages, and the
// read exchange it shares with spool.download. The request is submitted under the session's
// lock; its reply is awaited without it, so other work on the session goes on meanwhile.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace codehost {

// The TEV version that reading a spooled file needs.
inline constexpr std::uint16_t kSpoolReadVersion = 3;

// Submits the read on the named session (signing a stale one on again) and gives the pending
// reply, or the session layer's error answer as it is (-32002, -32001, the sign-on's failure),
// or the host error's answer.
std::expected<tev::PendingReply, rpc::RpcError> start_spool_read(ServeState& state, std::string_view name,
                                                                 const tev::SpoolReadRequest& request);

// Decodes the params at once (a refusal is answered at once); the read runs on the thread
// "spool read", which answers {firstPage, lastPage, pages, text}. The wait has no deadline: it
// ends with the reply or with the connection.
void spool_read_text(std::shared_ptr<ServeState> state, json::Value params, rpc::Responder responder);

} // namespace codehost
