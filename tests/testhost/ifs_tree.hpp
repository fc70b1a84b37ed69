// The test host's integrated file system: directories, files with their bytes and CCSID, and
// symbolic links, keyed by absolute path. Answers ListDirectory (names in byte order; the pattern
// "*" or empty matches every name, "abc*" the names that begin with abc, anything else only
// itself), GetInfo, Stat, ReadFile, WriteFile (modes 0 create, 1 replace, 2 at the offset,
// 3 after the data the connection last wrote to the file), CreateDirectory, Delete, Rename and
// Copy. Every change gives the path a new stamp and modification time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ipc/host_enums.hpp"
#include "support/secret_bytes.hpp"
#include "testhost/host_area.hpp"

namespace testhost {

class IfsTree final : public HostArea {
public:
  IfsTree(); // the root directory "/" alone
  // The tree tools/test-host serves: /home/DEVELOPER with a text file, a relative link to it and a
  // source directory holding a program source; an empty /tmp.
  static std::shared_ptr<IfsTree> demo();

  void add_directory(const std::string& path);
  void add_file(const std::string& path, std::vector<std::uint8_t> data, std::uint16_t ccsid = 1208);
  void add_link(const std::string& path, const std::string& target);
  // Sets an entry's change stamp and modification time (which may be negative), as a host
  // reports them until the entry changes again.
  void set_times(const std::string& path, std::uint64_t stamp, std::int64_t modified);
  // A file's bytes; nothing when the path is not a file.
  std::optional<std::vector<std::uint8_t>> file(const std::string& path) const;
  bool exists(const std::string& path) const;

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  struct Node {
    ipc::EntryKind kind = ipc::EntryKind::File;
    std::vector<std::uint8_t> data;
    std::uint16_t ccsid = 1208;
    std::optional<std::string> target;
    std::uint64_t stamp = 0;
    std::int64_t modified = 0;
  };
  void touch(Node& node);
  std::vector<std::pair<std::string, const Node*>> children(const std::string& directory) const;

  mutable std::mutex lock_;
  std::map<std::string, Node> nodes_;
  std::uint64_t clock_ = 1000;
  // Where each connection's last write to a file ended, for mode 3.
  std::map<std::pair<std::size_t, std::string>, std::uint64_t> write_ends_;
  // The buffers of large ReadFile replies, reused from one chunk to the next.
  std::shared_ptr<support::BufferShelf> chunks_;
};

} // namespace testhost
