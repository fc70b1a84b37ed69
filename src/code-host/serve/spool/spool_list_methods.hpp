// Browsing the spool of a signed-on session: spool.queues lists the output queues of a library,
// spool.files the spooled files of a user, narrowed by output queue, status, form type, user data
// and job. Both answer on the dispatcher's thread; every page is read under one hold of the
// session, and the names are checked before the session is looked up.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

// [{files, held, outq, text, writer}] in the host's order.
rpc::HandlerResult spool_queues(ServeState& state, json::Value params);
// The spooled-file objects in the host's order; a job filter keeps the files whose job has the
// number exactly and the user and name ignoring ASCII case.
rpc::HandlerResult spool_files(ServeState& state, json::Value params);

} // namespace codehost
