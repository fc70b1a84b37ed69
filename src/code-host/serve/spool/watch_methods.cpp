#include "code-host/serve/spool/watch_methods.hpp"

#include "code-host/serve/params.hpp"
#include "code-host/serve/spool/watch_params.hpp"

namespace codehost {

namespace {

template <class Call> rpc::HandlerResult with_target(json::Value& params, Call call) {
  auto p = decode_params(params, read_watch_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto target = spool_target_from_dto(p->target);
  if (!target) return std::unexpected(std::move(target.error()));
  auto done = call(p->name, tev::spool_target(std::move(*target)));
  if (!done) return std::unexpected(std::move(done.error()));
  return json::Value();
}

} // namespace

rpc::HandlerResult spool_watch(WatchService& watches, json::Value params) {
  return with_target(params, [&](const std::string& name, const tev::WatchTarget& target) {
    return watches.register_watch(name, target);
  });
}

rpc::HandlerResult spool_unwatch(WatchService& watches, json::Value params) {
  return with_target(params, [&](const std::string& name, const tev::WatchTarget& target) {
    return watches.unregister_watch(name, target);
  });
}

} // namespace codehost
