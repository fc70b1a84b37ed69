// ifs.info and ifs.list: what the host reports about one entry, and the entries of a directory.
#include "code-host/serve/ifs/ifs_json.hpp"
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

// Looks up one entry or lists a directory through the named session and gives the result as JSON.
// Both methods decode the params, refuse an empty path before any session is used, and then run
// one backend call inside with_session, which is also given the TEV version they need. A failure
// at any of these steps is returned as it stands. The single lookup adds the change token to the
// entry's fields, while listed entries come without one.
rpc::HandlerResult ifs_info(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_path_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  auto info = with_session(state, p->name, kIfsVersion,
                           [&](Backend& backend) { return backend.ifs().get_info_with_change(p->path); });
  if (!info) return std::unexpected(std::move(info.error()));
  json::Value out = entry_json(info->entry);
  out.set("change", change_token_text(info->change));
  return out;
}

rpc::HandlerResult ifs_list(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_list_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  // The whole directory, every page, in one pass under the session lock.
  auto entries = with_session(state, p->name, kIfsVersion, [&](Backend& backend) {
    // An absent pattern is passed on as empty text.
    return backend.ifs().list_directory(p->path, p->pattern.value_or(""));
  });
  if (!entries) return std::unexpected(std::move(entries.error()));
  json::Array out;
  out.reserve(entries->size());
  for (const auto& entry : *entries) out.push_back(entry_json(entry));
  return json::Value(std::move(out));
}

} // namespace codehost
