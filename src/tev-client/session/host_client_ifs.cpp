// The IFS area of the host client.
#include "tev-client/session/host_client.hpp"
#include "tev-client/ifs/ifs_operations.hpp"

namespace tev {

std::expected<std::vector<IfsEntry>, HostError> HostClient::list_directory(std::string_view path,
                                                                           std::string_view pattern) {
  return ifs::list_directory(session_, path, pattern);
}

std::expected<IfsEntry, HostError> HostClient::get_info(std::string_view path) { return ifs::get_info(session_, path); }

std::expected<IfsInfo, HostError> HostClient::get_info_with_change(std::string_view path) {
  return ifs::get_info_with_change(session_, path);
}

std::expected<IfsInfo, HostError> HostClient::get_info_following_link(std::string_view path) {
  return ifs::get_info_following_link(session_, path);
}

std::expected<ResolvedEntry, HostError> HostClient::follow_link(std::string_view directory, const IfsEntry& entry) {
  return ifs::follow_link(session_, directory, entry);
}

std::expected<void, HostError> HostClient::create_directory(std::string_view path, bool parents) {
  return ifs::create_directory(session_, path, parents);
}

std::expected<void, HostError> HostClient::delete_path(std::string_view path) {
  return ifs::delete_path(session_, path);
}

std::expected<void, HostError> HostClient::rename_path(std::string_view from, std::string_view to, bool replace) {
  return ifs::rename_path(session_, from, to, replace);
}

std::expected<void, HostError> HostClient::copy_path(std::string_view from, std::string_view to, bool replace) {
  return ifs::copy_path(session_, from, to, replace);
}

std::expected<std::uint64_t, HostError> HostClient::resume_point(std::string_view path, std::uint64_t local_size) {
  return ifs::resume_point(session_, path, local_size);
}

std::expected<PendingReply, HostError> HostClient::send_read_file(const ReadFileRequest& request) {
  return ifs::send_read_file(session_, request);
}

std::expected<PendingReply, HostError> HostClient::send_write_file(const WriteFileRequest& request) {
  return ifs::send_write_file(session_, request);
}

} // namespace tev
