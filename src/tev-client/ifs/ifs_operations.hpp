// The integrated-file-system operations of a host session. Each one makes sure the session has a
// live connection, runs its exchange with the Busy retry, and takes the host events that arrived
// meanwhile. The read-only ones (list, the three info lookups, following a link and the resume
// point) are sent once more when their connection was lost under them; changes and the two
// transfer starts never are.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/conn/pending_reply.hpp"

namespace tev::ifs {

// Every entry of the directory that matches the pattern, in the host's order, read 500 at a time.
std::expected<std::vector<IfsEntry>, HostError> list_directory(HostSession& session, std::string_view directory,
                                                               std::string_view pattern);
std::expected<IfsEntry, HostError> get_info(HostSession& session, std::string_view path);
// Stat where the host has it (version 6 and the Ifs service), else GetInfo with the entry's
// modification time as the change token.
std::expected<IfsInfo, HostError> get_info_with_change(HostSession& session, std::string_view path);
// As get_info_with_change; a symbolic link is followed once, to the path its target names.
std::expected<IfsInfo, HostError> get_info_following_link(HostSession& session, std::string_view path);
// The entry's full path; for a symbolic link, its target's path and entry.
std::expected<ResolvedEntry, HostError> follow_link(HostSession& session, std::string_view directory,
                                                    const IfsEntry& entry);
std::expected<void, HostError> create_directory(HostSession& session, std::string_view path, bool parents);
std::expected<void, HostError> delete_path(HostSession& session, std::string_view path);
std::expected<void, HostError> rename_path(HostSession& session, std::string_view from, std::string_view to,
                                           bool replace);
std::expected<void, HostError> copy_path(HostSession& session, std::string_view from, std::string_view to,
                                         bool replace);
// Where an upload of a local file of `local_size` bytes continues (resume_offset of the host
// file's size); 0 when the host has no such file.
std::expected<std::uint64_t, HostError> resume_point(HostSession& session, std::string_view path,
                                                     std::uint64_t local_size);
// Send the request and hand back its pending reply; the caller waits with its own deadline and
// reads the reply.
std::expected<PendingReply, HostError> send_read_file(HostSession& session, const ReadFileRequest& request);
std::expected<PendingReply, HostError> send_write_file(HostSession& session, const WriteFileRequest& request);

} // namespace tev::ifs
