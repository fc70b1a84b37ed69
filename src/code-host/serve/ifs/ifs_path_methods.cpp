// ifs.resolve, ifs.copy, ifs.rename, ifs.delete and ifs.mkdir: single paths, one host request
// each (ifs.resolve one per link followed). Paths go to the host exactly as given.
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

// The error text in ifs_resolve spells this number out, so the two must change together.
constexpr int kMostLinks = 16;

// Puts the member's name in the message, so that a caller with two paths learns which one was
// refused.
rpc::RpcError is_empty(std::string_view member) {
  return rpc::RpcError{rpc::kInvalidParams, std::string(member) + " is empty", {}};
}

// The last part of a path, trailing "/" left out; the whole path when it holds no "/".
std::string last_name(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // "/a/b/" has become "/a/b" by now: the last slash is at 2 and the result is "b". A path of
  // slashes alone has become empty and gives an empty name.
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

using PathChange = std::expected<void, tev::HostError> (tev::IfsInterface::*)(std::string_view, std::string_view, bool);

// The shared body of copy and rename, which differ only in the member function passed as change.
// Both paths are checked before the session is looked up, from first, so two empty paths are
// reported as "from is empty".
rpc::HandlerResult from_to(ServeState& state, json::Value& params, PathChange change) {
  auto p = decode_params(params, read_from_to_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->from.empty()) return std::unexpected(is_empty("from"));
  if (p->to.empty()) return std::unexpected(is_empty("to"));
  // The parentheses around the member pointer access are needed, because a call binds tighter than
  // the .* operator.
  auto done = with_session(state, p->name, kIfsVersion,
                           [&](Backend& backend) { return (backend.ifs().*change)(p->from, p->to, p->replace); });
  if (!done) return std::unexpected(std::move(done.error()));
  return json::Value();
}

} // namespace

// Asks for the entry of the given path, then replaces path and entry together for as long as the
// entry is a link. A path that is no link comes back exactly as given, after one host request.
rpc::HandlerResult ifs_resolve(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_path_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  auto first = with_session(state, p->name, kIfsVersion, [&](Backend& backend) { return backend.ifs().get_info(p->path); });
  if (!first) return std::unexpected(std::move(first.error()));
  tev::ResolvedEntry current{p->path, std::move(*first)};
  // Each link is its own pass: the session is free for others between two of them.
  for (int followed = 0; current.entry.kind == ipc::EntryKind::Symlink; ++followed) {
    // The count is tested before a link is followed: a chain of 16 links ending in a file
    // resolves, while a 17th link is refused with followed at 16. This also ends a loop of links
    // that point at each other. The error names the path first asked for, not the link reached.
    if (followed == kMostLinks)
      return std::unexpected(rpc::RpcError{kTooManyLinks, p->path + ": more than 16 symbolic links in a row", {}});
    // follow_link takes a directory and an entry in it, so the name is set from the same path the
    // directory is cut from: "/home/lnk" gives the name "lnk". Working on a copy leaves current
    // whole until the next step has succeeded.
    tev::IfsEntry link = current.entry;
    link.name = last_name(current.path);
    std::string directory(tev::parent_path(current.path));
    auto next = with_session(state, p->name, kIfsVersion,
                             [&](Backend& backend) { return backend.ifs().follow_link(directory, link); });
    // A failure part of the way ends the call with that error; the links already followed are not
    // reported.
    if (!next) return std::unexpected(std::move(next.error()));
    current = std::move(*next);
  }
  return json::Value::object({{"path", current.path}});
}

rpc::HandlerResult ifs_copy(ServeState& state, json::Value params) {
  return from_to(state, params, &tev::IfsInterface::copy_path);
}

rpc::HandlerResult ifs_rename(ServeState& state, json::Value params) {
  return from_to(state, params, &tev::IfsInterface::rename_path);
}

rpc::HandlerResult ifs_delete(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_path_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  auto done = with_session(state, p->name, kIfsVersion, [&](Backend& backend) { return backend.ifs().delete_path(p->path); });
  if (!done) return std::unexpected(std::move(done.error()));
  return json::Value();
}

rpc::HandlerResult ifs_mkdir(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_mkdir_params);
  if (!p) return std::unexpected(std::move(p.error()));
  // There is no check for an empty path here because session_make_directory makes it, before it
  // uses the session.
  auto done = session_make_directory(state, DirectoryRequest{p->name, p->path, p->parents});
  if (!done) return std::unexpected(std::move(done.error()));
  return json::Value();
}

} // namespace codehost
