// The IFS methods of the serve mode against the TEV test host, over TLS on loopback: text
// documents read and written in chunks, entry information, listings, links and path changes,
// and the session-layer lookups that deployment uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "code-host/serve/session_use.hpp"
#include "ipc/wire.hpp"
#include "testhost/ifs_tree.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/session/host_backend.hpp"

namespace {

using tev::RequestKind;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Writes v in n bytes, lowest byte first: le(258, 4) gives 2, 1, 0, 0. Bytes past the eighth are
// set to zero without shifting, since a shift by 64 or more is undefined.
Bytes le(std::uint64_t v, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
  return out;
}

// A ReadFile reply payload as a host would write it.
Bytes read_payload(std::uint64_t total, std::uint64_t next, std::string_view data) {
  // The header is 20 bytes: the total size in 8, the next offset in 8 and the data length in 4;
  // then comes the data. next is given apart from data, so that a test can claim progress that
  // does not match the bytes sent.
  Bytes out = le(total, 8);
  for (auto b : le(next, 8)) out.push_back(b);
  for (auto b : le(data.size(), 4)) out.push_back(b);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

testhost::TevModel model_of_version(std::optional<std::uint16_t> version) {
  auto model = testhost::host_model();
  // The given value replaces the one host_model() set, and an empty optional does so too.
  model.version = version;
  return model;
}

// The tree is added in the body, when the host and the tree both exist. On the way out serve goes
// first, while the host is still there.
struct Fixture {
  explicit Fixture(std::optional<std::uint16_t> version = std::nullopt) : host(model_of_version(version)) {
    host.host.add_area(tree);
  }
  std::shared_ptr<testhost::IfsTree> tree = std::make_shared<testhost::IfsTree>();
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  // The assertion returns from here only; the test body goes on after a failed connect.
  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }

  // Returns copies, so the list is a snapshot: requests sent later need another call.
  std::vector<testhost::ReceivedFrame> of(RequestKind kind) const {
    std::vector<testhost::ReceivedFrame> out;
    const auto& info = tev::request_kind_info(kind);
    for (auto& r : host.host.requests())
      if (r.frame.service == info.service && r.frame.opcode == info.opcode) out.push_back(r);
    return out;
  }
  std::vector<tev::ReadFileRequest> reads() const {
    std::vector<tev::ReadFileRequest> out;
    for (const auto& r : of(RequestKind::ReadFile)) out.push_back(*ipc::decode_record<tev::ReadFileRequest>(r.frame.payload.bytes()));
    return out;
  }
  std::vector<tev::WriteFileRequest> writes() const {
    std::vector<tev::WriteFileRequest> out;
    for (const auto& r : of(RequestKind::WriteFile))
      out.push_back(*ipc::decode_record<tev::WriteFileRequest>(r.frame.payload.bytes()));
    return out;
  }
  // The request names after the sign-on.
  Names after_connect() const {
    auto names = host.request_names();
    auto job = std::find(names.begin(), names.end(), "JobInfo");
    // Without a JobInfo the whole list comes back, so a comparison fails and shows what was sent.
    return Names(job == names.end() ? names.begin() : job + 1, names.end());
  }
  std::string read_text(const std::string& path) {
    return serve.answer("ifs.readText", R"({"name":"dev","path":")" + path + "\"}");
  }
};

// An error answer turns into a text that says so, which makes the comparison in the caller fail
// with the reason in view. It is cut at 200 characters because answers here can be megabytes long.
std::string text_of(const std::string& answer) {
  auto parsed = json::parse(answer);
  if (!parsed || !parsed->find("text")) return "no text in " + answer.substr(0, 200);
  return std::string(*parsed->find("text")->if_string());
}

// --- ifs.readText -------------------------------------------------------------------------

TEST(IfsReadText, ReadsInRequestsOfOneMiBFromTheOffsetTheHostGives) {
  Fixture f;
  std::string content(2'500'000, 'x');
  // Letters at a stride of 997 make the filler uneven, so that a lost or doubled piece shows:
  // position 0 holds a, position 997 holds j since 997 % 26 is 9.
  for (std::size_t i = 0; i < content.size(); i += 997) content[i] = static_cast<char>('a' + i % 26);
  f.tree->add_directory("/d");
  f.tree->add_file("/d/big.txt", bytes_of(content), 819);
  f.tree->set_times("/d/big.txt", 77, 5);
  f.connect();

  auto answer = f.read_text("/d/big.txt");
  auto parsed = json::parse(answer);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(text_of(answer), content);
  EXPECT_EQ(json::write(*parsed->find("ccsid")), "819");
  EXPECT_EQ(json::write(*parsed->find("size")), "2500000");
  EXPECT_EQ(json::write(*parsed->find("change")), "\"77\"");
  auto reads = f.reads();
  // 2500000 bytes are two full requests of 1048576 and 402848 bytes more. The last request still
  // asks for the full length.
  ASSERT_EQ(reads.size(), 3u);
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].offset, i * 1'048'576);
    EXPECT_EQ(reads[i].length, 1'048'576u);
    // The host is asked to deliver 1208, while the answer above reports 819, the file's own CCSID.
    EXPECT_EQ(reads[i].data_ccsid, std::optional<std::uint16_t>(1208));
    EXPECT_EQ(reads[i].path, "/d/big.txt");
  }
}

TEST(IfsReadText, TakesTenMiBAndRefusesOneByteMoreBeforeAnyRead) {
  Fixture f;
  f.tree->add_file("/limit", Bytes(10'485'760, 'a'));
  f.tree->add_file("/over", Bytes(10'485'761, 'a'));
  f.connect();
  EXPECT_EQ(text_of(f.read_text("/limit")).size(), 10'485'760u);
  // 10485760 is ten times 1048576, and no extra read is sent to find the end.
  EXPECT_EQ(f.reads().size(), 10u);
  EXPECT_EQ(f.read_text("/over"), R"({"code":-32021,"data":{"limit":10485760,"size":10485761},)"
                                  R"("message":"/over is 10485761 bytes; a text document is at most 10485760 bytes"})");
  // The count is still ten: the size was known before the first read of /over, and that alone
  // refused it.
  EXPECT_EQ(f.reads().size(), 10u);
}

TEST(IfsReadText, EmptyFileTakesOneRequest) {
  Fixture f;
  f.tree->add_file("/empty", {});
  f.tree->set_times("/empty", 9, 1);
  f.connect();
  EXPECT_EQ(f.read_text("/empty"), R"({"ccsid":1208,"change":"9","size":0,"text":""})");
  // A size of 0 does not skip the read; one request still goes to the host.
  ASSERT_EQ(f.reads().size(), 1u);
  EXPECT_EQ(f.reads()[0].offset, 0u);
}

TEST(IfsReadText, InvalidUtf8GetsOneReplacementPerMaximalInvalidSubpart) {
  Fixture f;
  // E2 82 begins a three-byte character that z breaks off, so the two bytes give one replacement.
  // FF can begin nothing and gives another, and the last four bytes are a valid character that
  // stays.
  f.tree->add_file("/mixed", bytes_of("a\xE2\x82z\xFF\xF0\x9F\x98\x80"));
  f.connect();
  EXPECT_EQ(text_of(f.read_text("/mixed")), "a\uFFFDz\uFFFD\U0001F600");
}

TEST(IfsReadText, ALinkGivesItsTargetsCcsidAndTokenButIsReadThroughThePathAsGiven) {
  Fixture f;
  f.tree->add_directory("/home");
  f.tree->add_file("/home/real.txt", bytes_of("target text"), 37);
  // The file and the link get different tokens, 500 and 600, so the answer shows which of the two
  // was asked.
  f.tree->set_times("/home/real.txt", 500, 5);
  f.tree->add_link("/home/latest", "real.txt");
  f.tree->set_times("/home/latest", 600, 6);
  f.connect();
  EXPECT_EQ(f.read_text("/home/latest"), R"({"ccsid":37,"change":"500","size":11,"text":"target text"})");
  ASSERT_EQ(f.reads().size(), 1u);
  EXPECT_EQ(f.reads()[0].path, "/home/latest");
}

TEST(IfsReadText, RepliesThatFailOrBreakTheLimits) {
  struct Case {
    const char* what;
    // The replies are queued on the host and used up one per ReadFile, in this order. The file
    // itself has 10 bytes and passes the size check, so what goes wrong comes from the replies.
    std::vector<testhost::ScriptedReply> replies;
    // In the case with the grown total, the limit is checked again on the reply: 10485761 there
    // against 10 at the start. In the short reply, le(4, 12) holds a full total and only half of
    // the next offset, so decoding stops at byte 8.
    std::string answer;
  } cases[] = {
      {"no progress", {{tev::Status::Ok, std::nullopt, read_payload(10, 0, ""), 1}},
       R"({"code":-32011,"message":"ReadFile of /f made no progress at offset 0"})"},
      {"no progress later", {{tev::Status::Ok, std::nullopt, read_payload(10, 4, "abcd"), 1},
                             {tev::Status::Ok, std::nullopt, read_payload(10, 4, ""), 1}},
       R"({"code":-32011,"message":"ReadFile of /f made no progress at offset 4"})"},
      {"cancelled", {{tev::Status::Ok, std::nullopt, read_payload(10, 4, "abcd"), 1},
                     {tev::Status::Cancelled, std::nullopt, {}, 1}},
       R"({"code":-32010,"data":{"status":"Cancelled"},"message":"Cancelled"})"},
      {"total grows past the limit", {{tev::Status::Ok, std::nullopt, read_payload(10'485'761, 4, "abcd"), 1}},
       R"({"code":-32021,"data":{"limit":10485760,"size":10485761},)"
       R"("message":"/f is 10485761 bytes; a text document is at most 10485760 bytes"})"},
      {"reply cut short", {{tev::Status::Ok, std::nullopt, le(4, 12), 1}},
       R"({"code":-32011,"message":"message truncated at byte 8"})"},
  };
  for (const auto& c : cases) {
    // A new host for each case keeps replies that were not used from reaching the next one.
    Fixture f;
    f.tree->add_file("/f", bytes_of("0123456789"));
    f.connect();
    for (const auto& reply : c.replies) f.host.host.script(RequestKind::ReadFile, reply);
    EXPECT_EQ(f.read_text("/f"), c.answer) << c.what;
  }
}

TEST(IfsReadText, AHostThatKeepsSendingDataIsStoppedAtFourTimesTheLimit) {
  Fixture f;
  f.tree->add_file("/f", bytes_of("0123456789"));
  f.connect();
  // Each reply claims a little progress and brings 1 MiB: the data outgrows 40 MiB long before
  // the reported total is reached.
  const std::string mib(1'048'576, 'q');
  // The offsets 1 to 41 count as progress, and the total of 10000000 stays under the size limit,
  // so neither of those checks ends the read. Forty replies bring exactly 41943040 bytes, which is
  // still allowed; the forty-first goes over.
  for (std::uint64_t i = 0; i < 41; ++i)
    f.host.host.script(RequestKind::ReadFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, read_payload(10'000'000, i + 1, mib), 2});
  EXPECT_EQ(f.read_text("/f"), R"({"code":-32011,"message":"ReadFile of /f returned more than 41943040 bytes"})");
  EXPECT_EQ(f.reads().size(), 41u);
}

TEST(IfsReadText, AChunkLostWithTheConnectionIsSentOnceMore) {
  Fixture f;
  f.tree->add_file("/f", bytes_of("0123456789"));
  f.connect();
  f.host.host.script(RequestKind::ReadFile, testhost::DropConnection{});
  EXPECT_EQ(text_of(f.read_text("/f")), "0123456789");
  // One read was lost and one was answered from the tree.
  EXPECT_EQ(f.reads().size(), 2u);
  auto lines = f.serve.logs().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[info] tev: ReadFile lost with the connection (connection closed (by the system)); sending it once more"),
            lines.end());

  // Lost twice: the read fails with the connection's end.
  f.host.host.script(RequestKind::ReadFile, testhost::DropConnection{});
  // Two drops are queued because the first one is used up by the attempt that may be repeated.
  f.host.host.script(RequestKind::ReadFile, testhost::DropConnection{});
  // The delimiter x is needed: the message has a closing parenthesis followed by a quote, which
  // would end a plain raw string.
  EXPECT_EQ(f.read_text("/f"), R"x({"code":-32011,"message":"connection closed (by the system)"})x");
  // Two reads from before and two now; there is no third attempt.
  EXPECT_EQ(f.reads().size(), 4u);
}

TEST(IfsReadText, TheSessionIsFreeWhileAReplyIsAwaited) {
  Fixture f;
  f.tree->add_file("/f", bytes_of("held text"));
  f.connect();
  auto gate = f.host.host.hold(RequestKind::ReadFile);
  // The call blocks until the answer is there, so it runs on a thread of its own while this one
  // uses the session.
  auto reading = std::async(std::launch::async, [&] { return f.read_text("/f"); });
  const auto& read_file = tev::request_kind_info(RequestKind::ReadFile);
  // Without this wait the look-up below could run before the read was sent, and would then prove
  // nothing about a reply being awaited.
  ASSERT_TRUE(f.host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
    return std::any_of(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
      return r.frame.service == read_file.service && r.frame.opcode == read_file.opcode;
    });
  }));
  // The reply is held back; another thread gets through the session meanwhile.
  auto info = codehost::with_session(f.serve.state(), "dev", 5,
                                     [](codehost::Backend& backend) { return backend.ifs().get_info("/f"); });
  ASSERT_TRUE(info) << info.error().message;
  EXPECT_EQ(info->size, 9u);
  // A wait of zero only asks for the state: the read must still be open after the look-up has
  // finished.
  EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  gate->release();
  EXPECT_EQ(text_of(reading.get()), "held text");
}

// --- ifs.writeText ------------------------------------------------------------------------

std::string write_params(const std::string& path, const std::string& text, const std::string& mode,
                         const std::string& extra = "") {
  // The values go through the JSON writer, so that the text may hold quotes and line breaks.
  json::Value p = json::Value::object({{"name", "dev"}, {"path", path}, {"text", text}, {"mode", mode}});
  std::string out = json::write(p);
  // Drops the closing brace and puts it back after extra. The comma is added here, so extra begins
  // with its key, as in "ccsid":37.
  if (!extra.empty()) out = out.substr(0, out.size() - 1) + "," + extra + "}";
  return out;
}

TEST(IfsWriteText, GoesOutInChunksThatFitTheFrameFirstWithTheModeThenContinuing) {
  Fixture f;
  f.tree->add_directory("/home/dev1");
  const std::string path = "/home/dev1/a.txt"; // 16 bytes
  ASSERT_EQ(path.size(), 16u);
  std::string text(3'000'000, 'w');
  f.connect();
  // The replace round runs over the file that the create round left behind.
  for (std::string mode : {"create", "replace"}) {
    auto answer = f.serve.answer("ifs.writeText", write_params(path, text, mode));
    auto info = json::parse(f.serve.answer("ifs.info", R"({"name":"dev","path":")" + path + "\"}"));
    // The token in the answer must be the one the entry has after the write, so it is compared
    // with what ifs.info reports next.
    EXPECT_EQ(answer, R"({"change":)" + json::write(*info->find("change")) + R"(,"size":3000000})");
  }
  auto writes = f.writes();
  ASSERT_EQ(writes.size(), 6u);
  // The path counts against the room of 1040384 bytes: less 16 that leaves 1040368. Two such
  // chunks make 2080736, and 919264 remain of the 3000000.
  const std::size_t sizes[] = {1'040'368, 1'040'368, 919'264};
  // 0 is create, 1 is replace and 3 continues the file. The requested mode goes out once per text;
  // repeated on a later chunk, it would start the file over or be refused.
  const std::uint8_t modes[] = {0, 3, 3, 1, 3, 3};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(writes[i].data.size(), sizes[i % 3]) << i;
    EXPECT_EQ(writes[i].mode, modes[i]) << i;
    // The offset stays 0 for the continuing requests too, so it is mode 3 that tells the host
    // where the data belongs.
    EXPECT_EQ(writes[i].offset, 0u);
    EXPECT_EQ(writes[i].data_ccsid, std::optional<std::uint16_t>(1208));
  }
  EXPECT_EQ(f.tree->file(path), bytes_of(text));
}

TEST(IfsWriteText, ACharacterCutByTheChunkEndMovesWholeToTheNextRequest) {
  Fixture f;
  const std::string path = "/cut.txt";
  // The path has 8 bytes, so room is 1040376. The euro sign starts at 1040375 and only its first
  // byte would still fit.
  const std::size_t room = 1'040'384 - path.size();
  std::string text = std::string(room - 1, 'a') + "\u20AC" + "b"; // the euro sign's 3 bytes start at room - 1
  f.connect();
  EXPECT_NE(f.serve.answer("ifs.writeText", write_params(path, text, "create")).find("\"size\":" + std::to_string(text.size())),
            std::string::npos);
  auto writes = f.writes();
  ASSERT_EQ(writes.size(), 2u);
  // The first request stays one byte short of the room, and the second carries the whole sign and
  // the b, four bytes.
  EXPECT_EQ(writes[0].data.size(), room - 1);
  EXPECT_EQ(writes[1].data, bytes_of("\u20AC" "b"));
  EXPECT_EQ(f.tree->file(path), bytes_of(text));
}

TEST(IfsWriteText, AnEmptyTextIsOneRequestWithoutData) {
  Fixture f;
  f.tree->add_file("/e.txt", bytes_of("old"));
  f.connect();
  EXPECT_NE(f.serve.answer("ifs.writeText", write_params("/e.txt", "", "replace", R"("ccsid":37)")).find("\"size\":0"),
            std::string::npos);
  auto writes = f.writes();
  // The request has to go out even with nothing to send, because it is what empties the file.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(writes[0].data.empty());
  EXPECT_EQ(writes[0].mode, 1);
  EXPECT_EQ(writes[0].file_ccsid, 37);
  EXPECT_EQ(f.tree->file("/e.txt"), Bytes{});
}

TEST(IfsWriteText, ExpectWritesOnlyOverTheTokenTheEditorSaw) {
  Fixture f;
  f.tree->add_file("/t.txt", bytes_of("v1"));
  f.tree->set_times("/t.txt", 41, 1);
  f.connect();
  // Missing file: nothing is written.
  EXPECT_EQ(f.serve.answer("ifs.writeText", write_params("/none.txt", "x", "create", R"("expect":"41")")),
            R"({"code":-32020,"data":{"change":null},"message":"changed on the system"})");
  // A stale token: the current one comes back.
  EXPECT_EQ(f.serve.answer("ifs.writeText", write_params("/t.txt", "v2", "replace", R"("expect":"40")")),
            R"({"code":-32020,"data":{"change":"41"},"message":"changed on the system"})");
  // Both refusals came before any WriteFile was sent.
  EXPECT_TRUE(f.writes().empty());
  EXPECT_FALSE(f.tree->exists("/none.txt"));
  // The token the editor saw: written.
  EXPECT_NE(f.serve.answer("ifs.writeText", write_params("/t.txt", "v2", "replace", R"("expect":"41")")).find("\"size\":2"),
            std::string::npos);
  EXPECT_EQ(f.tree->file("/t.txt"), bytes_of("v2"));
}

TEST(IfsWriteText, WithoutExpectNothingIsAskedBeforeTheWrite) {
  Fixture f;
  f.connect();
  EXPECT_NE(f.serve.answer("ifs.writeText", write_params("/n.txt", "new", "create", R"("expect":null)")).find("\"size\":3"),
            std::string::npos);
  // A null expect counts as none, so no look at the file comes first. The Stat follows the write,
  // when the new change token exists.
  EXPECT_EQ(f.after_connect(), (Names{"WriteFile", "Stat"}));
}

TEST(IfsWriteText, ACancelledReplyIsAFailureNotAShortFile) {
  Fixture f;
  f.connect();
  // Nobody asked for this cancel; the status comes from the host alone, and the write must still
  // be reported as failed.
  f.host.host.script(RequestKind::WriteFile, testhost::ScriptedReply{tev::Status::Cancelled, std::nullopt, {}, 1});
  EXPECT_EQ(f.serve.answer("ifs.writeText", write_params("/c.txt", "x", "create")),
            R"({"code":-32010,"data":{"status":"Cancelled"},"message":"Cancelled"})");
}

// --- ifs.info and ifs.list ----------------------------------------------------------------

TEST(IfsInfo, ReportsTheEntryItselfWithItsChangeToken) {
  Fixture f;
  f.tree->add_directory("/d");
  f.tree->add_file("/d/f.txt", bytes_of("abc"), 37);
  f.tree->set_times("/d/f.txt", 42, -5);
  f.tree->add_link("/d/l", "f.txt");
  // The link has times of its own, so the answer shows that it is described itself and not
  // followed: token 43, and its target only as text.
  f.tree->set_times("/d/l", 43, 7);
  f.connect();
  struct Case {
    std::string path, answer;
  } cases[] = {
      {"/d/f.txt", R"({"ccsid":37,"change":"42","kind":"file","modified":-5,"name":"f.txt","owner":"DEVELOPER","size":3})"},
      {"/d/l", R"({"ccsid":1208,"change":"43","kind":"symlink","modified":7,"name":"l","owner":"DEVELOPER","size":0,"target":"f.txt"})"},
      {"/d/none", R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.serve.answer("ifs.info", R"({"name":"dev","path":")" + c.path + "\"}"), c.answer);
}

TEST(IfsInfo, AHostWithoutStampsGivesTheModificationTime) {
  // On a version 5 host the token is m and the modification time, here m-5. The 42 set below does
  // not appear.
  Fixture f(5);
  f.tree->add_file("/old", bytes_of("abc"));
  f.tree->set_times("/old", 42, -5);
  f.connect();
  EXPECT_EQ(f.serve.answer("ifs.info", R"(["dev","/old"])"),
            R"({"ccsid":1208,"change":"m-5","kind":"file","modified":-5,"name":"old","owner":"DEVELOPER","size":3})");
}

TEST(IfsList, GivesEveryEntryInHostOrder) {
  Fixture f;
  f.tree->add_directory("/big");
  // The names run from f10000 to f11233. With five digits throughout, sorting by text and by
  // number gives the same order, and zlink comes after them.
  for (int i = 0; i < 1234; ++i) f.tree->add_file("/big/f" + std::to_string(10000 + i), {});
  f.tree->add_link("/big/zlink", "/elsewhere");
  f.tree->set_times("/big/zlink", 1, -3);
  f.tree->add_directory("/empty");
  f.connect();
  auto list = json::parse(f.serve.answer("ifs.list", R"({"name":"dev","path":"/big","pattern":null})"));
  ASSERT_TRUE(list && list->if_array());
  const auto& entries = *list->if_array();
  ASSERT_EQ(entries.size(), 1235u);
  for (std::size_t i = 0; i < 1234; ++i) ASSERT_EQ(json::write(*entries[i].find("name")), "\"f" + std::to_string(10000 + i) + "\"");
  EXPECT_EQ(json::write(entries[0]), R"({"ccsid":1208,"kind":"file","modified":1002,"name":"f10000","owner":"DEVELOPER","size":0})");
  EXPECT_EQ(json::write(entries[1234]),
            R"({"ccsid":1208,"kind":"symlink","modified":-3,"name":"zlink","owner":"DEVELOPER","size":0,"target":"/elsewhere"})");
  // 1235 entries do not fit one reply; the listing goes on over three requests and still reaches
  // the caller as one array.
  EXPECT_EQ(f.of(RequestKind::ListDirectory).size(), 3u);
  EXPECT_EQ(f.serve.answer("ifs.list", R"(["dev","/empty"])"), "[]");
  // The pattern is the host's to apply.
  auto some = json::parse(f.serve.answer("ifs.list", R"(["dev","/big","f1000*"])"));
  ASSERT_TRUE(some && some->if_array());
  // f1000* leaves one digit open, so it matches f10000 to f10009.
  EXPECT_EQ(some->if_array()->size(), 10u);
}

// --- ifs.resolve and the path changes ------------------------------------------------------

TEST(IfsResolve, FollowsUpToSixteenLinks) {
  Fixture f;
  // /l0 -> l1 -> ... -> l15 -> file: sixteen links; /m0 ... /m16: seventeen.
  for (int i = 0; i < 16; ++i) f.tree->add_link("/l" + std::to_string(i), i == 15 ? "file" : "l" + std::to_string(i + 1));
  for (int i = 0; i < 17; ++i) f.tree->add_link("/m" + std::to_string(i), i == 16 ? "file" : "m" + std::to_string(i + 1));
  f.tree->add_file("/file", {});
  f.tree->add_directory("/d");
  f.tree->add_file("/d/x", {});
  f.tree->add_link("/d/rel", "x");
  f.tree->add_link("/d/abs", "/file");
  f.tree->add_link("/d/dangling", "gone");
  f.connect();
  // A relative target is taken from the link's own directory, so /d/rel leads to /d/x. A link to
  // nothing is an error and does not give the path of the missing target.
  struct Case {
    std::string path, answer;
  } cases[] = {
      {"/l0", R"({"path":"/file"})"},
      {"/m0", R"({"code":-32023,"message":"/m0: more than 16 symbolic links in a row"})"},
      {"/d/rel", R"({"path":"/d/x"})"},
      {"/d/abs", R"({"path":"/file"})"},
      {"/d/x", R"({"path":"/d/x"})"},
      {"/d/dangling", R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.serve.answer("ifs.resolve", R"(["dev",")" + c.path + "\"]"), c.answer) << c.path;
  // Under the root a relative target is joined with one slash.
  for (const auto& r : f.of(RequestKind::GetInfo)) {
    // The path is the first field of a GetInfo payload, so reading one text is enough.
    auto path = ipc::Reader(r.frame.payload.bytes()).text();
    EXPECT_FALSE(path.starts_with("//")) << path;
  }
}

TEST(IfsPathChanges, AnswerNullAndPassTheirFlags) {
  Fixture f;
  f.tree->add_file("/a", bytes_of("A"));
  f.tree->add_file("/b", bytes_of("B"));
  f.connect();
  // The calls build on each other: /b is overwritten with A, renamed to /c and then deleted. Their
  // order cannot be changed.
  auto call = [&](const std::string& method, const std::string& params) { return f.serve.answer(method, params); };
  const std::string exists = R"({"code":-32010,"data":{"status":"Exists"},"message":"Exists"})";
  const std::string not_found = R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})";

  EXPECT_EQ(call("ifs.copy", R"({"name":"dev","from":"/a","to":"/b"})"), exists);
  EXPECT_EQ(call("ifs.copy", R"({"name":"dev","from":"/a","to":"/b","replace":true})"), "null");
  EXPECT_EQ(f.tree->file("/b"), bytes_of("A"));
  EXPECT_EQ(call("ifs.rename", R"(["dev","/b","/a"])"), exists);
  EXPECT_EQ(call("ifs.rename", R"(["dev","/b","/c",false])"), "null");
  EXPECT_FALSE(f.tree->exists("/b"));
  EXPECT_EQ(call("ifs.delete", R"({"name":"dev","path":"/c"})"), "null");
  EXPECT_FALSE(f.tree->exists("/c"));
  // Without parents the missing /x is an error; further down /x/y/z needs no flag, because /x/y
  // exists by then.
  EXPECT_EQ(call("ifs.mkdir", R"({"name":"dev","path":"/x/y"})"), not_found);
  EXPECT_EQ(call("ifs.mkdir", R"({"name":"dev","path":"/x/y","parents":true})"), "null");
  EXPECT_TRUE(f.tree->exists("/x"));
  EXPECT_EQ(call("ifs.mkdir", R"(["dev","/x/y/z"])"), "null");
  EXPECT_TRUE(f.tree->exists("/x/y/z"));
}

// --- the session-layer operations ---------------------------------------------------------

TEST(IfsSessionOps, StatAndDirectoriesForDeployment) {
  Fixture f;
  f.tree->add_file("/s", bytes_of("abc"));
  f.tree->set_times("/s", 42, 3);
  f.connect();
  auto missing = codehost::session_stat_path(f.serve.state(), "dev", "/nothing");
  ASSERT_TRUE(missing) << missing.error().message;
  // A missing path is a success with an empty value, so that a caller can tell it from a failed
  // request.
  EXPECT_FALSE(*missing);
  // The NotFound from the host must not count as a broken session.
  EXPECT_EQ(codehost::find_session(f.serve.state(), "dev")->lock_anyway()->state, codehost::SessionState::Connected);
  auto found = codehost::session_stat_path(f.serve.state(), "dev", "/s");
  ASSERT_TRUE(found && *found);
  EXPECT_EQ((*found)->change, "42");
  EXPECT_EQ((*found)->entry.size, 3u);

  ASSERT_TRUE(codehost::make_directories(f.serve.state(), "dev", "/p/q/r"));
  EXPECT_TRUE(f.tree->exists("/p/q"));
  auto blank = codehost::session_make_directory(f.serve.state(), codehost::DirectoryRequest{"dev", " ", false});
  EXPECT_TRUE(blank); // a path of blanks reaches the host
  EXPECT_TRUE(f.tree->exists(" "));
  // Both the session and the path are bad here. The message names the path, so it is checked
  // before the session is looked up.
  auto empty = codehost::session_make_directory(f.serve.state(), codehost::DirectoryRequest{"nobody", "", false});
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message, "path is empty");
}

TEST(IfsSessionOps, StatNeedsVersionFive) {
  // The sign-on works with version 4; only the operation itself is refused.
  Fixture f(4);
  f.connect();
  auto old = codehost::session_stat_path(f.serve.state(), "dev", "/s");
  ASSERT_FALSE(old);
  EXPECT_EQ(servetest::outcome_text(std::unexpected(old.error())),
            R"({"code":-32001,"data":{"version":4},"message":"TEV version 5 not available on this server"})");
}

// --- file content does not linger ---------------------------------------------------------

std::atomic<int> g_marked_wipes{0};
// The observer has to be a plain function, so it counts in a global, which is atomic because wipes
// may come from other threads. It is handed the bytes while they are still readable and counts
// only buffers that hold the marker.
void count_marked(std::span<const std::uint8_t> contents) {
  std::string_view seen(reinterpret_cast<const char*>(contents.data()), contents.size());
  if (seen.find("MARK-7f3a") != std::string_view::npos) ++g_marked_wipes;
}

TEST(IfsContent, ReadAndWrittenBytesAreWipedBeforeRelease) {
  Fixture f;
  f.tree->add_file("/secret.txt", bytes_of("MARK-7f3a file content"));
  f.connect();
  support::testing::set_secret_wipe_observer(count_marked);
  g_marked_wipes = 0;
  EXPECT_EQ(text_of(f.read_text("/secret.txt")), "MARK-7f3a file content");
  // The reply payload, the chunk's data and the file buffer.
  int after_read = g_marked_wipes.load();
  // A lower bound, since further copies of the content may be wiped as well.
  EXPECT_GE(after_read, 3);
  // Starts again from zero so that the wipes of the read do not count for the write.
  g_marked_wipes = 0;
  EXPECT_NE(f.serve.answer("ifs.writeText", write_params("/w.txt", "MARK-7f3a written", "create")).find("size"), std::string::npos);
  // The request's data copy and the encoded request.
  EXPECT_GE(g_marked_wipes.load(), 2);
  // The observer is process-wide and would otherwise stay in place for the tests that follow.
  support::testing::set_secret_wipe_observer(nullptr);
}

} // namespace
