// The IFS operations against the test host over TLS: paging, links, the change token, the resume
// offset, chunked transfers, the second attempt after a lost connection and the Busy back-off.
#include <gtest/gtest.h>

#include <random>

#include "tev-client/ops_fixture.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_operations.hpp"
#include "tev-client/ifs/ifs_paths.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;

// A ListDirectory payload is two length-prefixed texts, the path and the pattern, then the u32
// offset of the first entry wanted. The texts vary in length, so both must be read to reach the
// offset.
std::uint32_t offset_of(const testhost::ReceivedFrame& r) {
  ipc::Reader rd(r.frame.payload.bytes());
  rd.text();
  rd.text();
  return rd.u32();
}

// With 1234 files the listing needs pages of 500, 500 and 234 entries, so the requests start at 0,
// 500 and 1000. Numbering from 10000 gives every name five digits, which makes text order the same
// as number order, so the first and last names are predictable.
TEST(IfsOperations, ListsADirectoryPageByPage) {
  OpsHost ops;
  ops.ifs->add_directory("/big");
  for (int i = 0; i < 1234; ++i) ops.ifs->add_file("/big/f" + std::to_string(10000 + i), {});
  ops.ifs->add_directory("/empty");
  SignedOn s(ops);

  auto all = tev::ifs::list_directory(*s.session, "/big", "*");
  ASSERT_TRUE(all) << all.error().text();
  EXPECT_EQ(all->size(), 1234u);
  EXPECT_EQ(all->front().name, "f10000");
  EXPECT_EQ(all->back().name, "f11233");
  auto pages = ops.of(RequestKind::ListDirectory);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(offset_of(pages[0]), 0u);
  EXPECT_EQ(offset_of(pages[1]), 500u);
  EXPECT_EQ(offset_of(pages[2]), 1000u);

  auto empty = tev::ifs::list_directory(*s.session, "/empty", "*");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // The count covers the whole session: three requests for /big and one for /empty. An empty
  // directory therefore costs one request, with no second one to confirm the end.
  EXPECT_EQ(ops.of(RequestKind::ListDirectory).size(), 4u);

  auto missing = tev::ifs::list_directory(*s.session, "/nowhere", "*");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "NotFound");
}

// The first scripted page claims a total of 600 but brings 500 entries, and the second brings
// none. A loop that waited for the total alone would go on asking from offset 500, so an empty
// page has to end it too, with the 500 entries kept and no error raised.
TEST(IfsOperations, StopsAtAnEmptyPageWhenTheTotalIsNeverReached) {
  OpsHost ops;
  tev::DirectoryPage short_page{600, std::vector<tev::IfsEntry>(500, tev::IfsEntry{"x"})};
  auto encoded = ipc::encode_record(short_page);
  ops.host.script(RequestKind::ListDirectory,
                  testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {encoded.bytes().begin(), encoded.bytes().end()}, 2});
  auto empty = ipc::encode_record(tev::DirectoryPage{600, {}});
  ops.host.script(RequestKind::ListDirectory,
                  testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {empty.bytes().begin(), empty.bytes().end()}, 1});
  SignedOn s(ops);
  auto all = tev::ifs::list_directory(*s.session, "/d", "*");
  ASSERT_TRUE(all) << all.error().text();
  EXPECT_EQ(all->size(), 500u);
  EXPECT_EQ(ops.of(RequestKind::ListDirectory).size(), 2u);
}

// A relative target is joined to the directory that holds the link: data/f.txt from /home/u/link
// becomes /home/u/data/f.txt. An absolute target is taken as it stands. In the third case the
// target is itself a link, and the answer describes that link instead of /tmp/x behind it.
TEST(IfsOperations, FollowsALinkOnce) {
  struct Case {
    std::string target, described;
  } cases[] = {{"data/f.txt", "/home/u/data/f.txt"}, {"/tmp/x", "/tmp/x"}, {"link2", "/home/u/link2"}};
  for (const auto& c : cases) {
    OpsHost ops;
    ops.ifs->add_directory("/home");
    ops.ifs->add_directory("/home/u");
    ops.ifs->add_directory("/home/u/data");
    ops.ifs->add_directory("/tmp");
    ops.ifs->add_file("/home/u/data/f.txt", {'a', 'b'});
    ops.ifs->add_file("/tmp/x", {'x'});
    ops.ifs->add_link("/home/u/link2", "/tmp/x");
    ops.ifs->add_link("/home/u/link", c.target);
    SignedOn s(ops);
    auto info = tev::ifs::get_info_following_link(*s.session, "/home/u/link");
    ASSERT_TRUE(info) << info.error().text();
    EXPECT_EQ(info->path, c.described);
    // One Stat is for the link and one for its target, also when the target is another link. This
    // bound keeps links that point at each other from causing an endless chase.
    EXPECT_EQ(ops.of(RequestKind::Stat).size(), 2u) << c.target;
    if (c.target == "link2") EXPECT_EQ(info->entry.kind, ipc::EntryKind::Symlink); // not followed further
    else EXPECT_EQ(info->entry.kind, ipc::EntryKind::File);
  }
}

TEST(IfsOperations, ResolvesEntriesOfADirectory) {
  OpsHost ops;
  ops.ifs->add_directory("/d");
  ops.ifs->add_file("/d/real", {'r'});
  SignedOn s(ops);
  for (std::string dir : {"/d/", "/d"}) {
    // An entry that is not a link is answered from what the caller already holds. /d/x does not
    // exist on the host, yet the call succeeds, with the same path whether or not the directory
    // ends in a slash.
    auto plain = tev::ifs::follow_link(*s.session, dir, tev::IfsEntry{"x"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->path, "/d/x");
  }
  EXPECT_TRUE(ops.of(RequestKind::GetInfo).empty());
  auto link = tev::ifs::follow_link(*s.session, "/d", tev::IfsEntry{"l", ipc::EntryKind::Symlink, 0, 0, "", 0, "real"});
  ASSERT_TRUE(link) << link.error().text();
  EXPECT_EQ(link->path, "/d/real");
  // The link entry passed in says size 0. The 1 is the length of /d/real on the host, so the entry
  // returned describes the target.
  EXPECT_EQ(link->entry.size, 1u);
}

// The form of the change token follows the host version: version 5 answers through GetInfo and
// yields a Modified token, version 6 through Stat and yields a Stamp. Code that handles a token
// must be ready for either form.
TEST(IfsOperations, InfoUsesStatWhereTheHostHasIt) {
  for (std::uint16_t version : {5, 6}) {
    testhost::TevModel model;
    model.version = version;
    OpsHost ops(model);
    ops.ifs->add_file("/f", {'1', '2', '3'});
    SignedOn s(ops);
    auto info = tev::ifs::get_info_with_change(*s.session, "/f");
    ASSERT_TRUE(info) << info.error().text();
    EXPECT_EQ(info->entry.size, 3u);
    if (version == 5) {
      EXPECT_TRUE(std::holds_alternative<tev::ChangeToken::Modified>(info->change.value));
      EXPECT_EQ(ops.of(RequestKind::GetInfo).size(), 1u);
      EXPECT_TRUE(ops.of(RequestKind::Stat).empty());
    } else {
      EXPECT_TRUE(std::holds_alternative<tev::ChangeToken::Stamp>(info->change.value));
      EXPECT_EQ(ops.of(RequestKind::Stat).size(), 1u);
    }
  }
}

// An upload resumes at the host file's size as long as that does not exceed the local size: 40 of
// 100 bytes resumes at 40, and 100 of 100 leaves nothing to send. At 250 against 100 the host file
// cannot be a beginning of the local one, so the upload starts again at 0.
TEST(IfsOperations, ResumeOffsetOfAnUpload) {
  struct Case {
    // Without a size the test asks for a path that is not on the host. That must come back as
    // offset 0 and not as an error, since a first upload starts that way.
    std::optional<std::size_t> host_size;
    std::uint64_t local, offset;
  } cases[] = {{250, 100, 0}, {100, 100, 100}, {40, 100, 40}, {std::nullopt, 100, 0}};
  OpsHost ops;
  SignedOn s(ops);
  for (const auto& c : cases) {
    if (c.host_size) ops.ifs->add_file("/up", std::vector<std::uint8_t>(*c.host_size, 'h'));
    auto offset = tev::ifs::resume_point(*s.session, c.host_size ? "/up" : "/absent", c.local);
    ASSERT_TRUE(offset) << offset.error().text();
    EXPECT_EQ(*offset, c.offset);
  }
}

TEST(IfsOperations, ChunkedWritesAndReadsRoundTripAFile) {
  OpsHost ops;
  ops.ifs->add_directory("/data");
  SignedOn s(ops);
  // The path has 14 characters, so a chunk holds 1040384 - 14 = 1040370 bytes. Five full chunks
  // cover 5201850 of the 5242897 bytes and a sixth carries the last 41047, which is why six
  // WriteFile frames are expected below.
  std::vector<std::uint8_t> local(5 * 1024 * 1024 + 17);
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(8);
  for (auto& b : local) b = static_cast<std::uint8_t>(random());
  const std::string path = "/data/blob.bin";

  support::MemorySource source(std::string_view(reinterpret_cast<const char*>(local.data()), local.size()));
  bool first = true;
  std::uint64_t host_size = 0;
  for (;;) {
    // The buffer is new in each round because read_chunk appends to what it is given. Reusing it
    // would send earlier chunks again.
    std::vector<std::uint8_t> chunk;
    auto got = tev::read_chunk(source, chunk, tev::write_chunk_capacity(path.size()));
    ASSERT_TRUE(got);
    // Zero bytes end the loop only after the first write, so a source with no content would still
    // send one WriteFile.
    if (*got == 0 && !first) break;
    auto pending = tev::ifs::send_write_file(*s.session, {path, std::uint8_t(first ? 1 : 3), 0, 0, chunk, std::nullopt});
    ASSERT_TRUE(pending) << pending.error().text();
    auto size = tev::read_reply<std::uint64_t>(std::move(*pending).await_reply(5s).value());
    ASSERT_TRUE(size) << size.error().text();
    host_size = *size;
    first = false;
  }
  EXPECT_EQ(host_size, local.size());
  EXPECT_EQ(ops.ifs->file(path), local);
  EXPECT_EQ(ops.of(RequestKind::WriteFile).size(), 6u);
  // The recorded bytes include the 4-byte length prefix, which does not count toward the body
  // limit.
  for (const auto& f : ops.of(RequestKind::WriteFile)) EXPECT_LE(f.bytes.size() - 4, tev::kMaxFrameBody);

  std::vector<std::uint8_t> back;
  for (std::uint64_t offset = 0;;) {
    auto pending = tev::ifs::send_read_file(*s.session, {path, offset, 1048576, std::nullopt});
    ASSERT_TRUE(pending);
    auto reply = std::move(*pending).await_reply(5s);
    ASSERT_TRUE(reply) << reply.error().text();
    ipc::Reader r(reply->payload.bytes());
    // The declarators are evaluated from left to right, so total is read before next, in the order
    // of the reply. The host's next becomes the offset of the following request, and the loop ends
    // once it reaches the total.
    std::uint64_t total = r.u64(), next = r.u64();
    auto data = r.bytes();
    ASSERT_TRUE(ipc::finish(r));
    back.insert(back.end(), data.begin(), data.end());
    offset = next;
    if (next >= total) break;
  }
  EXPECT_EQ(back, local);
}

// One lost connection is hidden from the caller of a read-only request: the client connects again,
// which makes the second connection counted here, and repeats the request.
TEST(IfsOperations, AReadOnlyRequestIsSentOnceMoreAfterALostConnection) {
  OpsHost ops;
  ops.ifs->add_file("/f", {'1'});
  ops.host.script(RequestKind::GetInfo, testhost::DropConnection{});
  SignedOn s(ops);
  LogCapture log;
  auto entry = tev::ifs::get_info(*s.session, "/f");
  ASSERT_TRUE(entry) << entry.error().text();
  EXPECT_TRUE(log.has("tev: 127.0.0.1: GetInfo lost with its connection (connection closed (by the system)); sending it "
                      "once more"));
  EXPECT_EQ(ops.host.connections(), 2u);

  // Two scripted drops use up both attempts. The second loss goes to the caller, so a host that
  // keeps closing connections cannot hold the client in a loop.
  ops.host.script(RequestKind::GetInfo, testhost::DropConnection{});
  ops.host.script(RequestKind::GetInfo, testhost::DropConnection{});
  auto twice = tev::ifs::get_info(*s.session, "/f");
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error().text(), "connection closed (by the system)");

  // A change is never sent twice.
  ops.host.script(RequestKind::Delete, testhost::DropConnection{});
  auto removed = tev::ifs::delete_path(*s.session, "/f");
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error().text(), "connection closed (by the system)");
  // A lost connection does not tell the client whether the host carried the request out, so a
  // Delete is reported as failed after a single frame. Here the host dropped it before acting, and
  // the file is still there.
  EXPECT_EQ(ops.of(RequestKind::Delete).size(), 1u);
  EXPECT_TRUE(ops.ifs->exists("/f"));
}

TEST(IfsOperations, ChangesWithTheBusyBackOff) {
  OpsHost ops;
  ops.ifs->add_directory("/d");
  ops.ifs->add_file("/d/a", {'a'});
  SignedOn s(ops);
  ops.host.busy(RequestKind::Delete, 2);
  ASSERT_TRUE(tev::ifs::delete_path(*s.session, "/d/a"));
  // Two Busy replies cause two pauses, the second twice as long as the first, and the third
  // attempt succeeds. The pauses are read from the recording clock.
  EXPECT_EQ(s.clock->pauses(), (std::vector<tev::Duration>{20ms, 40ms}));
  EXPECT_FALSE(ops.ifs->exists("/d/a"));

  // With the flag set, the missing parent /d/x is created along with /d/x/y. The flag travels as
  // the last byte of the payload, checked below.
  ASSERT_TRUE(tev::ifs::create_directory(*s.session, "/d/x/y", true));
  EXPECT_TRUE(ops.ifs->exists("/d/x"));
  EXPECT_EQ(ops.of(RequestKind::CreateDirectory).back().frame.payload.bytes().back(), 1);
  ops.ifs->add_file("/d/x/y/f", {'f'});
  ASSERT_TRUE(tev::ifs::copy_path(*s.session, "/d/x/y/f", "/d/g", false));
  // The same copy fails the second time because /d/g now exists and the last argument is false.
  auto again = tev::ifs::copy_path(*s.session, "/d/x/y/f", "/d/g", false);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(), "Exists");
  ASSERT_TRUE(tev::ifs::rename_path(*s.session, "/d/g", "/d/h", false));
  EXPECT_EQ(ops.ifs->file("/d/h"), (std::vector<std::uint8_t>{'f'}));

  // A Delete reply carries no payload, so three bytes after an Ok status are reported as an error
  // instead of being ignored.
  ops.host.script(RequestKind::Delete, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {1, 2, 3}, 1});
  auto trailing = tev::ifs::delete_path(*s.session, "/d/h");
  ASSERT_FALSE(trailing);
  EXPECT_EQ(trailing.error().text(), "3 byte(s) after the message");
}

// The version is checked on the client before anything is sent, so the caller gets an error naming
// both versions and the host sees no GetInfo frame.
TEST(IfsOperations, HostsBelowVersionFiveSendNothing) {
  testhost::TevModel model;
  model.version = 4;
  OpsHost ops(model);
  SignedOn s(ops);
  auto info = tev::ifs::get_info_with_change(*s.session, "/f");
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().text(), "GetInfo needs TEV version 5; the system has version 4");
  EXPECT_TRUE(ops.of(RequestKind::GetInfo).empty());
}

} // namespace
