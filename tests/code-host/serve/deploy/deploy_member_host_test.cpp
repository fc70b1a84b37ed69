// deploy.member against the TEV test host over TLS: which member operations go to the host in
// which order, what the member holds afterwards, and the answer the editor gets.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/source_library.hpp"
#include "tev-client/develop/member_records.hpp"

namespace {

using Names = std::vector<std::string>;
using tev::RequestKind;
using tev::SourceLine;

// The member most tests here deploy over. The library is always asked for it under this spelling,
// also where a case sends hello or puts blanks around the name.
const tev::MemberName kHello{"DEVLIB", "QRPGLESRC", "HELLO"};
// HELLO as the test host starts it: 1.00, 2.00, 3.00, all dated 240101.
const char* kHelloLines = R"(["**free","dsply 'Hello';","*inlr = *on;"])";

// The constructor body runs once all members below are initialised, so library can be added to the
// host before the sign-on. Destruction goes in reverse order of declaration, so serve ends before
// the library and the host it is connected to.
struct Fixture {
  Fixture() {
    host.host.add_area(library);
    auto connected = serve.call("session.connect", host.connect());
    EXPECT_TRUE(connected) << servetest::outcome_text(connected);
    // Taken after the connect, so that requests() can cut the sign-on off by position. Taken
    // earlier, the expected request lists below would have to begin with the sign-on requests.
    first_request = host.request_names().size();
  }
  testhost::HostFixture host;
  std::shared_ptr<testhost::SourceLibraries> library = std::make_shared<testhost::SourceLibraries>();
  servetest::Serve serve{codehost::host_client_factory()};
  std::size_t first_request = 0;

  // The parameters are pasted together as JSON text without escaping. lines must be a complete
  // JSON array, and extra, when given, must start with a comma, as in ,"expect":5, because it goes
  // straight after the array.
  std::string deploy(const std::string& member, const std::string& lines, const std::string& extra = "",
                     const std::string& type = "rpgle") {
    return serve.answer("deploy.member", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":")" + member +
                                             R"(","type":")" + type + R"(","lines":)" + lines + extra + "}");
  }
  // The requests of the deployments, sign-on left out.
  Names requests() const {
    auto names = host.request_names();
    return Names(names.begin() + static_cast<long>(first_request), names.end());
  }
  // Picks out the WriteMember requests by their service and opcode and decodes the payloads, so
  // tests can compare the records sent with the ones the host then holds. The list grows over the
  // life of the fixture.
  std::vector<tev::WriteMemberPart> writes() const {
    const auto& info = tev::request_kind_info(RequestKind::WriteMember);
    std::vector<tev::WriteMemberPart> out;
    for (const auto& r : host.host.requests())
      if (r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<tev::WriteMemberPart>(r.frame.payload.bytes()));
    return out;
  }
  // Read straight from the library and not through serve, so asking for a stamp adds nothing to
  // requests(). The member must exist, as the lookup result is dereferenced unchecked.
  std::uint64_t stamp(const tev::MemberName& name = kHello) const { return library->member(name)->changed; }
};

// The expected success answer. It is compared as text, so the keys must stand in exactly this
// order: changed, lines, outcome, renumbered.
std::string answer(long long changed, int lines, const char* outcome, bool renumbered) {
  return R"({"changed":)" + std::to_string(changed) + R"(,"lines":)" + std::to_string(lines) + R"(,"outcome":")" + outcome +
         R"(","renumbered":)" + (renumbered ? "true" : "false") + "}";
}

// The first listing finds no member, so there is nothing to read, lock or merge: the member is
// created, its lines are written if there are any, and a last listing supplies the stamp for the
// answer. Each case needs its own fixture because NEW must not exist yet.
TEST(DeployMember, AMissingMemberIsCreatedAndItsLinesWrittenForTheHostToNumber) {
  struct Case {
    const char* what;
    std::string lines;
    Names requests;
    std::vector<SourceLine> sent; // with seq 0 and date 0
    std::vector<SourceLine> held; // as the host numbered them
  } cases[] = {
      {"without lines", "[]", {"ListMembers", "CreateMember", "ListMembers"}, {}, {}},
      {"with three lines", R"(["a","b","c"])", {"ListMembers", "CreateMember", "WriteMember", "ListMembers"},
       {{0, 0, "a"}, {0, 0, "b"}, {0, 0, "c"}}, {{100, 0, "a"}, {200, 0, "b"}, {300, 0, "c"}}},
  };
  for (const auto& c : cases) {
    Fixture f;
    const tev::MemberName fresh{"DEVLIB", "QRPGLESRC", "NEW"};
    // A stamp given for a member that does not exist is not looked at.
    std::string got = f.deploy("NEW", c.lines, R"(,"expect":5,"text":"Fresh")", " sqlrpgle ");
    auto created = f.library->member(fresh);
    ASSERT_TRUE(created) << c.what;
    // The empty member is answered with renumbered true as well, although no write carried that
    // option. The flag goes with the outcome created here, not with a WriteMember request.
    EXPECT_EQ(got, answer(static_cast<long long>(created->changed), static_cast<int>(c.held.size()), "created", true)) << c.what;
    // The type was given as " sqlrpgle " and arrives trimmed and in upper case.
    EXPECT_EQ(created->type, "SQLRPGLE") << c.what;
    EXPECT_EQ(created->text, "Fresh") << c.what;
    EXPECT_EQ(created->lines, c.held) << c.what;
    EXPECT_EQ(f.requests(), c.requests) << c.what;
    auto writes = f.writes();
    // An empty line list sends no WriteMember at all, since creating the member already gives the
    // wanted content. The assertion also stops the test before writes[0] could be read from a list
    // of the wrong size.
    ASSERT_EQ(writes.size(), c.sent.empty() ? 0u : 1u) << c.what;
    if (!writes.empty()) {
      EXPECT_EQ(writes[0].lines, c.sent) << c.what;
      EXPECT_TRUE(writes[0].options.renumber) << c.what;
    }
  }
  // A blank type cannot create a member.
  Fixture f;
  // The type is judged after the listing, because only then is it known that the member has to be
  // created. For an existing member an empty type is accepted and means no change, as the next
  // test shows.
  EXPECT_EQ(f.deploy("NEW", "[]", "", "  "), R"({"code":-32602,"message":"type is empty"})");
  EXPECT_EQ(f.requests(), (Names{"ListMembers"}));
}

// The read takes the lock, so every path that skips the write has to release it with its own
// UnlockMember. A differing type is changed after that release, followed by one more listing
// because the change moves the stamp.
TEST(DeployMember, TheSameLinesAreNotWrittenAndTheLockIsReleased) {
  struct Case {
    const char* what;
    std::string member, type, extra;
    Names requests;
    // The type the member has afterwards. RPGLE also stands for "no change was sent", which the
    // stamp check at the end of the loop relies on.
    std::string held_type;
  } cases[] = {
      {"same type", "HELLO", " rpgle ", "", {"ListMembers", "ReadMember", "UnlockMember"}, "RPGLE"},
      {"found without case", "hello", "RPGLE", "", {"ListMembers", "ReadMember", "UnlockMember"}, "RPGLE"},
      {"found with blanks around", " HELLO ", "RPGLE", "", {"ListMembers", "ReadMember", "UnlockMember"}, "RPGLE"},
      {"an empty type changes nothing", "HELLO", "", R"(,"expect":null)", {"ListMembers", "ReadMember", "UnlockMember"}, "RPGLE"},
      {"a stamp checked again once locked", "HELLO", "RPGLE", "EXPECT",
       {"ListMembers", "ReadMember", "ListMembers", "UnlockMember"}, "RPGLE"},
      {"another type", "HELLO", "sqlrpgle", "", {"ListMembers", "ReadMember", "UnlockMember", "ChangeMember", "ListMembers"},
       "SQLRPGLE"},
  };
  for (const auto& c : cases) {
    Fixture f;
    const std::uint64_t before = f.stamp();
    // EXPECT is a placeholder in the table: the real stamp is known only once the fixture of the
    // case exists. With a stamp given, a second ListMembers follows the locking read.
    const std::string extra = c.extra == "EXPECT" ? R"(,"expect":)" + std::to_string(before) : c.extra;
    std::string got = f.deploy(c.member, kHelloLines, extra, c.type);
    // The stamp is read after the deployment, so the case with another type expects the new stamp
    // and the others the old one.
    EXPECT_EQ(got, answer(static_cast<long long>(f.stamp()), 3, "unchanged", false)) << c.what;
    EXPECT_EQ(f.requests(), c.requests) << c.what;
    EXPECT_EQ(f.library->member(kHello)->type, c.held_type) << c.what;
    // Compares two truth values: the stamp must have moved exactly when the type did. A write of
    // identical lines would show up here as a moved stamp.
    EXPECT_EQ(f.stamp() != before, c.held_type != "RPGLE") << c.what;
  }
}

TEST(DeployMember, ChangedLinesAreMergedSoThatKeptAndEditedLinesKeepTheirNumbers) {
  struct Case {
    const char* what;
    std::vector<SourceLine> old_lines;
    std::string lines;
    std::vector<SourceLine> sent;
    bool renumber;
    std::vector<SourceLine> held;
  } cases[] = {
      {"one edited, one added", {{100, 240101, "a"}, {200, 240101, "b"}, {300, 240101, "c"}}, R"(["a","B","new","c"])",
       {{100, 240101, "a"}, {200, 240101, "B"}, {250, 0, "new"}, {300, 240101, "c"}}, false,
       {{100, 240101, "a"}, {200, 240101, "B"}, {250, 0, "new"}, {300, 240101, "c"}}},
      {"no room: the host renumbers", {{1, 240101, "a"}, {2, 240102, "b"}}, R"(["a","new","b"])",
       {{1, 240101, "a"}, {0, 0, "new"}, {2, 240102, "b"}}, true, {{100, 240101, "a"}, {200, 0, "new"}, {300, 240102, "b"}}},
  };
  for (const auto& c : cases) {
    Fixture f;
    testhost::SourceMember member;
    member.lines = c.old_lines;
    f.library->add_member({"DEVLIB", "QRPGLESRC", "MERGE"}, member);
    const tev::MemberName name{"DEVLIB", "QRPGLESRC", "MERGE"};
    // Taken before the deployment, as it serves twice: as the expect that must match, and as the
    // value the stamp has to exceed after the write.
    const std::uint64_t before = f.stamp(name);
    std::string got = f.deploy("MERGE", c.lines, R"(,"expect":)" + std::to_string(before));
    EXPECT_GT(f.stamp(name), before) << c.what;
    EXPECT_EQ(got, answer(static_cast<long long>(f.stamp(name)), static_cast<int>(c.held.size()), "written", c.renumber))
        << c.what;
    auto writes = f.writes();
    ASSERT_EQ(writes.size(), 1u) << c.what;
    EXPECT_EQ(writes[0].lines, c.sent) << c.what;
    EXPECT_EQ(writes[0].options.renumber, c.renumber) << c.what;
    EXPECT_EQ(f.library->member(name)->lines, c.held) << c.what;
    // After a write the host releases the lock itself.
    EXPECT_EQ(f.requests(), (Names{"ListMembers", "ReadMember", "ListMembers", "WriteMember", "ListMembers"})) << c.what;
  }
  // A written member with another type: the lines, then the type.
  Fixture f;
  EXPECT_EQ(f.deploy("HELLO", R"(["**free"])", "", "CLLE").find(R"("outcome":"written")") != std::string::npos, true);
  // Without an expect there is no ListMembers between the read and the write. The final listing
  // comes after ChangeMember, so that the answered stamp covers the type change too.
  EXPECT_EQ(f.requests(), (Names{"ListMembers", "ReadMember", "WriteMember", "ChangeMember", "ListMembers"}));
  EXPECT_EQ(f.library->member(kHello)->type, "CLLE");
}

TEST(DeployMember, AnOlderStampIsAConflictAndNothingIsWritten) {
  Fixture f;
  const std::uint64_t stamp = f.stamp();
  // The refusal carries the host's current stamp in data.changed, so the editor learns what the
  // member stands at now.
  const std::string conflict = R"({"code":-32050,"data":{"changed":)" + std::to_string(stamp) +
                               R"(},"message":"DEVLIB/QRPGLESRC(HELLO) changed on the system"})";
  // One less than the host's stamp: neither read nor locked.
  EXPECT_EQ(f.deploy("HELLO", R"(["x"])", R"(,"expect":)" + std::to_string(stamp - 1)), conflict);
  EXPECT_EQ(f.requests(), (Names{"ListMembers"}));
  // Another job changes the member after the listing, before the lock: the check once locked
  // finds it, releases the lock and writes nothing.
  f.library->touch_before_locking_read(kHello);
  auto got = f.deploy("HELLO", R"(["x"])", R"(,"expect":)" + std::to_string(stamp));
  // The stamp in the answer is the one after the other job's change, which the listing under the
  // lock found, not the one the first listing saw.
  EXPECT_EQ(got, R"({"code":-32050,"data":{"changed":)" + std::to_string(f.stamp()) +
                     R"(},"message":"DEVLIB/QRPGLESRC(HELLO) changed on the system"})");
  EXPECT_GT(f.stamp(), stamp);
  // The first ListMembers belongs to the refused deployment above. The other four are this one:
  // its first check passes, the lock is taken, the second check fails and the lock is released.
  EXPECT_EQ(f.requests(), (Names{"ListMembers", "ListMembers", "ReadMember", "ListMembers", "UnlockMember"}));
  EXPECT_TRUE(f.writes().empty());
  EXPECT_EQ(f.library->member(kHello)->lines.size(), 3u);
  // Without a stamp the same change is not looked for.
  f.library->touch_before_locking_read(kHello);
  EXPECT_NE(f.deploy("HELLO", R"(["x"])").find(R"("outcome":"written")"), std::string::npos);
}

TEST(DeployMember, AFailedWriteUnlocksAndAFailedLastListingStillAnswers) {
  Fixture f;
  // The scripted reply is used up by one write: the second deployment of this test writes to the
  // same host and succeeds.
  f.host.host.script(RequestKind::WriteMember, testhost::ScriptedReply{tev::Status::NotAuthorized});
  EXPECT_EQ(f.deploy("HELLO", R"(["x"])"), R"({"code":-32010,"data":{"status":"NotAuthorized"},"message":"NotAuthorized"})");
  // A failed write leaves the lock in place, unlike a successful one, so serve has to send
  // UnlockMember itself before it answers the error.
  EXPECT_EQ(f.requests(), (Names{"ListMembers", "ReadMember", "WriteMember", "UnlockMember"}));
  EXPECT_EQ(f.library->member(kHello)->lines.size(), 3u);

  // Every listing after the first fails: the written member is answered with changed null.
  std::atomic<int> listings{0};
  f.library->watch_lists([&](RequestKind, std::uint32_t) {
    // No expect is given, so the deployment lists twice: before the read and after the write. The
    // count starts with this deployment, and its second listing is therefore the one that looks up
    // the new stamp.
    if (++listings == 2) f.library->fail_lists_from(0, tev::Status::NotAuthorized);
  });
  EXPECT_EQ(f.deploy("HELLO", R"(["x"])"), R"({"changed":null,"lines":1,"outcome":"written","renumbered":false})");
  // The single new line is paired with the first old one and takes over its number 100 and date
  // 240101. The other two old lines are dropped, which needs no renumbering.
  EXPECT_EQ(f.library->member(kHello)->lines, (std::vector<SourceLine>{{100, 240101, "x"}}));
}

// Missing fields, wrong JSON types and blank names are all refused while the parameters are
// checked. The array form is refused here, whereas deploy.path accepts one.
TEST(DeployMember, RefusedParamsReachNoHost) {
  Fixture f;
  struct Case {
    std::string params, message;
  } cases[] = {
      {R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO","type":"RPGLE"})", "missing field `lines`"},
      {R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO","type":"RPGLE","lines":[],"expect":1.5})",
       "invalid type: floating point `1.5`, expected i64"},
      {R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO","type":"RPGLE","lines":[],"expect":"1"})",
       R"(invalid type: string \"1\", expected i64)"},
      {R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO","type":"RPGLE","lines":[1]})",
       "invalid type: integer `1`, expected a string"},
      {R"(["dev","RPGLE",[]])", "invalid type: sequence, expected struct MemberParams"},
      {R"({"name":"dev","library":"DEVLIB","file":"  ","member":"HELLO","type":"RPGLE","lines":[]})", "file is empty"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.serve.answer("deploy.member", c.params), R"({"code":-32602,"message":")" + c.message + "\"}") << c.params;
  // One fixture serves all cases, so this single check covers every refusal above, including the
  // blank file name, which decodes well and fails only as empty.
  EXPECT_TRUE(f.requests().empty());
}

} // namespace
