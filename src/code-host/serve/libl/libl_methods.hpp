// The library-list methods: libl.get reads and libl.set replaces the library list of the host job
// that serves a session (TEV version 8). Each answers at once with the list
// {current (null: none), system, user}.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/develop/library_list.hpp"

namespace codehost {

json::Value library_list_json(const tev::HostLibraryList& list);

rpc::HandlerResult libl_get(ServeState& state, json::Value params);
// Every name is checked and normalised before the session is looked up: the current library
// first, then the user part in order, where a repeat of an earlier name is
// "<NAME> is in the list twice".
rpc::HandlerResult libl_set(ServeState& state, json::Value params);

} // namespace codehost
