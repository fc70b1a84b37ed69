// The development operations of a host session: the job's library list, the catalogue of
// libraries, objects and source members, and reading, writing, locking, creating, copying,
// renaming, deleting and changing members. Each makes sure the session has a live connection,
// runs its exchange, and takes the host events that arrived meanwhile; the catalogue queries and
// read_member are sent once more when their connection was lost under them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/identity.hpp"
#include "tev-client/develop/catalogue_records.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/develop/library_list.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/develop/member_records.hpp"

namespace tev::develop {

// One attempt each, no Busy retry: a Busy answer is the error.
std::expected<HostLibraryList, HostError> get_library_list(HostSession& session);
std::expected<HostLibraryList, HostError> set_library_list(HostSession& session, const LibraryListUpdate& update);

// One page each; the caller pages with offset = entries held.
std::expected<ListPage<LibraryEntry>, HostError> list_libraries(HostSession& session, const LibraryFilter& filter);
std::expected<ListPage<ObjectEntry>, HostError> list_objects(HostSession& session, const ObjectFilter& filter);
std::expected<std::vector<ObjectProperty>, HostError> describe_object(HostSession& session, const ipc::ObjectName& object,
                                                                      std::string_view type);
std::expected<ListPage<MemberEntry>, HostError> list_members(HostSession& session, const MemberFilter& filter);

std::expected<MemberContent, HostError> read_member(HostSession& session, const MemberName& member, bool lock);
// Replaces the member's records, cut into parts that each fit in one frame; every part is
// retried while the host answers Busy, within a deadline of its own. Gives the host's number
// from the last part's reply. A part that fails ends the write; the host applies the parts only
// when the last one arrives.
std::expected<std::uint32_t, HostError> write_member(HostSession& session, const MemberName& member,
                                                     const std::vector<SourceLine>& lines, const WriteOptions& options);
std::expected<void, HostError> unlock_member(HostSession& session, const MemberName& member);
std::expected<void, HostError> create_member(HostSession& session, const MemberName& member, std::string_view type,
                                             std::string_view text);
std::expected<void, HostError> copy_member(HostSession& session, const MemberName& from, const MemberName& to,
                                           bool replace);
std::expected<void, HostError> rename_member(HostSession& session, const MemberName& member, std::string_view new_name);
std::expected<void, HostError> delete_member(HostSession& session, const MemberName& member);
std::expected<void, HostError> change_member(HostSession& session, const MemberName& member,
                                             const std::optional<std::string>& type,
                                             const std::optional<std::string>& text);

} // namespace tev::develop
