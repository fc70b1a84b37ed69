// The records of the integrated-file-system requests: the entry that describes one path, a page
// of a directory listing, the Stat reply with its change stamp, the change token the serve layer
// compares, the ReadFile and WriteFile request records, and the ReadFile reply with its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <expected>

#include "ipc/host_enums.hpp"
#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

// One path as the host describes it; fields in wire order.
struct IfsEntry {
  std::string name; // the name within its directory
  ipc::EntryKind kind = ipc::EntryKind::File;
  std::uint64_t size = 0;
  std::int64_t modified = 0; // as the host gives it
  std::string owner;
  std::uint16_t ccsid = 0;
  std::optional<std::string> target; // a symbolic link's target: absolute, or relative to the link's directory
  bool is_link() const { return kind == ipc::EntryKind::Symlink && target.has_value(); }
  friend bool operator==(const IfsEntry&, const IfsEntry&) = default;
};

// One ListDirectory reply: how many entries match in all, and this page of them.
struct DirectoryPage {
  std::uint32_t total = 0;
  std::vector<IfsEntry> entries;
  friend bool operator==(const DirectoryPage&, const DirectoryPage&) = default;
};

// The Stat reply: the entry, then its change stamp.
struct StatReply {
  IfsEntry entry;
  std::uint64_t stamp = 0;
  friend bool operator==(const StatReply&, const StatReply&) = default;
};

// What tells that a file changed on the host: the Stat stamp, or on hosts without Stat the
// entry's modification time.
struct ChangeToken {
  struct Stamp {
    std::uint64_t value = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Modified {
    std::int64_t value = 0;
    friend bool operator==(const Modified&, const Modified&) = default;
  };
  std::variant<Stamp, Modified> value;
  friend bool operator==(const ChangeToken&, const ChangeToken&) = default;
};

// A path with its entry and change token (info, and info following a link).
struct IfsInfo {
  std::string path; // the path described: the one asked about, or a link's target
  IfsEntry entry;
  ChangeToken change;
  friend bool operator==(const IfsInfo&, const IfsInfo&) = default;
};

// A directory entry with the full path it stands for (resolve entry).
struct ResolvedEntry {
  std::string path;
  IfsEntry entry;
  friend bool operator==(const ResolvedEntry&, const ResolvedEntry&) = default;
};

// The ReadFile payload; fields in wire order.
struct ReadFileRequest {
  std::string path;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;               // the most bytes wanted
  std::optional<std::uint16_t> data_ccsid; // the CCSID the bytes are wanted in; none: as stored
  friend bool operator==(const ReadFileRequest&, const ReadFileRequest&) = default;
};

// The WriteFile payload; fields in wire order. The mode byte belongs to the transfer code and
// goes out as it is given.
struct WriteFileRequest {
  std::string path;
  std::uint8_t mode = 0;
  std::uint64_t offset = 0;
  std::uint16_t file_ccsid = 0;
  std::vector<std::uint8_t> data;
  std::optional<std::uint16_t> data_ccsid; // the CCSID of the data
  friend bool operator==(const WriteFileRequest&, const WriteFileRequest&) = default;
};

// The ReadFile reply payload; fields in wire order. The data is file content, so it lives in a
// wiped buffer of its own.
struct ReadFileReply {
  std::uint64_t total = 0; // the file's size on the host
  std::uint64_t next = 0;  // the file position just after the data
  support::SecretBytes data;
  friend bool operator==(const ReadFileReply&, const ReadFileReply&) = default;
};

// A ReadFile reply: a status other than Ok gives the host's refusal (Cancelled included);
// otherwise the payload must be exactly total, next, the data length and that many bytes, and a
// fault is a Message with the codec's text. The reply's payload is wiped in every case.
std::expected<ReadFileReply, HostError> decode_read_reply(Frame&& reply);

} // namespace tev

template <> struct ipc::Wire<tev::IfsEntry> {
  static void encode(Writer& w, const tev::IfsEntry& v);
  static tev::IfsEntry decode(Reader& r);
};
template <> struct ipc::Wire<tev::DirectoryPage> {
  static void encode(Writer& w, const tev::DirectoryPage& v);
  static tev::DirectoryPage decode(Reader& r);
};
template <> struct ipc::Wire<tev::StatReply> {
  static void encode(Writer& w, const tev::StatReply& v);
  static tev::StatReply decode(Reader& r);
};
template <> struct ipc::Wire<tev::ReadFileRequest> {
  static void encode(Writer& w, const tev::ReadFileRequest& v);
  static tev::ReadFileRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::ReadFileReply> {
  static void encode(Writer& w, const tev::ReadFileReply& v);
  static tev::ReadFileReply decode(Reader& r);
};
template <> struct ipc::Wire<tev::WriteFileRequest> {
  static void encode(Writer& w, const tev::WriteFileRequest& v);
  static tev::WriteFileRequest decode(Reader& r);
};
