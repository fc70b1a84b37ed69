// The development operations against the test host over TLS: members written in parts with the
// Busy retry on every part, reading an empty member, the library list round trip, the catalogue
// pages, and which operations are sent once more after a lost connection.
#include <gtest/gtest.h>

#include <functional>

#include "tev-client/ops_fixture.hpp"
#include "tev-client/develop/develop_operations.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;

// The member that the test host holds from the start, with three source lines. Tests that write or
// fail to write compare against it.
const tev::MemberName kHello{"DEVLIB", "QRPGLESRC", "HELLO"};

// A member too large for one frame is split by whole lines, and a part answered Busy is repeated
// without starting the write over.
TEST(DevelopOperations, WritesAMemberInPartsRetryingABusyPart) {
  OpsHost ops;
  SignedOn s(ops);
  std::vector<tev::SourceLine> lines;
  // Each line has its own letter and sequence number, so a lost or swapped line would show in the
  // final comparison. Two lines of 400000 characters fit in one frame and three do not, which
  // gives a part of two lines and a part of one.
  for (std::uint32_t i = 1; i <= 3; ++i) lines.push_back({i * 100, 0, std::string(400000, char('a' + i))});
  ops.libraries->busy_write(1, 1); // the second part is answered Busy once
  auto written = tev::develop::write_member(*s.session, kHello, lines, {});
  ASSERT_TRUE(written) << written.error().text();
  EXPECT_EQ(*written, 3u);
  auto frames = ops.of(RequestKind::WriteMember);
  ASSERT_EQ(frames.size(), 3u); // part 1, part 2 (Busy), part 2 again
  // The limit applies to the frame body, so four bytes of each frame are left out of the
  // comparison.
  for (const auto& f : frames) EXPECT_LE(f.bytes.size() - 4, tev::kMaxFrameBody);
  // The repeat is a new request with an id of its own, but its payload is byte for byte the same.
  EXPECT_NE(frames[1].frame.id, frames[2].frame.id);
  EXPECT_EQ(frames[1].frame.payload, frames[2].frame.payload);
  auto part2 = ipc::decode_record<tev::WriteMemberPart>(frames[2].frame.payload.bytes()).value();
  EXPECT_TRUE(!part2.first && part2.last);
  EXPECT_EQ(part2.lines.size(), 1u);
  // One Busy answer costs one pause of 20 ms, recorded by the session's clock.
  EXPECT_EQ(s.clock->pauses(), (std::vector<tev::Duration>{20ms}));
  EXPECT_EQ(ops.libraries->member(kHello)->lines, lines);
}

// Parts are staged on the host and replace the member only when the last one has arrived, so
// giving up halfway changes nothing.
TEST(DevelopOperations, AFailedPartLeavesTheMemberAsItWas) {
  OpsHost ops;
  SignedOn s(ops);
  auto before = ops.libraries->member(kHello)->lines;
  std::vector<tev::SourceLine> lines(3, tev::SourceLine{1, 0, std::string(400000, 'z')});
  // Far more Busy answers than the retries can use up, so the write ends on its deadline and
  // reports the last answer.
  ops.libraries->busy_write(1, 1000); // the second part stays Busy past its deadline
  auto written = tev::develop::write_member(*s.session, kHello, lines, {});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().text(), "Busy");
  EXPECT_EQ(ops.libraries->member(kHello)->lines, before);
  // Running out of retries is not a lost connection, so the client stays on the one it has.
  EXPECT_EQ(ops.host.connections(), 1u);
  // The staged part goes with its connection.
  EXPECT_EQ(ops.libraries->staged_writes(), 1u);
  ops.host.drop_connections();
  // The host notices the dropped connection on its own thread; a slow (sanitized, loaded) run
  // needs more than a moment.
  for (int i = 0; i < 5000 && ops.libraries->staged_writes() != 0; ++i) std::this_thread::sleep_for(2ms);
  // The loop above gives up after 5000 waits of 2 ms, about ten seconds. A staged write that is
  // still there by then fails here.
  EXPECT_EQ(ops.libraries->staged_writes(), 0u);
}

// A write cannot go on over a new connection, because the parts already staged belong to the old
// one. The loss must end it at once.
TEST(DevelopOperations, ALostConnectionEndsAWriteWithoutANewSignOn) {
  OpsHost ops;
  SignedOn s(ops);
  auto before = ops.libraries->member(kHello)->lines;
  // Three long lines again, so that there is a second part. With one part, the scripted drop would
  // never be reached.
  std::vector<tev::SourceLine> lines(3, tev::SourceLine{1, 0, std::string(400000, 'z')});
  // The first part's answer comes, then the host drops the connection instead of the second's.
  ops.host.script(RequestKind::WriteMember, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {1, 0, 0, 0}, 1});
  // Scripted replies are used up in order: the one above answers the first part, this one meets
  // the second.
  ops.host.script(RequestKind::WriteMember, testhost::DropConnection{});
  auto written = tev::develop::write_member(*s.session, kHello, lines, {});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().text(), "connection closed (by the system)");
  // Still the connection from sign-on: the client did not connect again to repeat the part or
  // restart the write.
  EXPECT_EQ(ops.host.connections(), 1u);
  EXPECT_EQ(ops.libraries->member(kHello)->lines, before);
}

// Covers an empty member, a filled one, a missing one and a reply that breaks off.
TEST(DevelopOperations, ReadsMembers) {
  OpsHost ops;
  SignedOn s(ops);
  ASSERT_TRUE(tev::develop::create_member(*s.session, {"DEVLIB", "QRPGLESRC", "EMPTY"}, "", ""));
  auto empty = tev::develop::read_member(*s.session, {"DEVLIB", "QRPGLESRC", "EMPTY"}, false);
  ASSERT_TRUE(empty) << empty.error().text();
  // A member without lines is a success with an empty list, not an error, and its empty type stays
  // empty.
  EXPECT_TRUE(empty->lines.empty());
  EXPECT_EQ(empty->type, "");

  auto hello = tev::develop::read_member(*s.session, kHello, true);
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->lines.size(), 3u);
  EXPECT_EQ(hello->lines[1].text, "dsply 'Hello';");

  auto missing = tev::develop::read_member(*s.session, {"DEVLIB", "QRPGLESRC", "NONE"}, false);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "CPF9815: Member NONE not found.");

  // A host that announces 100000 lines and ends early.
  ops.host.script(RequestKind::ReadMember,
                  testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x86, 1, 0}, 1});
  // The payload ends after 16 bytes, so reading the first announced line fails at byte 16. The
  // count alone must not be taken as proof that the lines are there.
  auto short_reply = tev::develop::read_member(*s.session, kHello, false);
  ASSERT_FALSE(short_reply);
  EXPECT_EQ(short_reply.error().text(), "message truncated at byte 16");
}

// What is set must be what a later read returns, with the system part left alone.
TEST(DevelopOperations, LibraryListRoundTrip) {
  OpsHost ops;
  SignedOn s(ops);
  auto initial = tev::develop::get_library_list(*s.session);
  ASSERT_TRUE(initial) << initial.error().text();
  EXPECT_EQ(initial->user, (std::vector<std::string>{"QGPL", "QTEMP"}));
  // No current library is set after sign-on. It is an absent value, not an empty name.
  EXPECT_FALSE(initial->current);

  auto set = tev::develop::set_library_list(*s.session, {{"DEVLIB", "QGPL"}, "DEVLIB"});
  ASSERT_TRUE(set) << set.error().text();
  auto now = tev::develop::get_library_list(*s.session);
  ASSERT_TRUE(now);
  // The set operation returns the resulting list, and a separate read must agree with it.
  EXPECT_EQ(*now, *set);
  EXPECT_EQ(now->user, (std::vector<std::string>{"DEVLIB", "QGPL"}));
  EXPECT_EQ(now->current, "DEVLIB");
  EXPECT_EQ(now->system, initial->system);

  auto refused = tev::develop::set_library_list(*s.session, {{"NOSUCH"}, std::nullopt});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "CPF2110: Library NOSUCH not found.");

  // One attempt only: Busy is the answer.
  ops.host.busy(RequestKind::GetLibraryList, 1);
  auto busy = tev::develop::get_library_list(*s.session);
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text(), "Busy");
  // Three requests in all: the initial read, the read after the change and the one answered Busy.
  // A retry would have made it four, and would also have left a pause on the clock.
  EXPECT_EQ(ops.of(RequestKind::GetLibraryList).size(), 3u);
  EXPECT_TRUE(s.clock->pauses().empty());
}

// Pages of libraries, objects and members, with the total counted apart from the items on the
// page.
TEST(DevelopOperations, CataloguePages) {
  OpsHost ops;
  SignedOn s(ops);
  auto libs = tev::develop::list_libraries(*s.session, {"*", 0, 500});
  ASSERT_TRUE(libs) << libs.error().text();
  EXPECT_EQ(libs->total, 3u);
  EXPECT_EQ(libs->items[0].name, "DEVLIB");
  EXPECT_EQ(libs->items[0].kind, tev::LibraryKind::Test);
  // Starting at 2 skips the first two of the three libraries, so one item is left.
  auto second = tev::develop::list_libraries(*s.session, {"*", 2, 500});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->items.size(), 1u);

  // The type filter leaves the program HELLO as the only object in the library.
  auto objects = tev::develop::list_objects(*s.session, {"DEVLIB", "*", {"*PGM"}, std::nullopt, 0, 500});
  ASSERT_TRUE(objects);
  ASSERT_EQ(objects->items.size(), 1u);
  EXPECT_EQ(objects->items[0].object, "HELLO");
  auto props = tev::develop::describe_object(*s.session, {"DEVLIB", "HELLO"}, "*PGM");
  ASSERT_TRUE(props);
  EXPECT_EQ(props->front().name, "owner");
  auto members = tev::develop::list_members(*s.session, {"DEVLIB", "QRPGLESRC", "*", 0, 500});
  ASSERT_TRUE(members);
  EXPECT_EQ(members->items[0].records, 3u);

  // The 2 is no known LibraryKind, so the whole page is refused even though the reply's status is
  // Ok.
  std::vector<std::uint8_t> bad_kind{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'L', 2, 0, 0, 0, 0};
  ops.host.script(RequestKind::ListLibraries, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bad_kind, 1});
  auto bad = tev::develop::list_libraries(*s.session, {"*", 0, 500});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(), "unknown tag 2 for LibraryKind");
}

// Runs each operation against a host that drops the connection in place of the first answer, and
// checks result, request count and log together.
TEST(DevelopOperations, OnlyTheReadOnlyOperationsAreSentOnceMore) {
  using Op = std::function<bool(tev::HostSession&)>;
  // The CopyMember case captures this by reference, so it has to outlive the table.
  const tev::MemberName copy{"DEVLIB", "QRPGLESRC", "COPY"};
  // One row per operation. resent says whether the request may go out again on a new connection,
  // and run reduces the differing result types to success or failure. Changes are not repeated,
  // since the host may have carried them out before the answer was lost. GetLibraryList is in that
  // group too, although it only reads.
  struct Case {
    RequestKind kind;
    bool resent;
    Op run;
  } cases[] = {
      {RequestKind::ListLibraries, true, [](auto& s) { return tev::develop::list_libraries(s, {"*", 0, 500}).has_value(); }},
      {RequestKind::ListObjects, true,
       [](auto& s) { return tev::develop::list_objects(s, {"DEVLIB", "*", {}, std::nullopt, 0, 500}).has_value(); }},
      {RequestKind::DescribeObject, true,
       [](auto& s) { return tev::develop::describe_object(s, {"DEVLIB", "HELLO"}, "*PGM").has_value(); }},
      {RequestKind::ListMembers, true,
       [](auto& s) { return tev::develop::list_members(s, {"DEVLIB", "QRPGLESRC", "*", 0, 500}).has_value(); }},
      {RequestKind::ReadMember, true, [](auto& s) { return tev::develop::read_member(s, kHello, false).has_value(); }},
      {RequestKind::GetLibraryList, false, [](auto& s) { return tev::develop::get_library_list(s).has_value(); }},
      {RequestKind::SetLibraryList, false,
       [](auto& s) { return tev::develop::set_library_list(s, {{"QGPL"}, std::nullopt}).has_value(); }},
      {RequestKind::WriteMember, false, [](auto& s) { return tev::develop::write_member(s, kHello, {}, {}).has_value(); }},
      {RequestKind::UnlockMember, false, [](auto& s) { return tev::develop::unlock_member(s, kHello).has_value(); }},
      {RequestKind::CreateMember, false,
       [](auto& s) { return tev::develop::create_member(s, {"DEVLIB", "QRPGLESRC", "NEW"}, "CLLE", "t").has_value(); }},
      {RequestKind::CopyMember, false, [&](auto& s) { return tev::develop::copy_member(s, kHello, copy, false).has_value(); }},
      {RequestKind::RenameMember, false, [](auto& s) { return tev::develop::rename_member(s, kHello, "HI").has_value(); }},
      {RequestKind::DeleteMember, false, [](auto& s) { return tev::develop::delete_member(s, kHello).has_value(); }},
      {RequestKind::ChangeMember, false,
       [](auto& s) { return tev::develop::change_member(s, kHello, std::nullopt, "new text").has_value(); }},
  };
  for (const auto& c : cases) {
    // A fresh host for each row, as some operations rename or delete the member that others need,
    // and the request counts must start at zero.
    OpsHost ops;
    SignedOn s(ops);
    // One drop only: a second attempt meets the normal host and succeeds, which is why success and
    // resent must agree below.
    ops.host.script(c.kind, testhost::DropConnection{});
    LogCapture log;
    bool ok = c.run(*s.session);
    std::string name(tev::kind_name(c.kind));
    EXPECT_EQ(ok, c.resent) << name;
    EXPECT_EQ(ops.of(c.kind).size(), c.resent ? 2u : 1u) << name;
    // The repeat leaves a line in the log, and an operation that is not repeated must not claim
    // one.
    EXPECT_EQ(log.has("tev: 127.0.0.1: " + name + " lost with its connection (connection closed (by the system)); "
                      "sending it once more"),
              c.resent)
        << name;
  }
}

// ListMembers is normally sent once more, as the table above shows. After the server has announced
// its end, the loss is reported straight away.
TEST(DevelopOperations, NoSecondAttemptOnceTheServerAnnouncedItsEnd) {
  OpsHost ops;
  SignedOn s(ops);
  ops.host.send_event(testhost::event_frame(tev::Service::Connection, 100));
  ASSERT_TRUE(tev::develop::get_library_list(*s.session)); // takes the event in
  // Checked first, because without the announcement taken in, the drop below would lead to a
  // normal second attempt.
  ASSERT_TRUE(s.session->server_ending());
  ops.host.script(RequestKind::ListMembers, testhost::DropConnection{});
  auto members = tev::develop::list_members(*s.session, {"DEVLIB", "QRPGLESRC", "*", 0, 500});
  ASSERT_FALSE(members);
  EXPECT_EQ(ops.of(RequestKind::ListMembers).size(), 1u);
}

// Sign-on works at version 7, but CreateMember needs 8. The client compares the versions itself,
// so the refusal comes without a request reaching the host.
TEST(DevelopOperations, HostsBelowVersionEightSendNothing) {
  testhost::TevModel model;
  model.version = 7;
  OpsHost ops(model);
  SignedOn s(ops);
  auto created = tev::develop::create_member(*s.session, {"DEVLIB", "QRPGLESRC", "X"}, "RPGLE", "");
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error().text(), "CreateMember needs TEV version 8; the system has version 7");
  EXPECT_TRUE(ops.of(RequestKind::CreateMember).empty());
}

} // namespace
