// The development area of the host client: library list, catalogue and source members.
#include "tev-client/develop/develop_operations.hpp"
#include "tev-client/session/host_client.hpp"

namespace tev {

std::expected<HostLibraryList, HostError> HostClient::get_library_list() {
  return develop::get_library_list(session_);
}

std::expected<HostLibraryList, HostError> HostClient::set_library_list(const LibraryListUpdate& update) {
  return develop::set_library_list(session_, update);
}

std::expected<ListPage<LibraryEntry>, HostError> HostClient::list_libraries(const LibraryFilter& filter) {
  return develop::list_libraries(session_, filter);
}

std::expected<ListPage<ObjectEntry>, HostError> HostClient::list_objects(const ObjectFilter& filter) {
  return develop::list_objects(session_, filter);
}

std::expected<std::vector<ObjectProperty>, HostError> HostClient::describe_object(const ipc::ObjectName& object,
                                                                                  std::string_view type) {
  return develop::describe_object(session_, object, type);
}

std::expected<ListPage<MemberEntry>, HostError> HostClient::list_members(const MemberFilter& filter) {
  return develop::list_members(session_, filter);
}

std::expected<MemberContent, HostError> HostClient::read_member(const MemberName& member, bool lock) {
  return develop::read_member(session_, member, lock);
}

std::expected<std::uint32_t, HostError> HostClient::write_member(const MemberName& member,
                                                                 const std::vector<SourceLine>& lines,
                                                                 const WriteOptions& options) {
  return develop::write_member(session_, member, lines, options);
}

std::expected<void, HostError> HostClient::unlock_member(const MemberName& member) {
  return develop::unlock_member(session_, member);
}

std::expected<void, HostError> HostClient::create_member(const MemberName& member, std::string_view type,
                                                         std::string_view text) {
  return develop::create_member(session_, member, type, text);
}

std::expected<void, HostError> HostClient::copy_member(const MemberName& from, const MemberName& to, bool replace) {
  return develop::copy_member(session_, from, to, replace);
}

std::expected<void, HostError> HostClient::rename_member(const MemberName& member, std::string_view new_name) {
  return develop::rename_member(session_, member, new_name);
}

std::expected<void, HostError> HostClient::delete_member(const MemberName& member) {
  return develop::delete_member(session_, member);
}

std::expected<void, HostError> HostClient::change_member(const MemberName& member,
                                                         const std::optional<std::string>& type,
                                                         const std::optional<std::string>& text) {
  return develop::change_member(session_, member, type, text);
}

} // namespace tev
