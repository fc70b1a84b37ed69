// The development and IFS areas as the serve handlers reach them, through make_host_backend and
// the accessors, against the test host over TLS: a stream file uploaded with a resume and read
// back, paths and links of the demo tree, a member edited from creation to deletion, the library
// list, catalogue pages gathered as a handler gathers them, and the version gate of each area.
#include <gtest/gtest.h>

#include <random>

#include "tev-client/ops_fixture.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/ifs/ifs_paths.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;

// A host client signed on as DEVELOPER to the host, with a clock that records Busy pauses.
struct Backend {
  explicit Backend(const testhost::TevHost& host) : clock(std::make_shared<RecordingClock>()) {
    auto settings = host_settings(host);
    settings.connect.clock = clock;
    client = tev::make_host_backend(std::move(settings));
    auto user = client->sign_on("DEVELOPER", "secret");
    if (!user) ADD_FAILURE() << user.error().text();
  }
  tev::HostBackend* operator->() { return client.get(); }
  std::shared_ptr<RecordingClock> clock;
  std::unique_ptr<tev::HostBackend> client;
};

std::vector<std::uint8_t> random_bytes(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> out(size);
  std::mt19937 random(seed);
  for (auto& b : out) b = static_cast<std::uint8_t>(random());
  return out;
}

// Writes the local bytes from `offset` on in chunks, as an upload worker does: the first chunk
// replaces the file (offset 0) or writes at the offset, the rest continue. The host's last size.
std::uint64_t upload(tev::IfsInterface& ifs, const std::string& path, std::span<const std::uint8_t> local,
                     std::uint64_t offset) {
  const std::size_t capacity = tev::write_chunk_capacity(path.size());
  std::uint64_t size = 0;
  bool first = true;
  while (first || offset < local.size()) {
    std::size_t n = std::min<std::size_t>(capacity, local.size() - offset);
    std::vector<std::uint8_t> chunk(local.begin() + offset, local.begin() + offset + n);
    std::uint8_t mode = first ? (offset == 0 ? 1 : 2) : 3;
    auto pending = ifs.send_write_file({path, mode, first ? offset : 0, 1208, std::move(chunk), std::nullopt});
    if (!pending) {
      ADD_FAILURE() << pending.error().text();
      return 0;
    }
    auto reply = std::move(*pending).await_reply(5s);
    if (!reply) {
      ADD_FAILURE() << reply.error().text();
      return 0;
    }
    auto written = tev::read_reply<std::uint64_t>(std::move(*reply));
    if (!written) {
      ADD_FAILURE() << written.error().text();
      return 0;
    }
    size = *written;
    offset += n;
    first = false;
  }
  return size;
}

std::vector<std::uint8_t> download(tev::IfsInterface& ifs, const std::string& path) {
  std::vector<std::uint8_t> back;
  for (std::uint64_t offset = 0;;) {
    auto pending = ifs.send_read_file({path, offset, 1048576, std::nullopt});
    if (!pending) {
      ADD_FAILURE() << pending.error().text();
      return back;
    }
    auto reply = std::move(*pending).await_reply(5s);
    if (!reply) {
      ADD_FAILURE() << reply.error().text();
      return back;
    }
    ipc::Reader r(reply->payload.bytes());
    std::uint64_t total = r.u64(), next = r.u64();
    auto data = r.bytes();
    EXPECT_TRUE(ipc::finish(r));
    back.insert(back.end(), data.begin(), data.end());
    if (next >= total || data.empty()) return back;
    offset = next;
  }
}

TEST(HostBackendAreas, UploadsAFileWithAResumeAndReadsItBack) {
  OpsHost ops;
  Backend backend(ops.host);
  tev::IfsInterface& ifs = backend->ifs();
  const std::string path = "/home/DEVELOPER/src/blob.bin";
  const auto local = random_bytes(3 * 1024 * 1024 + 5, 8);

  ASSERT_TRUE(ifs.create_directory("/home/DEVELOPER/src", true));
  auto fresh = ifs.resume_point(path, local.size());
  ASSERT_TRUE(fresh) << fresh.error().text();
  EXPECT_EQ(*fresh, 0u);

  // An upload that stopped after its first chunk goes on where the host file ends.
  const std::size_t first = tev::write_chunk_capacity(path.size());
  ASSERT_EQ(upload(ifs, path, std::span(local).first(first), 0), first);
  auto resumed = ifs.resume_point(path, local.size());
  ASSERT_TRUE(resumed) << resumed.error().text();
  ASSERT_EQ(*resumed, first);
  EXPECT_EQ(upload(ifs, path, local, *resumed), local.size());
  EXPECT_EQ(ops.ifs->file(path), local);
  for (const auto& f : ops.of(RequestKind::WriteFile)) EXPECT_LE(f.bytes.size() - 4, tev::kMaxFrameBody);

  EXPECT_EQ(download(ifs, path), local);
  EXPECT_EQ(ops.of(RequestKind::ReadFile).size(), 4u);

  // A host file longer than the local one holds bytes that are not the local file's: the upload
  // starts again from 0, replacing it.
  auto longer = local;
  longer.push_back('x');
  ops.ifs->add_file(path, longer);
  auto restart = ifs.resume_point(path, local.size());
  ASSERT_TRUE(restart);
  EXPECT_EQ(*restart, 0u);
  EXPECT_EQ(upload(ifs, path, local, *restart), local.size());
  EXPECT_EQ(ops.ifs->file(path), local);
}

TEST(HostBackendAreas, PathsAndLinksOfTheDemoTree) {
  testhost::TevHost host;
  auto tree = testhost::IfsTree::demo();
  host.add_area(tree);
  Backend backend(host);
  tev::IfsInterface& ifs = backend->ifs();

  auto home = ifs.list_directory("/home/DEVELOPER", "*");
  ASSERT_TRUE(home) << home.error().text();
  std::vector<std::string> names;
  for (const auto& e : *home) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"hello.txt", "latest", "src"}));

  // The link, as itself and followed once.
  const tev::IfsEntry& latest = (*home)[1];
  ASSERT_TRUE(latest.is_link());
  auto as_link = ifs.get_info_with_change("/home/DEVELOPER/latest");
  ASSERT_TRUE(as_link) << as_link.error().text();
  EXPECT_EQ(as_link->entry.kind, ipc::EntryKind::Symlink);
  auto followed = ifs.get_info_following_link("/home/DEVELOPER/latest");
  ASSERT_TRUE(followed) << followed.error().text();
  EXPECT_EQ(followed->path, "/home/DEVELOPER/hello.txt");
  EXPECT_EQ(followed->entry.size, 26u);
  auto resolved = ifs.follow_link("/home/DEVELOPER/", latest);
  ASSERT_TRUE(resolved) << resolved.error().text();
  EXPECT_EQ(resolved->path, "/home/DEVELOPER/hello.txt");
  EXPECT_EQ(resolved->entry, followed->entry);

  // The change token follows a change of the file.
  auto before = ifs.get_info_with_change("/home/DEVELOPER/hello.txt");
  ASSERT_TRUE(before);
  ASSERT_TRUE(std::holds_alternative<tev::ChangeToken::Stamp>(before->change.value));
  ASSERT_EQ(upload(ifs, "/home/DEVELOPER/hello.txt", std::vector<std::uint8_t>{'h', 'i'}, 0), 2u);
  auto after = ifs.get_info_with_change("/home/DEVELOPER/hello.txt");
  ASSERT_TRUE(after);
  EXPECT_NE(after->change, before->change);

  ASSERT_TRUE(ifs.copy_path("/home/DEVELOPER/hello.txt", "/tmp/a.txt", false));
  auto exists = ifs.copy_path("/home/DEVELOPER/hello.txt", "/tmp/a.txt", false);
  ASSERT_FALSE(exists);
  EXPECT_EQ(exists.error().text(), "Exists");
  ASSERT_TRUE(ifs.copy_path("/home/DEVELOPER/hello.txt", "/tmp/a.txt", true));
  ASSERT_TRUE(ifs.rename_path("/tmp/a.txt", "/tmp/b.txt", false));
  auto moved = ifs.get_info("/tmp/b.txt");
  ASSERT_TRUE(moved) << moved.error().text();
  EXPECT_EQ(moved->name, "b.txt");
  ASSERT_TRUE(ifs.delete_path("/tmp/b.txt"));
  auto gone = ifs.get_info_with_change("/tmp/b.txt");
  ASSERT_FALSE(gone);
  ASSERT_TRUE(gone.error().get<tev::HostError::StatusFailure>());
  EXPECT_EQ(gone.error().get<tev::HostError::StatusFailure>()->status, tev::Status::NotFound);
  auto tmp = ifs.list_directory("/tmp", "*");
  ASSERT_TRUE(tmp);
  EXPECT_TRUE(tmp->empty());
}

TEST(HostBackendAreas, EditsAMemberFromCreationToDeletion) {
  OpsHost ops;
  Backend backend(ops.host);
  tev::DevelopmentInterface& dev = backend->development();
  const tev::MemberName name{"DEVLIB", "QRPGLESRC", "NEW"};

  ASSERT_TRUE(dev.create_member(name, "RPGLE", "A new member"));
  auto empty = dev.read_member(name, false);
  ASSERT_TRUE(empty) << empty.error().text();
  EXPECT_EQ(empty->type, "RPGLE");
  EXPECT_TRUE(empty->lines.empty());

  // Three lines of 400,000 characters go out as two parts; the second is answered Busy once.
  std::vector<tev::SourceLine> lines;
  for (std::uint32_t i = 1; i <= 3; ++i) lines.push_back({i * 100, 240101, std::string(400000, char('a' + i))});
  ops.libraries->busy_write(1, 1);
  auto written = dev.write_member(name, lines, {});
  ASSERT_TRUE(written) << written.error().text();
  EXPECT_EQ(*written, 3u);
  auto parts = ops.of(RequestKind::WriteMember);
  ASSERT_EQ(parts.size(), 3u);
  for (const auto& f : parts) EXPECT_LE(f.bytes.size() - 4, tev::kMaxFrameBody);
  EXPECT_EQ(backend.clock->pauses(), (std::vector<tev::Duration>{20ms}));

  auto locked = dev.read_member(name, true);
  ASSERT_TRUE(locked) << locked.error().text();
  EXPECT_EQ(locked->lines, lines);
  ASSERT_TRUE(dev.unlock_member(name));

  ASSERT_TRUE(dev.change_member(name, std::nullopt, "Changed text"));
  auto listed = dev.list_members({"DEVLIB", "QRPGLESRC", "NEW", 0, 500});
  ASSERT_TRUE(listed) << listed.error().text();
  ASSERT_EQ(listed->items.size(), 1u);
  EXPECT_EQ(listed->items[0].type, "RPGLE");
  EXPECT_EQ(listed->items[0].text, "Changed text");
  EXPECT_EQ(listed->items[0].records, 3u);

  const tev::MemberName copy{"DEVLIB", "QRPGLESRC", "NEW2"};
  ASSERT_TRUE(dev.copy_member(name, copy, false));
  ASSERT_TRUE(dev.rename_member(copy, "NEW3"));
  ASSERT_TRUE(dev.delete_member(name));
  auto remaining = dev.list_members({"DEVLIB", "QRPGLESRC", "*", 0, 500});
  ASSERT_TRUE(remaining);
  std::vector<std::string> names;
  for (const auto& m : remaining->items) names.push_back(m.member);
  EXPECT_EQ(names, (std::vector<std::string>{"HELLO", "NEW3"}));
  EXPECT_EQ(ops.libraries->member({"DEVLIB", "QRPGLESRC", "NEW3"})->lines, lines);
}

TEST(HostBackendAreas, LibraryListAndCataloguePages) {
  OpsHost ops;
  for (int i = 0; i < 1234; ++i)
    ops.libraries->add_object({"DEVLIB", "OBJ" + std::to_string(10000 + i), "*DTAARA", "", "", 0, 0, "DEVELOPER"});
  Backend backend(ops.host);
  tev::DevelopmentInterface& dev = backend->development();

  auto set = dev.set_library_list({{"DEVLIB", "QGPL"}, "DEVLIB"});
  ASSERT_TRUE(set) << set.error().text();
  auto now = dev.get_library_list();
  ASSERT_TRUE(now) << now.error().text();
  EXPECT_EQ(*now, *set);
  EXPECT_EQ(now->user, (std::vector<std::string>{"DEVLIB", "QGPL"}));
  EXPECT_EQ(now->current, "DEVLIB");

  // Pages gathered as a handler gathers them: offset = the entries held, until the total.
  std::vector<tev::ObjectEntry> objects;
  for (;;) {
    auto page = dev.list_objects({"DEVLIB", "OBJ*", {"*DTAARA"}, std::nullopt, std::uint32_t(objects.size()), 500});
    ASSERT_TRUE(page) << page.error().text();
    if (page->items.empty()) break;
    std::ranges::move(page->items, std::back_inserter(objects));
    if (objects.size() >= page->total) break;
  }
  ASSERT_EQ(objects.size(), 1234u);
  EXPECT_EQ(objects.back().object, "OBJ11233");
  EXPECT_EQ(ops.of(RequestKind::ListObjects).size(), 3u);

  auto libraries = dev.list_libraries({"*", 0, 500});
  ASSERT_TRUE(libraries) << libraries.error().text();
  EXPECT_EQ(libraries->total, 3u);
  auto properties = dev.describe_object({"DEVLIB", "HELLO"}, "*PGM");
  ASSERT_TRUE(properties) << properties.error().text();
  EXPECT_FALSE(properties->empty());
}

TEST(HostBackendAreas, EachAreaRefusesAHostWithoutItsVersionOrService) {
  struct Case {
    std::uint16_t version;
    std::vector<tev::Service> services; // empty: every service
    bool ifs, develop;                  // whether the area's request goes out
  } cases[] = {
      {4, {}, false, false},
      {7, {}, true, false},
      {9, {tev::Service::Connection, tev::Service::SignOn, tev::Service::Develop}, false, true},
      {9, {tev::Service::Connection, tev::Service::SignOn, tev::Service::Ifs}, true, false},
      {8, {}, true, true},
  };
  for (const auto& c : cases) {
    testhost::TevModel model;
    model.version = c.version;
    if (!c.services.empty()) model.services = c.services;
    OpsHost ops(model);
    Backend backend(ops.host);
    auto entry = backend->ifs().get_info("/");
    auto list = backend->development().get_library_list();
    EXPECT_EQ(entry.has_value(), c.ifs) << c.version;
    EXPECT_EQ(list.has_value(), c.develop) << c.version;
    EXPECT_EQ(ops.of(RequestKind::GetInfo).size(), c.ifs ? 1u : 0u) << c.version;
    EXPECT_EQ(ops.of(RequestKind::GetLibraryList).size(), c.develop ? 1u : 0u) << c.version;
    if (!c.ifs) {
      ASSERT_TRUE(entry.error().get<tev::HostError::VersionUnsupported>()) << entry.error().text();
      EXPECT_EQ(entry.error().get<tev::HostError::VersionUnsupported>()->actual, c.version);
    }
    if (!c.develop) {
      ASSERT_TRUE(list.error().get<tev::HostError::VersionUnsupported>()) << list.error().text();
      EXPECT_EQ(*list.error().get<tev::HostError::VersionUnsupported>(),
                (tev::HostError::VersionUnsupported{RequestKind::GetLibraryList, 8, c.version}));
    }
  }
}

TEST(HostBackendAreas, AReadOnlyOperationIsSentOnceMoreOnAResumedSession) {
  OpsHost ops;
  Backend backend(ops.host);
  ops.host.script(RequestKind::ReadMember, testhost::DropConnection{});
  auto hello = backend->development().read_member({"DEVLIB", "QRPGLESRC", "HELLO"}, false);
  ASSERT_TRUE(hello) << hello.error().text();
  EXPECT_EQ(hello->lines.size(), 3u);
  EXPECT_EQ(ops.host.connections(), 2u);
  EXPECT_TRUE(backend->is_alive());

  ops.host.script(RequestKind::Delete, testhost::DropConnection{});
  auto removed = backend->ifs().delete_path("/");
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error().text(), "connection closed (by the system)");
  EXPECT_EQ(ops.of(RequestKind::Delete).size(), 1u);
}

} // namespace
