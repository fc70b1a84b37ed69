// The member methods: member.list, member.read, member.write, member.unlock, member.create,
// member.changeText (through the session layer's member operations) and member.delete,
// member.rename, member.copy (the reference check, then one develop call). Each answers at once.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

rpc::HandlerResult member_list(ServeState& state, json::Value params);
rpc::HandlerResult member_read(ServeState& state, json::Value params);
rpc::HandlerResult member_write(ServeState& state, json::Value params);
rpc::HandlerResult member_unlock(ServeState& state, json::Value params);
rpc::HandlerResult member_create(ServeState& state, json::Value params);
rpc::HandlerResult member_copy(ServeState& state, json::Value params);
rpc::HandlerResult member_rename(ServeState& state, json::Value params);
rpc::HandlerResult member_delete(ServeState& state, json::Value params);
rpc::HandlerResult member_change_text(ServeState& state, json::Value params);

} // namespace codehost
