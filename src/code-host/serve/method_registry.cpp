#include "code-host/serve/method_registry.hpp"

#include <array>
#include <optional>

#include "code-host/serve/deploy/deploy_methods.hpp"
#include "code-host/serve/action/action_methods.hpp"
#include "code-host/serve/host/host_methods.hpp"
#include "code-host/serve/job/job_methods.hpp"
#include "code-host/serve/libl/libl_methods.hpp"
#include "code-host/serve/member/member_methods.hpp"
#include "code-host/serve/message/message_methods.hpp"
#include "code-host/serve/object/object_methods.hpp"
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_transfer_methods.hpp"
#include "code-host/serve/session/session_methods.hpp"
#include "code-host/serve/spool/spool_action_methods.hpp"
#include "code-host/serve/spool/spool_list_methods.hpp"
#include "code-host/serve/spool/watch_methods.hpp"
#include "code-host/serve/watch/watch_service.hpp"
#include "code-host/serve/sql/catalogue_methods.hpp"
#include "code-host/serve/sql/sql_export.hpp"
#include "code-host/serve/sql/sql_methods.hpp"
#include "code-host/serve/sql/sql_option_methods.hpp"
#include "code-host/serve/sql/sql_state.hpp"
#include "code-host/serve/spool/download.hpp"
#include "code-host/serve/spool/read_text.hpp"

namespace codehost {

namespace {

constexpr std::array<std::string_view, 78> kOrder = {
    // Sessions, library list, objects, members, the integrated file system.
    "session.connect", "session.changePassword", "session.disconnect", "session.status", "session.list",
    "libl.get", "libl.set", "object.libraries", "object.list", "object.properties",
    "member.list", "member.read", "member.write", "member.unlock", "member.create", "member.copy",
    "member.rename", "member.delete", "member.changeText",
    "ifs.download", "ifs.upload", "ifs.cancel", "ifs.list", "ifs.info", "ifs.readText", "ifs.writeText",
    "ifs.mkdir", "ifs.delete", "ifs.rename", "ifs.copy", "ifs.resolve",
    // Deployment, actions, jobs, spooled files.
    "deploy.member", "deploy.path", "action.run", "action.cancel", "action.check",
    "job.log", "jobs.log", "jobs.list", "jobs.hold", "jobs.release", "jobs.end",
    "spool.files", "spool.queues", "spool.readText", "spool.download", "spool.cancel", "spool.hold",
    "spool.release", "spool.delete", "spool.move", "spool.watch", "spool.unwatch", "spool.awaitFile",
    // Messages.
    "messages.list", "messages.reply", "messages.remove", "messages.send", "messages.canRead",
    "messages.watch", "messages.unwatch",
    // SQL.
    "sql.options.get", "sql.options.set", "sql.run", "sql.fetch", "sql.close", "sql.commit", "sql.rollback",
    "sql.schemas", "sql.tables", "sql.columns", "sql.routines", "sql.indexes", "sql.export", "sql.cancel",
    // This program itself.
    "host.version", "host.ping", "host.shutdown",
};

// What the handlers of the built areas capture. Later areas add their shared objects here, built
// in the order of their first method.
struct Shared {
  std::shared_ptr<ServeState> state;
  std::shared_ptr<TransferRegistry> transfers = make_transfer_registry(); // before ifs.download
  std::shared_ptr<CancelRegistry> runs = make_run_registry();             // before action.run
  std::shared_ptr<CancelRegistry> downloads = make_download_table();      // before spool.download
  std::shared_ptr<WatchService> watches = WatchService::create(state);    // before spool.files
  std::shared_ptr<sql::SqlState> sql_state = sql::make_sql_state(state);  // before sql.options.get
};

// A method that answers later: it gets the request's responder and answers through it, at once
// for a refusal, or from the worker it starts.
using LaterMethod = void (*)(std::shared_ptr<ServeState>, std::shared_ptr<TransferRegistry>, json::Value, rpc::Responder);
rpc::RespondingHandler later(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, LaterMethod method) {
  return [state = std::move(state), transfers = std::move(transfers), method](json::Value params, rpc::DispatchContext&,
                                                                              rpc::Responder responder) {
    method(state, transfers, std::move(params), std::move(responder));
  };
}

using WatchMethod = rpc::HandlerResult (*)(WatchService&, json::Value);
rpc::ReturningHandler with_watches(std::shared_ptr<WatchService> watches, WatchMethod method) {
  return [watches = std::move(watches), method](json::Value params, rpc::DispatchContext&) {
    return method(*watches, std::move(params));
  };
}

// An SQL method that answers later, with the SQL state every "sql." method shares.
using SqlLaterMethod = void (*)(std::shared_ptr<sql::SqlState>, json::Value, rpc::Responder);
rpc::RespondingHandler sql_later(std::shared_ptr<sql::SqlState> sql_state, SqlLaterMethod method) {
  return [sql_state = std::move(sql_state), method](json::Value params, rpc::DispatchContext&, rpc::Responder responder) {
    method(sql_state, std::move(params), std::move(responder));
  };
}

rpc::ReturningHandler at_once(std::shared_ptr<ServeState> state, SessionMethod method) {
  return [state = std::move(state), method](json::Value params, rpc::DispatchContext&) {
    return method(*state, std::move(params));
  };
}

// The handler of one method of the order, or nothing for a name outside it.
std::optional<rpc::Handler> handler_for(std::string_view name, Shared& shared) {
  if (name == "session.connect") return at_once(shared.state, session_connect);
  if (name == "session.changePassword") return at_once(shared.state, session_change_password);
  if (name == "session.disconnect") return at_once(shared.state, session_disconnect);
  if (name == "session.status") return at_once(shared.state, session_status_method);
  if (name == "session.list") return at_once(shared.state, session_list);
  if (name == "libl.get") return at_once(shared.state, libl_get);
  if (name == "libl.set") return at_once(shared.state, libl_set);
  if (name == "object.libraries") return at_once(shared.state, object_libraries);
  if (name == "object.list") return at_once(shared.state, object_list);
  if (name == "object.properties") return at_once(shared.state, object_properties);
  if (name == "member.list") return at_once(shared.state, member_list);
  if (name == "member.read") return at_once(shared.state, member_read);
  if (name == "member.write") return at_once(shared.state, member_write);
  if (name == "member.unlock") return at_once(shared.state, member_unlock);
  if (name == "member.create") return at_once(shared.state, member_create);
  if (name == "member.copy") return at_once(shared.state, member_copy);
  if (name == "member.rename") return at_once(shared.state, member_rename);
  if (name == "member.delete") return at_once(shared.state, member_delete);
  if (name == "member.changeText") return at_once(shared.state, member_change_text);
  if (name == "ifs.download") return later(shared.state, shared.transfers, ifs_download);
  if (name == "ifs.upload") return later(shared.state, shared.transfers, ifs_upload);
  if (name == "ifs.cancel")
    return rpc::ReturningHandler([transfers = shared.transfers](json::Value params, rpc::DispatchContext&) {
      return ifs_cancel(*transfers, std::move(params));
    });
  if (name == "ifs.list") return at_once(shared.state, ifs_list);
  if (name == "ifs.info") return at_once(shared.state, ifs_info);
  if (name == "ifs.readText") return at_once(shared.state, ifs_read_text);
  if (name == "ifs.writeText") return at_once(shared.state, ifs_write_text);
  if (name == "ifs.mkdir") return at_once(shared.state, ifs_mkdir);
  if (name == "ifs.delete") return at_once(shared.state, ifs_delete);
  if (name == "ifs.rename") return at_once(shared.state, ifs_rename);
  if (name == "ifs.copy") return at_once(shared.state, ifs_copy);
  if (name == "ifs.resolve") return at_once(shared.state, ifs_resolve);
  if (name == "deploy.member") return at_once(shared.state, deploy_member);
  if (name == "deploy.path") return later(shared.state, shared.transfers, deploy_path);
  if (name == "action.run") return later(shared.state, shared.runs, action_run);
  if (name == "action.cancel")
    return rpc::ReturningHandler([runs = shared.runs](json::Value params, rpc::DispatchContext&) {
      return action_cancel(*runs, std::move(params));
    });
  if (name == "action.check")
    return rpc::RespondingHandler([state = shared.state](json::Value params, rpc::DispatchContext&, rpc::Responder responder) {
      action_check(state, std::move(params), std::move(responder));
    });
  if (name == "job.log") return at_once(shared.state, job_log);
  if (name == "jobs.log") return at_once(shared.state, jobs_log);
  if (name == "jobs.list") return at_once(shared.state, jobs_list);
  if (name == "jobs.hold") return at_once(shared.state, jobs_hold);
  if (name == "jobs.release") return at_once(shared.state, jobs_release);
  if (name == "jobs.end") return at_once(shared.state, jobs_end);
  if (name == "spool.files") return at_once(shared.state, spool_files);
  if (name == "spool.queues") return at_once(shared.state, spool_queues);
  if (name == "spool.readText")
    return rpc::RespondingHandler([state = shared.state](json::Value params, rpc::DispatchContext&, rpc::Responder responder) {
      spool_read_text(state, std::move(params), std::move(responder));
    });
  if (name == "spool.download") return later(shared.state, shared.downloads, spool_download);
  if (name == "spool.cancel")
    return rpc::ReturningHandler([downloads = shared.downloads](json::Value params, rpc::DispatchContext&) {
      return spool_cancel(*downloads, std::move(params));
    });
  if (name == "spool.hold") return at_once(shared.state, spool_hold);
  if (name == "spool.release") return at_once(shared.state, spool_release);
  if (name == "spool.delete") return at_once(shared.state, spool_delete);
  if (name == "spool.move") return at_once(shared.state, spool_move);
  if (name == "spool.watch") return with_watches(shared.watches, spool_watch);
  if (name == "spool.unwatch") return with_watches(shared.watches, spool_unwatch);
  if (name == "spool.awaitFile")
    return rpc::RespondingHandler([state = shared.state, watches = shared.watches](json::Value params, rpc::DispatchContext&,
                                                                                  rpc::Responder responder) {
      spool_await_file(state, watches, std::move(params), std::move(responder));
    });
  if (name == "messages.list") return at_once(shared.state, messages_list);
  if (name == "messages.reply") return at_once(shared.state, messages_reply);
  if (name == "messages.remove") return at_once(shared.state, messages_remove);
  if (name == "messages.send") return at_once(shared.state, messages_send);
  if (name == "messages.canRead") return at_once(shared.state, messages_can_read);
  if (name == "messages.watch") return with_watches(shared.watches, messages_watch);
  if (name == "messages.unwatch") return with_watches(shared.watches, messages_unwatch);
  if (name == "sql.options.get") return sql_later(shared.sql_state, sql::sql_options_get);
  if (name == "sql.options.set") return sql_later(shared.sql_state, sql::sql_options_set);
  if (name == "sql.run") return sql_later(shared.sql_state, sql::sql_run);
  if (name == "sql.fetch") return sql_later(shared.sql_state, sql::sql_fetch);
  if (name == "sql.close") return sql_later(shared.sql_state, sql::sql_close);
  if (name == "sql.commit") return sql_later(shared.sql_state, sql::sql_commit);
  if (name == "sql.rollback") return sql_later(shared.sql_state, sql::sql_rollback);
  if (name == "sql.schemas") return sql_later(shared.sql_state, sql::sql_schemas);
  if (name == "sql.tables") return sql_later(shared.sql_state, sql::sql_tables);
  if (name == "sql.columns") return sql_later(shared.sql_state, sql::sql_columns);
  if (name == "sql.routines") return sql_later(shared.sql_state, sql::sql_routines);
  if (name == "sql.indexes") return sql_later(shared.sql_state, sql::sql_indexes);
  if (name == "sql.export") return sql_later(shared.sql_state, sql::sql_export);
  if (name == "sql.cancel")
    return rpc::ReturningHandler([sql_state = shared.sql_state](json::Value params, rpc::DispatchContext&) {
      return sql::sql_cancel(*sql_state, std::move(params));
    });
  if (name == "host.version") return rpc::ReturningHandler(host_version);
  if (name == "host.ping") return rpc::ReturningHandler(host_ping);
  if (name == "host.shutdown") return rpc::ReturningHandler(host_shutdown);
  return std::nullopt;
}

} // namespace

std::span<const std::string_view> serve_method_order() { return kOrder; }

rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state) {
  std::shared_ptr<WatchService> watches;
  return register_serve_methods(std::move(state), watches);
}

rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state, std::shared_ptr<WatchService>& watches) {
  rpc::MethodTable table;
  Shared shared{std::move(state)};
  for (std::string_view name : kOrder)
    if (auto handler = handler_for(name, shared)) table.add(name, std::move(*handler));
  watches = shared.watches;
  return table;
}

} // namespace codehost
