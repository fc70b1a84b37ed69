// The host client's operations on the integrated file system, as the serve handlers reach them
// through HostBackend. Paths go to the host exactly as given. Every operation needs TEV version 5
// and the Ifs service (VersionUnsupported otherwise, with nothing sent); the read-only ones are
// sent once more after a lost connection, the changes and the two transfer starts never are.
// The transfer starts hand back the pending reply of one ReadFile or WriteFile request: the
// caller waits on it itself, without holding the session, and decodes the reply.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "tev-client/protocol/host_error.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/conn/pending_reply.hpp"

namespace tev {

class IfsInterface {
public:
  virtual ~IfsInterface() = default;

  // 1. Every entry of the directory that matches the pattern (the host's matching), in the
  // host's order, read 500 at a time; a failed page fails the whole list.
  virtual std::expected<std::vector<IfsEntry>, HostError> list_directory(std::string_view path,
                                                                         std::string_view pattern) = 0;
  // 2. The entry of the path itself (a symbolic link is described as the link).
  virtual std::expected<IfsEntry, HostError> get_info(std::string_view path) = 0;
  // 3. The entry with its change token: the Stat stamp where the host has Stat, else the
  // entry's modification time. A missing path fails with the host's NotFound.
  virtual std::expected<IfsInfo, HostError> get_info_with_change(std::string_view path) = 0;
  // 4. As 3; a symbolic link is followed once, and the result names the path described.
  virtual std::expected<IfsInfo, HostError> get_info_following_link(std::string_view path) = 0;
  // 5. A directory's entry with its full path; a symbolic link gives its target's path and entry
  // (one GetInfo), anything else is answered without a request.
  virtual std::expected<ResolvedEntry, HostError> follow_link(std::string_view directory, const IfsEntry& entry) = 0;

  // 6-9. Changes, each one request with the Busy retry and an empty reply.
  virtual std::expected<void, HostError> create_directory(std::string_view path, bool parents) = 0;
  virtual std::expected<void, HostError> delete_path(std::string_view path) = 0;
  virtual std::expected<void, HostError> rename_path(std::string_view from, std::string_view to, bool replace) = 0;
  virtual std::expected<void, HostError> copy_path(std::string_view from, std::string_view to, bool replace) = 0;

  // 10. Where an upload of a local file of `local_size` bytes goes on: the size the host already
  // holds when it is not larger than the local file; 0 (start again, replacing) when the host
  // file is longer or missing.
  virtual std::expected<std::uint64_t, HostError> resume_point(std::string_view path, std::uint64_t local_size) = 0;

  // 11-12. The transfers' requests, one chunk each.
  virtual std::expected<PendingReply, HostError> send_read_file(const ReadFileRequest& request) = 0;
  virtual std::expected<PendingReply, HostError> send_write_file(const WriteFileRequest& request) = 0;

protected:
  IfsInterface() = default;
  IfsInterface(const IfsInterface&) = default;
  IfsInterface& operator=(const IfsInterface&) = default;
};

} // namespace tev
