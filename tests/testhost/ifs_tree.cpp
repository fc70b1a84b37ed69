/*
 * Answers file requests from an in-memory map of absolute paths to nodes, guarded by one mutex. A
 * request is sorted by kind, then decoded and carried out under the lock, and the reply frames are
 * built before the lock is released. Directories hold no list of their entries; children finds
 * them by comparing parent paths, so moving or deleting a node does not carry along what lies
 * below it. New stamps come from one counter through touch, and write_ends_ remembers per
 * connection and path where a mode 3 write goes on.
 */
#include "testhost/ifs_tree.hpp"

#include <algorithm>
#include <cstring>

#include "ipc/wire.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/ifs/ifs_records.hpp"

namespace testhost {

namespace {

using tev::Status;

// "/home/DEVELOPER/hello.txt" gives "hello.txt". The root is handled first, since the text after
// its slash is empty.
std::string name_of(const std::string& path) {
  if (path == "/") return "/";
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A star is a wildcard only at the end: "hel*" is cut to "hel" and matches "hello.txt", while
// "h*o" matches only a name spelled exactly so. Case counts.
bool matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*") return true;
  if (pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

// Copies the encoded record into an ordinary vector, which the replies then take as a span.
template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

} // namespace

// A ReadFile reply's payload: total, next and the data's length before the data.
constexpr std::size_t kReadReplyHead = 20;

// The shelf's buffers leave room for the reply head, the fields before the data and a full frame
// body. The root node is made here because entries directly below it need an existing parent
// directory.
IfsTree::IfsTree() : chunks_(support::BufferShelf::create(kReplyHead + kReadReplyHead + tev::kMaxFrameBody, 2)) {
  nodes_["/"].kind = ipc::EntryKind::Directory;
}

// The add calls neither check nor create parents, so each directory on the way is added by itself.
// The link target is relative and counts from the link's own directory.
std::shared_ptr<IfsTree> IfsTree::demo() {
  auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  auto tree = std::make_shared<IfsTree>();
  tree->add_directory("/home");
  tree->add_directory("/home/DEVELOPER");
  tree->add_file("/home/DEVELOPER/hello.txt", bytes("Hello from the test host.\n"));
  tree->add_directory("/home/DEVELOPER/src");
  tree->add_file("/home/DEVELOPER/src/hello.rpgle", bytes("**free\ndsply 'Hello';\n*inlr = *on;\n"));
  tree->add_link("/home/DEVELOPER/latest", "hello.txt");
  tree->add_directory("/tmp");
  return tree;
}

// The caller holds the lock. The clock starts at 1000, so the first entry touched gets stamp and
// time 1001, the next 1002; no two calls give the same stamp.
void IfsTree::touch(Node& node) {
  ++clock_;
  node.stamp = clock_;
  node.modified = static_cast<std::int64_t>(clock_);
}

void IfsTree::add_directory(const std::string& path) {
  std::lock_guard l(lock_);
  Node& n = nodes_[path];
  n.kind = ipc::EntryKind::Directory;
  touch(n);
}

void IfsTree::add_file(const std::string& path, std::vector<std::uint8_t> data, std::uint16_t ccsid) {
  std::lock_guard l(lock_);
  Node& n = nodes_[path];
  n.kind = ipc::EntryKind::File;
  n.data = std::move(data);
  n.ccsid = ccsid;
  touch(n);
}

void IfsTree::add_link(const std::string& path, const std::string& target) {
  std::lock_guard l(lock_);
  Node& n = nodes_[path];
  n.kind = ipc::EntryKind::Symlink;
  n.target = target;
  touch(n);
}

void IfsTree::set_times(const std::string& path, std::uint64_t stamp, std::int64_t modified) {
  std::lock_guard l(lock_);
  // at throws for an unknown path, where the index operator would quietly add an empty file.
  Node& n = nodes_.at(path);
  n.stamp = stamp;
  n.modified = modified;
}

// Returns a copy, so the caller can use it after the lock is gone. Links are not followed here,
// unlike in ReadFile.
std::optional<std::vector<std::uint8_t>> IfsTree::file(const std::string& path) const {
  std::lock_guard l(lock_);
  auto it = nodes_.find(path);
  if (it == nodes_.end() || it->second.kind != ipc::EntryKind::File) return std::nullopt;
  return it->second.data;
}

bool IfsTree::exists(const std::string& path) const {
  std::lock_guard l(lock_);
  return nodes_.contains(path);
}

// The caller holds the lock and keeps it while using the result, which points into the map. The
// whole map is scanned, and its key order gives the byte order of the names.
std::vector<std::pair<std::string, const IfsTree::Node*>> IfsTree::children(const std::string& directory) const {
  std::vector<std::pair<std::string, const Node*>> out;
  for (const auto& [path, node] : nodes_)
    if (path != "/" && tev::parent_path(path) == directory) out.emplace_back(path, &node);
  return out;
}

// Forgets the connection's write positions, so a later connection under the same number would not
// carry on from them.
void IfsTree::ended(std::size_t connection) {
  std::lock_guard l(lock_);
  std::erase_if(write_ends_, [&](const auto& e) { return e.first.first == connection; });
}

std::optional<std::vector<tev::Frame>> IfsTree::answer(std::size_t connection, tev::RequestKind kind,
                                                       const tev::Frame& request) {
  using K = tev::RequestKind;
  // Turns other kinds away before locking or decoding. A new kind has to be added both here and in
  // the switch below, or it never gets there.
  switch (kind) {
  case K::ListDirectory: case K::GetInfo: case K::ReadFile: case K::WriteFile: case K::CreateDirectory:
  case K::Delete: case K::Rename: case K::Copy: case K::Stat: break;
  default: return std::nullopt;
  }
  std::lock_guard l(lock_);
  ipc::Reader r(request.payload.bytes());
  auto fail = [&](Status s) { return reply_to(request, s); };
  // Only files report a size; directories and links show 0.
  auto entry_of = [&](const std::string& path, const Node& n) {
    return tev::IfsEntry{name_of(path), n.kind, n.kind == ipc::EntryKind::File ? n.data.size() : 0, n.modified,
                         "DEVELOPER", n.ccsid, n.target};
  };
  // A link to a directory does not count as a directory here, so nothing can be created through
  // one.
  auto parent_is_directory = [&](const std::string& path) {
    auto it = nodes_.find(std::string(tev::parent_path(path)));
    return it != nodes_.end() && it->second.kind == ipc::EntryKind::Directory;
  };

  switch (kind) {
  case K::ListDirectory: {
    // The declarations run left to right, which is the order of the fields in the payload. finish
    // is asked once after the last field, before a decoded value is acted on.
    std::string dir = r.text(), pattern = r.text();
    std::uint32_t offset = r.u32(), count = r.u32();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto it = nodes_.find(dir);
    if (it == nodes_.end()) return fail(Status::NotFound);
    if (it->second.kind != ipc::EntryKind::Directory) return fail(Status::InvalidRequest);
    tev::DirectoryPage page;
    std::uint32_t seen = 0;
    for (const auto& [path, node] : children(dir)) {
      // seen counts every match, also those outside the page. With 5 matches, offset 2 and count
      // 2, the entries at 2 and 3 are returned and total is 5.
      if (!matches(pattern, name_of(path))) continue;
      if (seen >= offset && page.entries.size() < count) page.entries.push_back(entry_of(path, *node));
      ++seen;
    }
    page.total = seen;
    return reply_to(request, Status::Ok, encoded(page));
  }
  case K::GetInfo:
  case K::Stat: {
    std::string path = r.text();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    // A link is reported as itself, with its target, rather than followed.
    auto it = nodes_.find(path);
    if (it == nodes_.end()) return fail(Status::NotFound);
    if (kind == K::GetInfo) return reply_to(request, Status::Ok, encoded(entry_of(path, it->second)));
    return reply_to(request, Status::Ok, encoded(tev::StatReply{entry_of(path, it->second), it->second.stamp}));
  }
  case K::ReadFile: {
    auto read = ipc::decode<tev::ReadFileRequest>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto it = nodes_.find(read.path);
    // A file is read through its symbolic links, as a host's file system opens them.
    for (int links = 0; it != nodes_.end() && it->second.kind == ipc::EntryKind::Symlink && it->second.target && links < 16; ++links)
      it = nodes_.find(tev::link_target_path(tev::parent_path(it->first), *it->second.target));
    if (it == nodes_.end()) return fail(Status::NotFound);
    // Directories end here, and so does a chain that is still at a link after 16 steps, which
    // keeps links in a circle from looping forever.
    if (it->second.kind != ipc::EntryKind::File) return fail(Status::InvalidRequest);
    const auto& data = it->second.data;
    // Clamping from first keeps the subtraction below from wrapping. For 100 bytes, offset 90 and
    // length 50 give 10 bytes and next 100; an offset past the end gives an empty chunk, not an
    // error.
    std::uint64_t from = std::min<std::uint64_t>(read.offset, data.size());
    std::uint64_t n = std::min<std::uint64_t>(read.length, data.size() - from);
    // The bytes are copied once, into the reply's frame.
    auto payload = n > 65536 && kReadReplyHead + n <= chunks_->capacity() - kReplyHead
                       ? chunks_->take(kReplyHead)
                       : support::SecretBytes::with_front_room(kReplyHead, kReadReplyHead + n);
    // Both kinds of buffer keep kReplyHead bytes free in front, so the payload can be framed in
    // place once it is moved into the reply.
    ipc::Writer w(payload);
    w.u64(data.size());
    w.u64(from + n);
    w.bytes(std::span<const std::uint8_t>(data).subspan(from, n));
    return reply_to(request, Status::Ok, std::move(payload));
  }
  case K::WriteFile: {
    // The fields of a WriteFileRequest, its data read where it lies in the request.
    struct {
      // A braced list is evaluated left to right, so these members must stay in the order of the
      // fields in the payload.
      std::string path;
      std::uint8_t mode;
      std::uint64_t offset;
      std::uint16_t file_ccsid;
      std::span<const std::uint8_t> data;
    } write{r.text(), r.u8(), r.u64(), r.u16(), r.byte_view()};
    (void)ipc::decode<std::optional<std::uint16_t>>(r);
    // The optional field before this is read only to get past it; its value is not used.
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!parent_is_directory(write.path)) return fail(Status::NotFound);
    auto it = nodes_.find(write.path);
    if (it != nodes_.end() && it->second.kind != ipc::EntryKind::File) return fail(Status::InvalidRequest);
    std::uint64_t at = 0;
    // A path this connection has not written yet starts at 0, so a first mode 3 write goes to the
    // beginning of the file.
    auto& end = write_ends_[{connection, write.path}];
    switch (write.mode) {
    case 0:
      if (it != nodes_.end()) return fail(Status::Exists);
      break;
    case 1: break;
    case 2:
      if (it == nodes_.end()) return fail(Status::NotFound);
      // An offset equal to the size is allowed and appends; a larger one would leave a gap.
      if (write.offset > it->second.data.size()) return fail(Status::InvalidRequest);
      at = write.offset;
      break;
    case 3:
      if (it == nodes_.end()) return fail(Status::NotFound);
      // The file may have become shorter since this connection's last write, so the remembered end
      // is capped at the present size.
      at = std::min<std::uint64_t>(end, it->second.data.size());
      break;
    default: return fail(Status::InvalidRequest);
    }
    Node& node = nodes_[write.path];
    node.kind = ipc::EntryKind::File;
    // Create and replace start from an empty file, with 1208 when the request gives CCSID 0. Modes
    // 2 and 3 keep the old bytes and CCSID.
    if (write.mode <= 1) {
      node.data.clear();
      node.ccsid = write.file_ccsid ? write.file_ccsid : 1208;
    }
    // The file only grows. With 10 bytes, writing 3 at 4 keeps the size and the tail; writing 3 at
    // 9 makes it 12.
    if (node.data.size() < at + write.data.size()) node.data.resize(at + write.data.size());
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!write.data.empty()) std::memcpy(node.data.data() + at, write.data.data(), write.data.size());
    // Set in every mode, so a create of 5 bytes can be followed by a mode 3 write at 5.
    end = at + write.data.size();
    touch(node);
    support::SecretBytes payload;
    ipc::Writer w(payload);
    w.u64(node.data.size());
    return reply_to(request, Status::Ok, payload.bytes());
  }
  case K::CreateDirectory: {
    std::string path = r.text();
    bool parents = r.boolean();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (nodes_.contains(path)) return fail(Status::Exists);
    // Collects the path and its missing ancestors up to the first that exists. Nothing is created
    // until the walk is done, so a refusal leaves the tree as it was. For "/a/b/c" with only "/a"
    // present, the list is c, then b.
    std::vector<std::string> missing{path};
    for (std::string p(tev::parent_path(path)); !nodes_.contains(p); p = std::string(tev::parent_path(p))) {
      if (!parents) return fail(Status::NotFound);
      missing.push_back(p);
    }
    for (const auto& p : missing) {
      Node& n = nodes_[p];
      n.kind = ipc::EntryKind::Directory;
      touch(n);
    }
    return reply_to(request, Status::Ok);
  }
  case K::Delete: {
    std::string path = r.text();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto it = nodes_.find(path);
    if (it == nodes_.end() || path == "/") return fail(it == nodes_.end() ? Status::NotFound : Status::InvalidRequest);
    // Files and links have no children, so this stops only directories that still hold entries.
    if (!children(path).empty()) return fail(Status::InUse);
    nodes_.erase(it);
    return reply_to(request, Status::Ok);
  }
  case K::Rename:
  case K::Copy: {
    std::string from = r.text(), to = r.text();
    bool replace = r.boolean();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto it = nodes_.find(from);
    if (it == nodes_.end()) return fail(Status::NotFound);
    if (!parent_is_directory(to)) return fail(Status::NotFound);
    if (nodes_.contains(to) && !replace) return fail(Status::Exists);
    // Children are stored under their full paths and would stay behind under the old name, so only
    // an empty directory can be moved or copied.
    if (it->second.kind == ipc::EntryKind::Directory && !children(from).empty()) return fail(Status::InUse);
    // Taken before the erase, which ends the node that the iterator points to.
    Node copy = it->second;
    if (kind == K::Rename) nodes_.erase(it);
    touch(copy);
    nodes_[to] = std::move(copy);
    return reply_to(request, Status::Ok);
  }
  default: return std::nullopt;
  }
}

} // namespace testhost
