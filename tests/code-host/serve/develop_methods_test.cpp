// The library-list, object and member handlers on the in-process backend: what each one hands to
// the development area, the paging loop's stop rules, the line conversions both ways, and the
// order of the checks against the session.
#include <gtest/gtest.h>

#include "code-host/serve/fake_backend.hpp"
#include "code-host/serve/member/member_operations.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "code-host/serve/session_use.hpp"

namespace {

using servetest::FakeBackend;
using servetest::FakeFactory;
using servetest::host_refusal;
using Calls = std::vector<std::string>;

// A fragment of a JSON object without its braces, so a row can splice it in after its own keys. In
// the raw string, \t stays a JSON escape and turns into a real tab only when the params are
// parsed.
const std::string kRef = R"("library":" DEVLIB ","file":"QRPGLESRC\t","member":" hello")";
// The same three names as the fake logs them: the blanks and the tab around them are gone, while
// the lower case of hello is kept.
const std::string kRefCall = R"("DEVLIB" "QRPGLESRC" "hello")";

// A serve with one connected session named dev, whose backend the test holds on to. The
// constructor checks with EXPECT because gtest's ASSERT macros return from the function, which a
// constructor does not allow.
struct Fixture {
  std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
  servetest::Serve serve{factory};
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  Fixture() {
    // This has to come before the connect. With nothing prepared the factory makes a backend of
    // its own, and the calls would go to an object that the test does not look at.
    factory->prepared.push_back(backend);
    auto answer = serve.call("session.connect", R"({"name":"dev","host":"h.example","user":"dev","password":"pw-1"})");
    EXPECT_TRUE(answer) << servetest::outcome_text(answer);
    // Drops what the connect logged, such as its sign_on, so that tests can compare the whole log
    // with just the calls of their own request.
    backend->calls.clear();
  }
  FakeBackend& host() { return *backend; }
};

// Builds a page whose claimed total is independent of the number of entries it carries, so that a
// test can make the two disagree.
template <class T> tev::ListPage<T> page(std::uint32_t total, std::size_t n, const T& entry) {
  return tev::ListPage<T>{total, std::vector<T>(n, entry)};
}

// The rows pin which arguments are normalised. For libl.set, " devlib" becomes "DEVLIB" and even a
// trailing U+3000 is cut; object.list trims the library but leaves its case, and keeps the blanks
// of the pattern " P* ". The type is trimmed for member.create, yet reaches member.changeText as "
// CLLE ". Null and "" stay apart where it matters: changeText logs none for an absent text and ""
// for an empty one, while member.create turns an absent text into "".
TEST(DevelopHandlers, EachMethodHandsTheDevelopmentAreaWhatItWasGiven) {
  struct Case {
    const char* method;
    // Params come by name as an object or by position as an array, and the rows use both forms.
    std::string params;
    std::string call;   // as the development area logged it
    std::string answer; // the result as the editor gets it
  } cases[] = {
      {"libl.get", R"(["dev"])", "get_library_list", R"({"current":null,"system":["QSYS"],"user":["QGPL"]})"},
      {"libl.set", R"({"name":"dev","user":[" devlib","QGPL\u3000"],"current":"qtemp "})",
       R"(set_library_list ["DEVLIB","QGPL"] "QTEMP")", R"({"current":null,"system":["QSYS"],"user":["QGPL"]})"},
      {"libl.set", R"(["dev",[],null])", "set_library_list [] none", R"({"current":null,"system":["QSYS"],"user":["QGPL"]})"},
      {"object.list", R"({"name":"dev","library":" devlib ","pattern":" P* ","types":["*PGM","*SRVPGM"],"attribute":""})",
       R"(list_objects "devlib" " P* " ["*PGM","*SRVPGM"] "" 0 500)", "[]"},
      {"object.list", R"(["dev","L",null,[],null])", R"(list_objects "L" "" [] none 0 500)", "[]"},
      {"object.libraries", R"(["dev"," Q* "])", R"(list_libraries " Q* " 0 500)", "[]"},
      {"object.libraries", R"({"name":"dev"})", R"(list_libraries "" 0 500)", "[]"},
      {"object.properties", R"(["dev"," DEVLIB","HELLO\t"," *PGM "])", R"(describe_object "DEVLIB" "HELLO" "*PGM")", "[]"},
      {"member.list", R"(["dev"," DEVLIB","QRPGLESRC "," H* "])", R"(list_members "DEVLIB" "QRPGLESRC" " H* " 0 500)", "[]"},
      {"member.list", R"({"name":"dev","library":"L","file":"F","pattern":null})", R"(list_members "L" "F" "" 0 500)", "[]"},
      {"member.read", R"({"name":"dev","lock":true,)" + kRef + "}", "read_member " + kRefCall + " lock",
       R"({"ccsid":0,"lines":[],"text":"","type":"","width":0})"},
      {"member.write", R"({"name":"dev","lines":[],)" + kRef + "}", "write_member " + kRefCall + " 0 lines keep none none",
       R"({"lines":0})"},
      {"member.unlock", R"({"name":"dev",)" + kRef + "}", "unlock_member " + kRefCall, "null"},
      {"member.create", R"({"name":"dev","type":" RPGLE ",)" + kRef + "}", "create_member " + kRefCall + R"( "RPGLE" "")", "null"},
      {"member.create", R"({"name":"dev","type":"CLLE","text":"  ",)" + kRef + "}", "create_member " + kRefCall + R"( "CLLE" "  ")", "null"},
      {"member.changeText", R"({"name":"dev","type":" CLLE ",)" + kRef + "}", "change_member " + kRefCall + R"( " CLLE " none)", "null"},
      {"member.changeText", R"({"name":"dev","type":null,"text":"",)" + kRef + "}", "change_member " + kRefCall + R"( none "")", "null"},
      {"member.delete", R"({"name":"dev",)" + kRef + "}", "delete_member " + kRefCall, "null"},
      {"member.rename", R"({"name":"dev","newName":" NEW ",)" + kRef + "}", "rename_member " + kRefCall + R"( "NEW")", "null"},
      {"member.copy", R"(["dev",["a ","b","c"],{"library":"L","file":"F","member":"M"}])",
       R"(copy_member "a" "b" "c" "L" "F" "M" keep)", "null"},
      {"member.copy", R"({"name":"dev","from":["L","F","M"],"to":["L","F","M"],"replace":true})",
       R"(copy_member "L" "F" "M" "L" "F" "M" replace)", "null"},
  };
  for (const auto& c : cases) {
    // A new session for each row, so neither the log nor queued answers carry over from the row
    // before.
    Fixture f;
    EXPECT_EQ(f.serve.answer(c.method, c.params), c.answer) << c.method << " " << c.params;
    // Comparing the whole log also proves that there was just one call: a list method whose first
    // page is empty does not ask for a second.
    EXPECT_EQ(f.host().calls, (Calls{c.call})) << c.method << " " << c.params;
  }
}

// The next offset is the number of entries received so far, and the loop goes on while that is
// below the total of the latest page and the page was not empty. In the last row 500 is below 600,
// so offset 500 is asked; that page raises the total to 1100, so 1000 is asked too, and its 100
// entries complete the list.
TEST(DevelopHandlers, ListsFollowTheStopRulesOfTheLoop) {
  // Pages repeat this one entry, so the expected counts also show that equal entries are not
  // merged.
  tev::MemberEntry member{"M", "RPGLE", "", 1, 0, 0};
  struct Case {
    const char* what;
    std::vector<tev::ListPage<tev::MemberEntry>> pages;
    // The offset of each request the loop should make, in order; the length of this list is the
    // number of calls.
    std::vector<std::uint32_t> offsets;
    std::size_t entries;
  } cases[] = {
      {"a short page does not end the list by itself", {page(30, 10, member), page(30, 20, member)}, {0, 10}, 30},
      {"total 0 with entries ends after the first page", {page(0, 3, member)}, {0}, 3},
      {"an empty page ends it below the total", {page(900, 500, member), page(900, 0, member)}, {0, 500}, 500},
      {"the latest page's total counts", {page(100, 500, member)}, {0}, 500},
      {"a total grown on a later page is followed", {page(600, 500, member), page(1100, 500, member), page(1100, 100, member)},
       {0, 500, 1000}, 1100},
  };
  for (const auto& c : cases) {
    Fixture f;
    // Once these pages are used up the fake answers an empty page, so a loop that asks too often
    // still ends and is then caught by the comparison of the calls.
    for (const auto& p : c.pages) f.host().develop.member_pages.push_back(p);
    auto answer = f.serve.call("member.list", R"(["dev","L","F"])");
    // The next line dereferences the answer, so a failure has to end the test here.
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->if_array()->size(), c.entries) << c.what;
    Calls want;
    // Only the offset moves from call to call; the page size stays 500.
    for (auto offset : c.offsets) want.push_back(R"(list_members "L" "F" "" )" + std::to_string(offset) + " 500");
    EXPECT_EQ(f.host().calls, want) << c.what;
  }
  // A later page's failure drops the earlier entries; the session steps still run once.
  Fixture f;
  // 500 entries out of a claimed 1000 force a second request, which then meets the refusal queued
  // next.
  f.host().develop.object_pages.push_back(tev::ListPage<tev::ObjectEntry>{1000, std::vector<tev::ObjectEntry>(500)});
  f.host().develop.object_pages.push_back(std::unexpected(host_refusal(tev::Status::NotAuthorized)));
  EXPECT_EQ(f.serve.answer("object.list", R"(["dev","L"])"),
            R"({"code":-32010,"data":{"status":"NotAuthorized"},"message":"NotAuthorized"})");
  // One call for the first page and one for the refused page: the failure is not retried.
  EXPECT_EQ(f.host().calls.size(), 2u);
}

// A created stamp with all 64 bits set comes out as -1, so the stamps are written as signed
// numbers. Entries that share a name, two members A and two properties a, are both kept and stay
// in the host's order.
TEST(DevelopHandlers, ListEntriesCarryEveryMemberAndTheHostsSignedStamps) {
  Fixture f;
  f.host().develop.member_pages.push_back(tev::ListPage<tev::MemberEntry>{
      2, {{"A", "RPGLE", "Text", 7, static_cast<std::uint64_t>(-1), 1700000000}, {"A", "", "", 0, 0, 0}}});
  EXPECT_EQ(f.serve.answer("member.list", R"(["dev","L","F"])"),
            R"([{"changed":1700000000,"created":-1,"member":"A","records":7,"text":"Text","type":"RPGLE"},)"
            R"({"changed":0,"created":0,"member":"A","records":0,"text":"","type":""}])");
  f.host().develop.library_pages.push_back(
      tev::ListPage<tev::LibraryEntry>{2, {{"T", tev::LibraryKind::Test, "t"}, {"P", tev::LibraryKind::Production, ""}}});
  EXPECT_EQ(f.serve.answer("object.libraries", R"(["dev"])"),
            R"([{"kind":"test","library":"T","text":"t"},{"kind":"production","library":"P","text":""}])");
  f.host().develop.properties.push_back(std::vector<tev::ObjectProperty>{{"a", ""}, {"a", "2"}});
  EXPECT_EQ(f.serve.answer("object.properties", R"(["dev","L","O","T"])"),
            R"([{"name":"a","value":""},{"name":"a","value":"2"}])");
  // A queued list is answered in place of the fake's default, here with a current library and both
  // other parts empty.
  f.host().develop.library_lists.push_back(tev::HostLibraryList{{}, {}, "QTEMP"});
  EXPECT_EQ(f.serve.answer("libl.get", R"(["dev"])"), R"({"current":"QTEMP","system":[],"user":[]})");
}

// Lines read and written back unchanged reach the host with the values they were read with.
TEST(DevelopHandlers, LinesReadAndWrittenBackKeepTheirValues) {
  Fixture f;
  // The values sit at the edges of the conversions: zeros, 999999, numbers such as 5 and 10101
  // with fewer than six digits, blanks around a text, a lone tab and a non-ASCII letter. The last
  // number, 100, follows 999999, so a write does not need ascending numbers.
  std::vector<tev::SourceLine> lines{{0, 0, ""}, {5, 10101, "a"}, {1250, 991231, " b "}, {999999, 999999, "\t"}, {100, 240101, "é"}};
  f.host().develop.contents.push_back(tev::MemberContent{"RPGLE", "T", 112, 37, lines});
  auto read = f.serve.call("member.read", R"({"name":"dev","lock":false,"library":"L","file":"F","member":"M"})");
  ASSERT_TRUE(read);
  json::Value params = json::Value::object({{"name", "dev"}, {"library", "L"}, {"file", "F"}, {"member", "M"}});
  // The lines go back exactly as the read returned them, so the test holds the two conversions to
  // each other without fixing the format in between.
  params.set("lines", *read->find("lines"));
  EXPECT_EQ(f.serve.answer("member.write", json::write(params)), R"({"lines":5})");
  // Guards the index on the next line, and shows that the lines went out in a single write.
  ASSERT_EQ(f.host().develop.written.size(), 1u);
  EXPECT_EQ(f.host().develop.written[0], lines);
}

// Checks report the first bad value: in the write that is the five-digit date of the third line,
// and the "4.0" of the fifth goes unmentioned. Names are compared after normalising, so "a"
// repeats "A", and a file of one blank counts as empty.
TEST(DevelopHandlers, ChecksComeBeforeTheSessionAndRefusalsSendNothing) {
  Fixture f;
  // Refused params never reach the session, even a known and connected one.
  EXPECT_EQ(f.serve.answer("member.write", R"({"name":"dev","library":"L","file":"F","member":"M","lines":[)"
                                           R"(["0001.00","240101",""],["0002.00","240101",""],["0003.00","24010","x"],)"
                                           R"(["0004.00","240101",""],["4.0","240101",""]]})"),
            R"({"code":-32602,"message":"not a YYMMDD date: \"24010\""})");
  EXPECT_EQ(f.serve.answer("libl.set", R"({"name":"dev","user":["A","B","a"]})"),
            R"({"code":-32602,"message":"A is in the list twice"})");
  EXPECT_EQ(f.serve.answer("member.copy", R"(["dev",["L","F","M"],["L"," ","M"]])"),
            R"({"code":-32602,"message":"file is empty"})");
  EXPECT_TRUE(f.host().calls.empty());
  // An unknown session comes after the checks and before any host call.
  EXPECT_EQ(f.serve.answer("member.delete", R"({"name":"other","library":"L","file":"F","member":"M"})"),
            R"({"code":-32002,"message":"other is not connected"})");
  EXPECT_TRUE(f.host().calls.empty());
}

TEST(DevelopHandlers, HostFailuresAndVersionRefusalsOfTheArea) {
  Fixture f;
  // The area's own version refusal names the version it carries.
  f.host().develop.changes.push_back(std::unexpected(tev::HostError(tev::HostError::VersionUnsupported{tev::RequestKind::CopyMember, 9, 8})));
  // Of the two versions in the queued refusal, 9 and 8, the answer passes on the second, both in
  // its data and in its message.
  EXPECT_EQ(f.serve.answer("member.copy", R"(["dev",["L","F","M"],["L","F","N"]])"),
            R"({"code":-32001,"data":{"version":8},"message":"TEV version 8 not available on this server"})");
  // The copy above has used up its queued failure, so this one is next in line for the delete.
  // With a message id and text the answer's message joins the two; a refusal without them shows
  // just the status name.
  f.host().develop.changes.push_back(
      std::unexpected(host_refusal(tev::Status::InUse, "CPF3220", "Member M in use.", "Try again later.")));
  EXPECT_EQ(f.serve.answer("member.delete", R"({"name":"dev","library":"L","file":"F","member":"M"})"),
            R"({"code":-32010,"data":{"messageId":"CPF3220","secondLevel":"Try again later.","status":"InUse",)"
            R"("text":"Member M in use."},"message":"CPF3220: Member M in use."})");
  // A connection that dies under the call: the failure is answered, the session goes stale.
  std::size_t before = f.serve.note_count();
  // The hook runs after the call is logged and before its answer is taken, so the backend is
  // already dead when the failure comes back. It stays set for later calls, which is why this case
  // stands last.
  f.host().develop.during = [&] { f.host().alive = false; };
  f.host().develop.writes.push_back(std::unexpected(tev::HostError(tev::HostError::NoReply{})));
  auto written = f.serve.call("member.write", R"({"name":"dev","library":"L","file":"F","member":"M","lines":[]})");
  ASSERT_FALSE(written);
  // Exactly one more: the change of state is announced once.
  EXPECT_EQ(f.serve.notes().size(), before + 1);
  EXPECT_NE(f.serve.notes().back().find(R"("state":"stale")"), std::string::npos);
}

} // namespace
