#include "tev-client/ifs/ifs_operations.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/session/start_request.hpp"

namespace tev::ifs {

namespace {

bool is_not_found(const HostError& error) {
  auto* failure = error.get<HostError::StatusFailure>();
  return failure && failure->status == Status::NotFound;
}

bool offers_stat(const ConnectionRecord& connection) {
  return check_kind(connection, RequestKind::Stat).has_value();
}

// A change of the host: one exchange, no second attempt, an empty reply.
std::expected<void, HostError> change(HostSession& session, RequestKind kind, const PayloadWriter& payload) {
  return session.run_once([&](ConnectionRecord& c) { return request_status(c, kind, payload); });
}

} // namespace

std::expected<std::vector<IfsEntry>, HostError> list_directory(HostSession& session, std::string_view directory,
                                                               std::string_view pattern) {
  const std::string dir(directory);
  const std::string pat(pattern);
  std::vector<IfsEntry> entries;
  std::uint32_t offset = 0;
  for (;;) {
    auto page = session.with_second_attempt(RequestKind::ListDirectory, [&](ConnectionRecord& c) {
      return request_as<DirectoryPage>(c, RequestKind::ListDirectory, [&](ipc::Writer& w) {
        w.text(dir);
        w.text(pat);
        w.u32(offset);
        w.u32(kPageSize);
      });
    });
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->entries.empty()) break;
    const std::uint64_t next = std::uint64_t(offset) + page->entries.size();
    offset = static_cast<std::uint32_t>(std::min<std::uint64_t>(next, std::numeric_limits<std::uint32_t>::max()));
    std::ranges::move(page->entries, std::back_inserter(entries));
    if (offset >= page->total) break;
  }
  return entries;
}

std::expected<IfsEntry, HostError> get_info(HostSession& session, std::string_view path) {
  const std::string p(path);
  return session.with_second_attempt(RequestKind::GetInfo, [&](ConnectionRecord& c) {
    return request_as<IfsEntry>(c, RequestKind::GetInfo, [&](ipc::Writer& w) { w.text(p); });
  });
}

std::expected<IfsInfo, HostError> get_info_with_change(HostSession& session, std::string_view path) {
  auto connection = session.ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  const std::string p(path);
  if (offers_stat(**connection)) {
    auto stat = session.with_second_attempt(RequestKind::Stat, [&](ConnectionRecord& c) {
      return request_as<StatReply>(c, RequestKind::Stat, [&](ipc::Writer& w) { w.text(p); });
    });
    if (!stat) return std::unexpected(std::move(stat.error()));
    return IfsInfo{p, std::move(stat->entry), ChangeToken{ChangeToken::Stamp{stat->stamp}}};
  }
  auto entry = get_info(session, p);
  if (!entry) return std::unexpected(std::move(entry.error()));
  ChangeToken change{ChangeToken::Modified{entry->modified}};
  return IfsInfo{p, std::move(*entry), change};
}

std::expected<IfsInfo, HostError> get_info_following_link(HostSession& session, std::string_view path) {
  auto first = get_info_with_change(session, path);
  if (!first || !first->entry.is_link()) return first;
  return get_info_with_change(session, link_target_path(parent_path(path), *first->entry.target));
}

std::expected<ResolvedEntry, HostError> follow_link(HostSession& session, std::string_view directory,
                                                    const IfsEntry& entry) {
  if (!entry.is_link()) return ResolvedEntry{join_path(directory, entry.name), entry};
  std::string target = link_target_path(directory, *entry.target);
  auto described = get_info(session, target);
  if (!described) return std::unexpected(std::move(described.error()));
  return ResolvedEntry{std::move(target), std::move(*described)};
}

std::expected<void, HostError> create_directory(HostSession& session, std::string_view path, bool parents) {
  return change(session, RequestKind::CreateDirectory, [&](ipc::Writer& w) {
    w.text(path);
    w.boolean(parents);
  });
}

std::expected<void, HostError> delete_path(HostSession& session, std::string_view path) {
  return change(session, RequestKind::Delete, [&](ipc::Writer& w) { w.text(path); });
}

std::expected<void, HostError> rename_path(HostSession& session, std::string_view from, std::string_view to,
                                           bool replace) {
  return change(session, RequestKind::Rename, [&](ipc::Writer& w) {
    w.text(from);
    w.text(to);
    w.boolean(replace);
  });
}

std::expected<void, HostError> copy_path(HostSession& session, std::string_view from, std::string_view to,
                                         bool replace) {
  return change(session, RequestKind::Copy, [&](ipc::Writer& w) {
    w.text(from);
    w.text(to);
    w.boolean(replace);
  });
}

std::expected<std::uint64_t, HostError> resume_point(HostSession& session, std::string_view path,
                                                     std::uint64_t local_size) {
  auto entry = get_info(session, path);
  if (entry) return resume_offset(entry->size, local_size);
  if (is_not_found(entry.error())) return 0;
  return std::unexpected(std::move(entry.error()));
}

std::expected<PendingReply, HostError> send_read_file(HostSession& session, const ReadFileRequest& request) {
  return start_request(session, RequestKind::ReadFile, [&](ipc::Writer& w) { ipc::encode(w, request); });
}

std::expected<PendingReply, HostError> send_write_file(HostSession& session, const WriteFileRequest& request) {
  // The chunk is copied once, into the frame that carries it.
  const std::size_t size = request.path.size() + request.data.size() + 32;
  return start_request(session, RequestKind::WriteFile, [&](ipc::Writer& w) { ipc::encode(w, request); }, size);
}

} // namespace tev::ifs
