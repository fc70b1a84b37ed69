#include "code-host/serve/libl/libl_methods.hpp"

#include <set>

#include "code-host/serve/libl/libl_params.hpp"
#include "code-host/serve/libl/library_name.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kLiblVersion = 8;

json::Value names_json(const std::vector<std::string>& names) {
  json::Array items(names.begin(), names.end());
  return json::Value(std::move(items));
}

rpc::HandlerResult answer(std::expected<tev::HostLibraryList, rpc::RpcError> list) {
  if (!list) return std::unexpected(std::move(list.error()));
  return library_list_json(*list);
}

} // namespace

json::Value library_list_json(const tev::HostLibraryList& list) {
  return json::Value::object({{"current", list.current ? json::Value(*list.current) : json::Value()},
                              {"system", names_json(list.system)},
                              {"user", names_json(list.user)}});
}

rpc::HandlerResult libl_get(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_name_params);
  if (!p) return std::unexpected(std::move(p.error()));
  return answer(with_session(state, p->name, kLiblVersion,
                             [](Backend& backend) { return backend.development().get_library_list(); }));
}

rpc::HandlerResult libl_set(ServeState& state, json::Value params) {
  auto p = decode_params(params, libl::read_libl_set_params);
  if (!p) return std::unexpected(std::move(p.error()));
  tev::LibraryListUpdate update;
  if (p->current) {
    auto current = normalise_library_name(*p->current);
    if (!current) return std::unexpected(std::move(current.error()));
    update.current = std::move(*current);
  }
  update.user.reserve(p->user.size());
  std::set<std::string, std::less<>> seen;
  for (const std::string& entry : p->user) {
    auto name = normalise_library_name(entry);
    if (!name) return std::unexpected(std::move(name.error()));
    if (!seen.insert(*name).second)
      return std::unexpected(rpc::RpcError{rpc::kInvalidParams, *name + " is in the list twice", {}});
    update.user.push_back(std::move(*name));
  }
  return answer(with_session(state, p->name, kLiblVersion,
                             [&](Backend& backend) { return backend.development().set_library_list(update); }));
}

} // namespace codehost
