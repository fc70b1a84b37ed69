// The library-list, object and member methods against the TEV test host, over TLS on loopback,
// with the serve mode's own backend factory: what goes to the host, page by page, and what the
// editor gets back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "code-host/serve/session_use.hpp"
#include "ipc/wire.hpp"
#include "testhost/source_library.hpp"
#include "tev-client/develop/catalogue_records.hpp"
#include "tev-client/develop/member_records.hpp"

namespace {

using testhost::HostFixture;
using Names = std::vector<std::string>;
using tev::RequestKind;

// Does not sign on by itself, so a test can fill the library first or pass another host model, and
// then calls connect(). Serve is declared after the host and the library and therefore destroyed
// before them.
struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) {
    host.host.add_area(library);
  }
  HostFixture host;
  std::shared_ptr<testhost::SourceLibraries> library = std::make_shared<testhost::SourceLibraries>();
  servetest::Serve serve{codehost::host_client_factory()};

  // A failed assertion leaves only this function, not the test that called it. The test then goes
  // on without a session, and its later calls fail as well.
  void connect() {
    auto connected = serve.call("session.connect", host.connect());
    ASSERT_TRUE(connected) << servetest::outcome_text(connected);
  }
  // The payloads of the requests of one kind received so far, decoded as T.
  template <class T> std::vector<T> sent(RequestKind kind) const {
    // Requests are matched by service and opcode over the whole connection, so the result grows
    // from call to call and later checks index past the earlier entries. A payload that does not
    // decode is reported as a failure and left out.
    const auto& info = tev::request_kind_info(kind);
    std::vector<T> out;
    for (const auto& r : host.host.requests())
      if (r.frame.service == info.service && r.frame.opcode == info.opcode) {
        auto decoded = ipc::decode_record<T>(r.frame.payload.bytes());
        EXPECT_TRUE(decoded) << info.name;
        if (decoded) out.push_back(std::move(*decoded));
      }
    return out;
  }
  // Counts from the start of the connection, so the numbers expected in a test add up over its
  // calls.
  std::size_t count(std::string_view name) const {
    auto names = host.request_names();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
  }
  // The offsets of the list requests, each with whether the session was held while the host
  // answered it.
  struct Page {
    std::uint32_t offset;
    bool session_held;
    friend bool operator==(const Page&, const Page&) = default;
  };
  // Installs the callback and nothing more: the returned list is empty, and the pages seen are
  // read later through pages(). The watcher must be set before the call it is to observe.
  std::vector<Page> watch_pages() {
    library->watch_lists([this](RequestKind, std::uint32_t offset) {
      auto session = codehost::find_session(serve.state(), "dev");
      // The lock is tried while serve is waiting for its page. Getting none means that the running
      // call still holds the session; a session that cannot be found counts as not held.
      bool held = session && !session->try_lock_anyway().has_value();
      std::lock_guard l(pages_lock_);
      pages_.push_back(Page{offset, held});
    });
    return {};
  }
  // Returns a copy made under the lock, as the callback may add to the list meanwhile. Entries are
  // never cleared, so a test with several calls has to remember how many it has looked at.
  std::vector<Page> pages() {
    std::lock_guard l(pages_lock_);
    return pages_;
  }

private:
  std::mutex pages_lock_;
  std::vector<Page> pages_;
};

// A failure and an answer that is no array count as 0 too, so a test expecting entries fails with
// a plain size mismatch instead of reading a missing value.
std::size_t array_size(const rpc::HandlerResult& answer) {
  if (!answer || !answer->if_array()) return 0;
  return answer->if_array()->size();
}

// Five padded digits make the order by name equal to the order by number, so the first and last
// entries of a listing can be foretold: with 1,234 members, M00000 and M01233.
void add_members(testhost::SourceLibraries& library, const std::string& file, int n) {
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%05d", i);
    library.add_member({"DEVLIB", file, name}, testhost::SourceMember{});
  }
}

TEST(MembersOnTheTestHost, ListTakesEveryPageUnderOneHoldOfTheSession) {
  Fixture f;
  add_members(*f.library, "QBIGSRC", 1234);
  f.connect();
  f.watch_pages();
  auto listed = f.serve.call("member.list", R"({"name":"dev","library":" DEVLIB ","file":"QBIGSRC"})");
  ASSERT_TRUE(listed) << servetest::outcome_text(listed);
  ASSERT_EQ(array_size(listed), 1234u);
  EXPECT_EQ(*listed->if_array()->at(0).find("member")->if_string(), "M00000");
  EXPECT_EQ(*listed->if_array()->at(1233).find("member")->if_string(), "M01233");
  // The pages bring 500, 500 and 234 entries. With that the total of 1,234 is reached, so no
  // fourth request is made. A session released between pages would show as false in one of the
  // entries.
  EXPECT_EQ(f.pages(), (std::vector<Fixture::Page>{{0, true}, {500, true}, {1000, true}}));
  auto filters = f.sent<tev::MemberFilter>(RequestKind::ListMembers);
  ASSERT_EQ(filters.size(), 3u);
  // The blanks around DEVLIB are gone, and a pattern that was not given goes out as an empty
  // string. Each page repeats the same filter with the full limit of 500, the last one included.
  for (const auto& filter : filters) {
    EXPECT_EQ(filter.library, "DEVLIB");
    EXPECT_EQ(filter.pattern, "");
    EXPECT_EQ(filter.limit, 500u);
  }
}

TEST(MembersOnTheTestHost, ListStopsAtAnEmptyFirstPageAtATotalBelowTheCountAndAtAFailingPage) {
  Fixture f;
  add_members(*f.library, "QBIGSRC", 1234);
  f.connect();

  // Nothing matches: total 0 and no entries end the list after one request.
  EXPECT_EQ(f.serve.answer("member.list", R"(["dev","DEVLIB","QBIGSRC","NOPE*"])"), "[]");
  EXPECT_EQ(f.count("ListMembers"), 1u);

  // The host reports 10 in all but delivers 500: the list ends after that page.
  f.library->report_total(10);
  // The 500 entries received are already more than the reported 10, so the list counts as
  // complete. Nothing is cut off to fit the total.
  EXPECT_EQ(array_size(f.serve.call("member.list", R"(["dev","DEVLIB","QBIGSRC",null])")), 500u);
  EXPECT_EQ(f.count("ListMembers"), 2u);
  f.library->report_total(std::nullopt);

  // The second page fails: its error, and none of the first page's entries.
  f.library->fail_lists_from(500, tev::Status::NotAuthorized);
  EXPECT_EQ(f.serve.answer("member.list", R"(["dev","DEVLIB","QBIGSRC"])"),
            R"({"code":-32010,"data":{"messageId":"CPF9999","status":"NotAuthorized","text":"List failed at offset 500."},)"
            R"("message":"CPF9999: List failed at offset 500."})");
  // Two requests from the calls before, then the page at 0, which succeeds, and the one at 500,
  // which fails. The failure is not tried again.
  EXPECT_EQ(f.count("ListMembers"), 4u);
}

TEST(MembersOnTheTestHost, ReadFormatsSequenceNumbersAndDates) {
  Fixture f;
  testhost::SourceMember member;
  member.type = "CLLE";
  member.text = "Formats";
  member.width = 92;
  member.ccsid = 273;
  // The last two digits of a number are its decimals: 1250 becomes 0012.50 and 5 becomes 0000.05.
  // 1234567 needs five digits before the point and is shown in full as 12345.67. Dates are padded
  // to six digits, so 10101 reads 010101.
  member.lines = {{1250, 10101, "a"}, {5, 0, " b "}, {1234567, 991231, ""}};
  f.library->add_member({"DEVLIB", "QCLSRC", "FMT"}, member);
  f.connect();
  // The blanks of the member name are trimmed, but those of the line " b " belong to the source
  // and must come back unchanged.
  EXPECT_EQ(f.serve.answer("member.read", R"({"name":"dev","library":"DEVLIB","file":"QCLSRC","member":" FMT","lock":true})"),
            R"({"ccsid":273,"lines":[{"date":"010101","seq":"0012.50","text":"a"},)"
            R"({"date":"000000","seq":"0000.05","text":" b "},{"date":"991231","seq":"12345.67","text":""}],)"
            R"("text":"Formats","type":"CLLE","width":92})");
  EXPECT_EQ(f.serve.answer("member.unlock", R"({"name":"dev","library":"DEVLIB","file":"QCLSRC","member":"FMT"})"), "null");
  EXPECT_EQ(f.count("ReadMember"), 1u);
  EXPECT_EQ(f.count("UnlockMember"), 1u);
}

TEST(MembersOnTheTestHost, WriteIsSpreadOverRequestsWithinTheFrameLimit) {
  Fixture f;
  f.connect();
  tev::MemberName hello{"DEVLIB", "QRPGLESRC", "HELLO"};
  // Three lines of 600,000 bytes: no two fit one 1 MiB request.
  std::string lines;
  // The letters start at b because i starts at 1, so the third line is made of d, which the check
  // of the stored text uses. Two lines together have 1,200,000 bytes, more than the 1,048,576 of 1
  // MiB.
  for (int i = 1; i <= 3; ++i)
    lines += std::string(i > 1 ? "," : "") + R"(["000)" + std::to_string(i) + R"(.00","240131",")" +
             std::string(600'000, static_cast<char>('a' + i)) + "\"]";
  EXPECT_EQ(f.serve.answer("member.write", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO","lines":[)" +
                                               lines + "]}"),
            R"({"lines":3})");
  auto parts = f.sent<tev::WriteMemberPart>(RequestKind::WriteMember);
  ASSERT_EQ(parts.size(), 3u);
  // The markers tell the host where a write that is spread over several requests begins and ends.
  // The three parts together make one replacement of the member, as its three lines afterwards
  // show.
  EXPECT_TRUE(parts.front().first);
  EXPECT_TRUE(parts.back().last);
  EXPECT_FALSE(parts[0].options.renumber);
  // Looks at the size of each complete request received so far, not just at the line data, since
  // the limit holds for the frame as a whole.
  for (const auto& r : f.host.host.requests()) EXPECT_LE(r.bytes.size(), 4u + 1024u * 1024u);
  auto written = f.library->member(hello);
  ASSERT_TRUE(written);
  ASSERT_EQ(written->lines.size(), 3u);
  EXPECT_EQ(written->lines[2].seq, 300u);
  EXPECT_EQ(written->lines[2].date, 240131u);
  EXPECT_EQ(written->lines[2].text, std::string(600'000, 'd'));

  // Small lines go in one request, renumbered when asked.
  EXPECT_EQ(f.serve.answer("member.write", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO",)"
                                           R"("renumber":true,"lines":[{"seq":"7.00","date":"240201","text":"**free"}]})"),
            R"({"lines":1})");
  parts = f.sent<tev::WriteMemberPart>(RequestKind::WriteMember);
  // The three parts of the first write are still in the list, so the new request is the one at
  // index 3.
  ASSERT_EQ(parts.size(), 4u);
  // A write that fits one request is its own beginning and end, so both markers are set on it.
  EXPECT_TRUE(parts[3].first && parts[3].last && parts[3].options.renumber);
  // The number 7.00 is sent as 700 even though the host is asked to renumber: the option does not
  // change the records.
  EXPECT_EQ(parts[3].lines, (std::vector<tev::SourceLine>{{700, 240201, "**free"}}));

  // One line too long for any request: the frame-limit failure, and nothing is sent.
  auto oversize = f.serve.call("member.write", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO",)"
                                               R"("lines":[["0001.00","240131",")" +
                                                   std::string(1024 * 1024, 'x') + "\"]]}");
  // Must stop the test here, because reading error() from a successful answer is not allowed.
  ASSERT_FALSE(oversize);
  EXPECT_EQ(oversize.error().code, codehost::kConnectionFault);
  EXPECT_TRUE(oversize.error().message.starts_with("request of ")) << oversize.error().message;
  // Beginning and end of the message are checked apart, which leaves the exact byte count between
  // them open.
  EXPECT_TRUE(oversize.error().message.ends_with(" bytes exceeds the 1 MiB frame limit")) << oversize.error().message;
  EXPECT_EQ(f.count("WriteMember"), 4u);
  // The one line left by the previous write is still there. The size is checked before the first
  // part goes out, so a write that cannot be sent does not empty the member.
  EXPECT_EQ(f.library->member(hello)->lines.size(), 1u);
}

TEST(MembersOnTheTestHost, CreateChangeRenameCopyAndDelete) {
  Fixture f;
  f.connect();
  // Looks into the library directly, so these checks add nothing to the request list compared at
  // the end.
  auto at = [&](const char* member) { return f.library->member({"DEVLIB", "QRPGLESRC", member}); };
  EXPECT_EQ(f.serve.answer("member.create", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"NEW",)"
                                            R"("type":" SQLRPGLE "})"),
            "null");
  // An assertion because the next line dereferences the result. The type was given with blanks
  // around it and is stored without them, and the text left out becomes an empty one.
  ASSERT_TRUE(at("NEW"));
  EXPECT_EQ(at("NEW")->type, "SQLRPGLE");
  EXPECT_EQ(at("NEW")->text, "");

  // An absent type stays absent, an empty text is sent as an empty text: neither is trimmed.
  f.library->add_member({"DEVLIB", "QRPGLESRC", "CHG"}, testhost::SourceMember{"RPGLE", "Old text"});
  EXPECT_EQ(f.serve.answer("member.changeText",
                           R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"CHG","text":""})"),
            "null");
  EXPECT_EQ(at("CHG")->type, "RPGLE");
  EXPECT_EQ(at("CHG")->text, "");
  EXPECT_EQ(f.serve.answer("member.changeText", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"CHG",)"
                                                R"("type":" CLLE ","text":null})"),
            "null");
  // The blanks are kept here, while member.create trimmed the same kind of value. The text given
  // as null means no change, so it stays empty from the call before.
  EXPECT_EQ(at("CHG")->type, " CLLE ");
  EXPECT_EQ(at("CHG")->text, "");

  EXPECT_EQ(f.serve.answer("member.rename", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"NEW",)"
                                            R"("newName":" RENAMED "})"),
            "null");
  EXPECT_FALSE(at("NEW"));
  EXPECT_TRUE(at("RENAMED"));
  // Both ways of naming a member, as an array and as an object, are accepted within one call.
  // Without the replace flag the host refuses to copy onto an existing member; the next call
  // passes true as fourth element and succeeds.
  EXPECT_EQ(f.serve.answer("member.copy", R"(["dev",["DEVLIB","QRPGLESRC","HELLO"],{"library":"DEVLIB",)"
                                          R"("file":"QRPGLESRC","member":"RENAMED"}])"),
            R"({"code":-32010,"data":{"status":"Exists"},"message":"Exists"})");
  EXPECT_EQ(f.serve.answer("member.copy", R"(["dev",["DEVLIB","QRPGLESRC","HELLO"],["DEVLIB","QRPGLESRC","RENAMED"],true])"),
            "null");
  EXPECT_EQ(at("RENAMED")->lines, at("HELLO")->lines);
  EXPECT_EQ(f.serve.answer("member.delete", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"RENAMED"})"),
            "null");
  EXPECT_FALSE(at("RENAMED"));
  // Sign-on accounts for the first four names. CopyMember appears twice because the refusal of the
  // first copy came from the host; serve made no listing of its own to find out beforehand.
  EXPECT_EQ(f.host.request_names(), (Names{"Hello", "SignOn", "SystemInfo", "JobInfo", "CreateMember", "ChangeMember",
                                           "ChangeMember", "RenameMember", "CopyMember", "CopyMember", "DeleteMember"}));
}

TEST(LibraryListOnTheTestHost, SetSendsTheNormalisedListAndCurrentLibrary) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("libl.get", R"({"name":"dev"})"),
            R"({"current":null,"system":["QSYS","QSYS2","QHLPSYS","QUSRSYS"],"user":["QGPL","QTEMP"]})");
  // Names are trimmed and put in upper case before they are sent, which the decoded update below
  // confirms: " devlib" goes out as DEVLIB. The answer shows the list as it stands afterwards,
  // system part included.
  EXPECT_EQ(f.serve.answer("libl.set", R"({"name":"dev","user":[" devlib","QGPL ","qtemp"],"current":"qtemp "})"),
            R"({"current":"QTEMP","system":["QSYS","QSYS2","QHLPSYS","QUSRSYS"],"user":["DEVLIB","QGPL","QTEMP"]})");
  auto updates = f.sent<tev::LibraryListUpdate>(RequestKind::SetLibraryList);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].user, (std::vector<std::string>{"DEVLIB", "QGPL", "QTEMP"}));
  EXPECT_EQ(updates[0].current, std::optional<std::string>("QTEMP"));
  // An empty user part and no current library go out as such.
  EXPECT_EQ(f.serve.answer("libl.set", R"(["dev",[]])"),
            R"({"current":null,"system":["QSYS","QSYS2","QHLPSYS","QUSRSYS"],"user":[]})");
  updates = f.sent<tev::LibraryListUpdate>(RequestKind::SetLibraryList);
  // An empty list is a valid request to clear the user part, so it must reach the host and not be
  // taken for a missing value. A current library left out is sent as absent, not as an empty name.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_TRUE(updates[1].user.empty());
  EXPECT_EQ(updates[1].current, std::nullopt);
  // The host's refusal comes back with its message.
  EXPECT_EQ(f.serve.answer("libl.set", R"({"name":"dev","user":["NOSUCH"]})"),
            R"({"code":-32010,"data":{"messageId":"CPF2110","status":"NotFound","text":"Library NOSUCH not found."},)"
            R"("message":"CPF2110: Library NOSUCH not found."})");
}

// Object and library lists page to the host's total, stop at an empty page, and end after the
// first page when its total is below the count it brought.
TEST(ObjectsOnTheTestHost, ListsPageToTheTotalOrAnEmptyPage) {
  Fixture f;
  for (int i = 0; i < 1200; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d", i);
    f.library->add_object({"BIGLIB", name, "*PGM", "CLLE", "", 4096, static_cast<std::uint64_t>(-5), "DEVELOPER"});
    // The library names become LP00000 and so on, so the pattern LP* matches these 1,200 and not
    // the ones the host starts with, such as DEVLIB.
    f.library->add_library(std::string("L") + name, tev::LibraryKind::Production, "");
  }
  f.connect();
  f.watch_pages();
  // The next offset is the number of entries received so far, not a multiple of the page size:
  // after 500, 500 and 200 entries it is 1200. With a reported total of 5000 the list goes on
  // there and ends on the empty page.
  struct Case {
    const char* what;
    std::optional<std::uint32_t> total; // what the host reports; none: the true count
    std::vector<std::uint32_t> offsets;
    std::size_t entries;
  } cases[] = {
      {"true total", std::nullopt, {0, 500, 1000}, 1200},
      {"total beyond the entries: the empty page ends it", 5000, {0, 500, 1000, 1200}, 1200},
      {"total below the first page", 10, {0}, 500},
  };
  struct Method {
    const char* name;
    const char* params;
  } methods[] = {
      {"object.list", R"(["dev"," BIGLIB "])"},
      {"object.libraries", R"({"name":"dev","pattern":"LP*"})"},
  };
  // pages() keeps the entries of all earlier cases, so each round compares just those added since
  // this position.
  std::size_t seen = 0;
  for (const auto& m : methods)
    for (const auto& c : cases) {
      // Set for every case, so the override of the case before does not carry over. An empty value
      // puts the true count back.
      f.library->report_total(c.total);
      auto answer = f.serve.call(m.name, m.params);
      // A failed call counts as 0 entries, so its text is added to the message to show the reason.
      EXPECT_EQ(array_size(answer), c.entries) << m.name << ": " << c.what << " " << servetest::outcome_text(answer);
      auto pages = f.pages();
      std::vector<std::uint32_t> offsets;
      for (std::size_t i = seen; i < pages.size(); ++i) {
        offsets.push_back(pages[i].offset);
        EXPECT_TRUE(pages[i].session_held) << m.name << ": " << c.what;
      }
      seen = pages.size();
      EXPECT_EQ(offsets, c.offsets) << m.name << ": " << c.what;
    }
  f.library->report_total(std::nullopt);
  auto filters = f.sent<tev::ObjectFilter>(RequestKind::ListObjects);
  ASSERT_FALSE(filters.empty());
  // Shows what is sent for parameters that were left out: an empty pattern, no types and no
  // attribute. The library name has lost its blanks.
  EXPECT_EQ(filters[0], (tev::ObjectFilter{"BIGLIB", "", {}, std::nullopt, 0, 500}));

  // The shapes of the three answers.
  EXPECT_EQ(f.serve.answer("object.list", R"({"name":"dev","library":"DEVLIB","types":["*PGM"],"attribute":""})"),
            R"([{"attribute":"RPGLE","changed":1700000000,"library":"DEVLIB","object":"HELLO","owner":"DEVELOPER",)"
            R"("size":65536,"text":"Says hello","type":"*PGM"}])");
  filters = f.sent<tev::ObjectFilter>(RequestKind::ListObjects);
  // An attribute given as an empty string is sent as one, unlike a missing attribute, which goes
  // out as no value. The two must stay distinct in the filter.
  EXPECT_EQ(filters.back(), (tev::ObjectFilter{"DEVLIB", "", {"*PGM"}, std::string(), 0, 500}));
  EXPECT_EQ(f.serve.answer("object.libraries", R"(["dev","DEV*"])"),
            R"([{"kind":"test","library":"DEVLIB","text":"Development library"}])");
  // Library and object are given with stray blanks and still find the object, so these names are
  // trimmed here as well. The size comes back as text, since every property value is a string.
  EXPECT_EQ(f.serve.answer("object.properties", R"(["dev"," DEVLIB","HELLO ","*PGM"])"),
            R"([{"name":"owner","value":"DEVELOPER"},{"name":"attribute","value":"RPGLE"},)"
            R"({"name":"text","value":"Says hello"},{"name":"size","value":"65536"}])");
  // A page that fails later drops what came before.
  f.library->fail_lists_from(500, tev::Status::Error);
  EXPECT_EQ(f.serve.answer("object.list", R"(["dev","BIGLIB"])"),
            R"({"code":-32010,"data":{"messageId":"CPF9999","status":"Error","text":"List failed at offset 500."},)"
            R"("message":"CPF9999: List failed at offset 500."})");
}

TEST(DevelopOnTheTestHost, OldHostIsRefusedByEveryMethodWithNothingSent) {
  auto model = testhost::host_model();
  // Signing on to a host of version 7 works. It is the single methods that require version 8, and
  // each has to check that for itself before it sends anything.
  model.version = 7;
  Fixture f(model);
  f.connect();
  std::size_t before = f.host.request_names().size();
  // A fragment without braces, so that it can end a flat parameter object or be wrapped in braces
  // for the from and to of member.copy.
  const std::string ref = R"("library":"DEVLIB","file":"QRPGLESRC","member":"HELLO")";
  // The parameters are well formed for each method, so a refusal can come from the version alone.
  // The objects they name do not matter, because the host is never asked about them.
  struct Case {
    const char* method;
    std::string params;
  } cases[] = {
      {"libl.get", R"({"name":"dev"})"},
      {"libl.set", R"({"name":"dev","user":[]})"},
      {"object.libraries", R"({"name":"dev"})"},
      {"object.list", R"({"name":"dev","library":"DEVLIB"})"},
      {"object.properties", R"({"name":"dev","library":"DEVLIB","object":"HELLO","type":"*PGM"})"},
      {"member.list", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC"})"},
      {"member.read", R"({"name":"dev","lock":false,)" + ref + "}"},
      {"member.write", R"({"name":"dev","lines":[],)" + ref + "}"},
      {"member.unlock", R"({"name":"dev",)" + ref + "}"},
      {"member.create", R"({"name":"dev","type":"RPGLE",)" + ref + "}"},
      {"member.copy", R"({"name":"dev","from":{)" + ref + R"(},"to":{)" + ref + "}}"},
      {"member.rename", R"({"name":"dev","newName":"X",)" + ref + "}"},
      {"member.delete", R"({"name":"dev",)" + ref + "}"},
      {"member.changeText", R"({"name":"dev",)" + ref + "}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.serve.answer(c.method, c.params),
              R"({"code":-32001,"data":{"version":7},"message":"TEV version 8 not available on this server"})")
        << c.method;
  // Compared once after the loop, so a single request from any of the methods would make it fail.
  EXPECT_EQ(f.host.request_names().size(), before);
}

// A connection that dies under a call: the call answers the host failure, and the session is
// published stale once, before the answer is given.
TEST(DevelopOnTheTestHost, DeadBackendAfterTheCallGoesStaleBeforeTheAnswer) {
  Fixture f;
  f.connect();
  // Signing on may already have published notes, so the check below counts from here.
  std::size_t before = f.serve.note_count();
  // The host closes the connection when DeleteMember arrives, so the request is on its way and its
  // reply never comes.
  f.host.host.script(RequestKind::DeleteMember, testhost::DropConnection{});
  auto answer = f.serve.call("member.delete", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO"})");
  // Fetched right after the answer and without waiting, which is what tests the order: a stale
  // note published after the answer could be missing from this copy.
  auto notes = f.serve.notes();
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().code, codehost::kConnectionFault) << answer.error().message;
  EXPECT_TRUE(answer.error().message.starts_with("connection closed")) << answer.error().message;
  // Exactly one more than before: a dead connection must not be announced twice. The assertion
  // also makes sure that notes.back() below has an element to read.
  ASSERT_EQ(notes.size(), before + 1);
  EXPECT_NE(notes.back().find(R"("state":"stale")"), std::string::npos) << notes.back();
  // The next call signs the session on again and reaches the host.
  EXPECT_EQ(f.serve.answer("member.unlock", R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"HELLO"})"),
            "null");
}

} // namespace
