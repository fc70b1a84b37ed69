// The host client's operations on the library list, libraries, objects and source members, as
// the serve handlers reach them through HostBackend. Every operation needs TEV version 8 and the
// Develop service (VersionUnsupported otherwise, with nothing sent). Names and texts go to the
// host as they are given: the handlers trim and check them first. The catalogue lists give one
// page each; the caller asks again with offset = the entries it holds until it holds the total
// or a page brings none. The catalogue queries and read_member are sent once more after a lost
// connection; the library list requests and the member changes never are.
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
#include "tev-client/develop/library_list.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/develop/member_records.hpp"

namespace tev {

class DevelopmentInterface {
public:
  virtual ~DevelopmentInterface() = default;

  // 1-2. The library list of the host job that serves the connection; setting it answers the
  // list in force afterwards. One attempt each: a Busy answer is the error.
  virtual std::expected<HostLibraryList, HostError> get_library_list() = 0;
  virtual std::expected<HostLibraryList, HostError> set_library_list(const LibraryListUpdate& update) = 0;

  // 3-6. The catalogue.
  virtual std::expected<ListPage<LibraryEntry>, HostError> list_libraries(const LibraryFilter& filter) = 0;
  virtual std::expected<ListPage<ObjectEntry>, HostError> list_objects(const ObjectFilter& filter) = 0;
  virtual std::expected<std::vector<ObjectProperty>, HostError> describe_object(const ipc::ObjectName& object,
                                                                                std::string_view type) = 0;
  virtual std::expected<ListPage<MemberEntry>, HostError> list_members(const MemberFilter& filter) = 0;

  // 7. The whole member; with `lock` the host also locks it for this session until unlock_member.
  virtual std::expected<MemberContent, HostError> read_member(const MemberName& member, bool lock) = 0;
  // 8. Replaces the member's records, in as many requests as keep each frame within 1 MiB, each
  // with its own Busy retry; the host applies them only when the last one arrives. Gives the
  // count of the last reply. A record too long for any request fails with RequestTooLarge before
  // anything is sent.
  virtual std::expected<std::uint32_t, HostError> write_member(const MemberName& member,
                                                               const std::vector<SourceLine>& lines,
                                                               const WriteOptions& options) = 0;
  // 9-14. Member changes, each one request with the Busy retry and an empty reply. change_member
  // changes only the type and text that are given.
  virtual std::expected<void, HostError> unlock_member(const MemberName& member) = 0;
  virtual std::expected<void, HostError> create_member(const MemberName& member, std::string_view type,
                                                       std::string_view text) = 0;
  virtual std::expected<void, HostError> copy_member(const MemberName& from, const MemberName& to, bool replace) = 0;
  virtual std::expected<void, HostError> rename_member(const MemberName& member, std::string_view new_name) = 0;
  virtual std::expected<void, HostError> delete_member(const MemberName& member) = 0;
  virtual std::expected<void, HostError> change_member(const MemberName& member, const std::optional<std::string>& type,
                                                       const std::optional<std::string>& text) = 0;

protected:
  DevelopmentInterface() = default;
  DevelopmentInterface(const DevelopmentInterface&) = default;
  DevelopmentInterface& operator=(const DevelopmentInterface&) = default;
};

} // namespace tev
