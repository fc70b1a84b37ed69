// spool.readText and spool.download against the TEV test host over TLS: the pages asked for and
// answered, the reply faults with their texts, the SCS batches, progress, running and made-up
// download ids, cancels, the one re-read of a batch lost with its connection, and a local file
// that only a complete copy replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "code-host/serve/spool/download.hpp"
#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace {

namespace fs = std::filesystem;
using tev::RequestKind;

// The demo host's first spooled file, QSYSPRT of job 100000/DEVELOPER/QPADEV0.
const ipc::SpooledFileId kFile{ipc::JobId{"QPADEV0", "DEVELOPER", "100000"}, "QSYSPRT", 1};
const std::string kId = R"({"job":{"name":"QPADEV0","user":"DEVELOPER","number":"100000"},"file":"QSYSPRT","number":1})";

// The pages of a spooled file of `count` pages, each its own text.
std::vector<std::string> numbered_pages(std::size_t count) {
  std::vector<std::string> pages;
  for (std::size_t n = 1; n <= count; ++n) pages.push_back("<page " + std::to_string(n) + ">");
  return pages;
}

std::string joined(const std::vector<std::string>& pages, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t n = first; n <= last; ++n) out += pages[n - 1];
  return out;
}

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) {
    host.host.add_area(area);
    fs::create_directories(dir);
  }
  ~Fixture() { fs::remove_all(dir); }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo());
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("spool-read-" + std::to_string(::getpid()));

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // The first spooled file gets these pages.
  void set_pages(std::vector<std::string> pages) {
    area->change([&](testhost::WorkModel& m) { m.spooled_files[0].pages = std::move(pages); });
  }
  void set_contents(std::string contents, std::uint32_t pages) {
    area->change([&](testhost::WorkModel& m) {
      m.spooled_files[0].contents = std::move(contents);
      m.spooled_files[0].file.pages = pages;
    });
  }
  std::vector<tev::SpoolReadRequest> reads() const {
    std::vector<tev::SpoolReadRequest> out;
    const auto& info = tev::request_kind_info(RequestKind::ReadSpooledFile);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<tev::SpoolReadRequest>(r.frame.payload.bytes()));
    return out;
  }
  bool wait_for_reads(std::size_t n) {
    const auto& info = tev::request_kind_info(RequestKind::ReadSpooledFile);
    return host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
      return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
               return r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode;
             })) >= n;
    });
  }
  std::size_t cancels() const {
    std::size_t n = 0;
    for (const auto& r : host.host.received()) n += r.frame.kind == tev::FrameKind::Cancel;
    return n;
  }
  std::string read_text(const std::string& pages = "") {
    serve.start("spool.readText", R"({"name":"dev","id":)" + kId + pages + "}", ++next_id);
    return serve.answer_to(next_id);
  }
  std::string download_params(const std::string& format, const fs::path& to, const std::string& extra = "") const {
    return R"({"name":"dev","id":)" + kId + R"(,"format":")" + format + R"(","to":")" + to.generic_string() + "\"" + extra + "}";
  }
  std::string download(const std::string& format, const fs::path& to, const std::string& extra = "") {
    serve.start("spool.download", download_params(format, to, extra), ++next_id);
    return serve.answer_to(next_id);
  }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  long long next_id = 0;
};

// --- spool.readText ---------------------------------------------------------------------------

TEST(SpoolReadText, AbsentPagesReadTheWholeFileAsText) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.read_text(), R"({"firstPage":1,"lastPage":1,"pages":1,"text":"QSYSPRT: page 1 of 1\n"})");
  EXPECT_EQ(f.read_text(R"(,"firstPage":null,"lastPage":null)"), R"({"firstPage":1,"lastPage":1,"pages":1,"text":"QSYSPRT: page 1 of 1\n"})");
  EXPECT_EQ(f.reads(), (std::vector<tev::SpoolReadRequest>{{kFile, tev::ReadFormat::Text, 1, 0}, {kFile, tev::ReadFormat::Text, 1, 0}}));
}

TEST(SpoolReadText, TheAnswerNamesThePagesTheHostCovered) {
  Fixture f;
  const auto pages = numbered_pages(5);
  f.set_pages(pages);
  f.connect();
  struct Case {
    const char* params;
    std::uint32_t sent_first, sent_last;
    const char* first;
    const char* last;
    std::string text;
  };
  const Case cases[] = {
      {R"(,"firstPage":2,"lastPage":3)", 2, 3, "2", "3", joined(pages, 2, 3)},
      {R"(,"firstPage":3,"lastPage":3)", 3, 3, "3", "3", joined(pages, 3, 3)},
      {R"(,"firstPage":4)", 4, 0, "4", "5", joined(pages, 4, 5)},
      {R"(,"lastPage":0)", 1, 0, "1", "5", joined(pages, 1, 5)},
      // Past the end: both are clamped to the page count.
      {R"(,"firstPage":2,"lastPage":99)", 2, 99, "2", "5", joined(pages, 2, 5)},
      {R"(,"firstPage":9)", 9, 0, "5", "5", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.read_text(c.params), std::string(R"({"firstPage":)") + c.first + R"(,"lastPage":)" + c.last +
                                         R"(,"pages":5,"text":")" + c.text + "\"}")
        << c.params;
    EXPECT_EQ(f.reads().back(), (tev::SpoolReadRequest{kFile, tev::ReadFormat::Text, c.sent_first, c.sent_last})) << c.params;
  }
}

TEST(SpoolReadText, AnEmptyFileAnswersPageZeroWithTheTextTheHostSent) {
  Fixture f;
  f.set_contents("banner only", 0);
  f.connect();
  EXPECT_EQ(f.read_text(), R"({"firstPage":0,"lastPage":0,"pages":0,"text":"banner only"})");
  EXPECT_EQ(f.read_text(R"(,"firstPage":2,"lastPage":4)"), R"({"firstPage":0,"lastPage":0,"pages":0,"text":"banner only"})");
}

TEST(SpoolReadText, BytesThatAreNotUtf8BecomeOneReplacementEachMaximalSubpart) {
  Fixture f;
  // A cut three-byte sequence, a lone continuation byte, a byte that starts nothing, then a
  // whole sequence.
  f.set_contents(std::string("a\xE2\x82") + "b\x80" + "c\xFF" + "\xC3\xA9", 1);
  f.connect();
  EXPECT_EQ(f.read_text(), "{\"firstPage\":1,\"lastPage\":1,\"pages\":1,\"text\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xC3\xA9\"}");
}

// A read reply's payload: format, page count, data length, data.
testhost::Bytes read_payload(std::uint8_t format, std::uint32_t pages, const std::string& data) {
  testhost::Bytes b{format};
  for (std::uint32_t v : {pages, static_cast<std::uint32_t>(data.size())})
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(SpoolReadText, ReplyFaultsAreAnsweredWithTheCodecTexts) {
  Fixture f;
  f.connect();
  auto cut = [](testhost::Bytes b, std::size_t n) {
    b.resize(n);
    return b;
  };
  const auto whole = read_payload(1, 1, "xy");
  auto longer = whole;
  longer.push_back(0);
  struct Case {
    testhost::Bytes payload;
    const char* message;
  };
  const Case cases[] = {
      {{}, "message truncated at byte 0"},
      {cut(whole, 3), "message truncated at byte 1"},
      {cut(whole, 7), "message truncated at byte 5"},
      {cut(whole, 10), "message truncated at byte 9"},
      {read_payload(3, 1, "xy"), "unknown tag 3 for ReadFormat"},
      {longer, "1 byte(s) after the message"},
  };
  for (const auto& c : cases) {
    f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, c.payload, 1});
    EXPECT_EQ(f.read_text(), std::string(R"({"code":-32011,"message":")") + c.message + "\"}");
  }
  // A refusal is the host's, whatever its payload.
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::NotFound, std::nullopt, whole, 1});
  EXPECT_EQ(f.read_text(), R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})");
  // A reply in several parts is one reply.
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, read_payload(1, 2, "in parts"), 3});
  EXPECT_EQ(f.read_text(), R"({"firstPage":1,"lastPage":2,"pages":2,"text":"in parts"})");
}

TEST(SpoolReadText, AHostOfVersion2IsRefusedWithNothingSent) {
  auto model = testhost::host_model();
  model.version = 2;
  Fixture f(model);
  f.connect();
  const std::string refused = R"({"code":-32001,"data":{"version":2},"message":"TEV version 3 not available on this server"})";
  EXPECT_EQ(f.read_text(), refused);
  EXPECT_EQ(f.download("text", f.dir / "out.txt"), refused);
  EXPECT_TRUE(f.reads().empty());
  EXPECT_EQ(f.entries(), 0u);
}

TEST(SpoolReadText, TheSessionAnswersOtherMethodsWhileAReadIsHeldBack) {
  Fixture f;
  f.connect();
  auto gate = f.host.host.hold(RequestKind::ReadSpooledFile);
  f.serve.start("spool.readText", R"(["dev",)" + kId + "]", 50);
  ASSERT_TRUE(f.wait_for_reads(1));
  EXPECT_EQ(f.serve.answer("spool.release", R"({"name":"dev","id":)" + kId + "}"), "null");
  EXPECT_EQ(f.serve.answer_to(50, std::chrono::milliseconds(100)), "");
  gate->release();
  EXPECT_EQ(f.serve.answer_to(50), R"({"firstPage":1,"lastPage":1,"pages":1,"text":"QSYSPRT: page 1 of 1\n"})");
}

// --- spool.download ---------------------------------------------------------------------------

TEST(SpoolDownload, TextAndPdfAreReadWholeAndMadeUpIdsCountFromOne) {
  Fixture f;
  f.set_contents("three pages of text", 3);
  f.connect();
  EXPECT_EQ(f.download("text", f.dir / "a.txt"), R"({"pages":3,"size":19})");
  EXPECT_EQ(f.download("pdf", f.dir / "a.pdf"), R"({"pages":3,"size":19})");
  EXPECT_EQ(content(f.dir / "a.txt"), "three pages of text");
  // `to` is trimmed; the format may be the one-member object form.
  f.serve.start("spool.download",
                R"({"name":"dev","id":)" + kId + R"(,"format":{"pdf":null},"to":"  )" + (f.dir / "b.pdf").generic_string() + " \"}", 90);
  EXPECT_EQ(f.serve.answer_to(90), R"({"pages":3,"size":19})");
  EXPECT_EQ(content(f.dir / "b.pdf"), "three pages of text");
  EXPECT_EQ(f.entries(), 3u);
  EXPECT_EQ(f.reads(), (std::vector<tev::SpoolReadRequest>{{kFile, tev::ReadFormat::Text, 1, 0},
                                                          {kFile, tev::ReadFormat::Pdf, 1, 0},
                                                          {kFile, tev::ReadFormat::Pdf, 1, 0}}));
  EXPECT_EQ(f.serve.notes("spool.progress"), (std::vector<std::string>{R"({"download":"d1","pages":3,"total":3})",
                                                                       R"({"download":"d2","pages":3,"total":3})",
                                                                       R"({"download":"d3","pages":3,"total":3})"}));
}

// Never moves: every report after the first comes within 250 ms.
class FrozenClock final : public tev::ExchangeClock {
public:
  tev::Instant now() const override { return {}; }
  void sleep_for(tev::Duration) const override {}
};

TEST(SpoolDownload, ScsIsReadTwentyFivePagesAtATimeWithOneReportWithinAQuarterSecond) {
  Fixture f;
  const auto pages = numbered_pages(60);
  f.set_pages(pages);
  f.connect();
  codehost::spool::DownloadParams p{"dev", {}, codehost::spool::DownloadFormat::Scs, (f.dir / "f.scs").generic_string(), std::nullopt};
  auto decoded = json::parse(kId);
  p.id = *codehost::read_spooled_file_id_dto(*decoded);
  std::atomic<bool> cancel{false};
  auto done = codehost::download_spooled_file(f.serve.state(), p, "x", cancel, std::make_shared<FrozenClock>());
  ASSERT_TRUE(done) << done.error().message;
  EXPECT_EQ(done->pages, 60u);
  EXPECT_EQ(done->size, joined(pages, 1, 60).size());
  EXPECT_EQ(content(f.dir / "f.scs"), joined(pages, 1, 60));
  EXPECT_EQ(f.reads(), (std::vector<tev::SpoolReadRequest>{{kFile, tev::ReadFormat::Scs, 1, 25},
                                                          {kFile, tev::ReadFormat::Scs, 26, 50},
                                                          {kFile, tev::ReadFormat::Scs, 51, 75}}));
  EXPECT_EQ(f.serve.notes("spool.progress"), (std::vector<std::string>{R"({"download":"x","pages":25,"total":60})"}));
  // Through the method, with the real clock: the same batches and the pages of the file.
  EXPECT_EQ(f.download("scs", f.dir / "g.scs"), R"({"pages":60,"size":)" + std::to_string(done->size) + "}");
  EXPECT_EQ(f.reads().size(), 6u);
}

TEST(SpoolDownload, ACancelBeforeTheFirstRequestSendsNothingAndKeepsTheFile) {
  Fixture f;
  f.connect();
  const fs::path to = f.dir / "keep.txt";
  std::ofstream(to) << "the user's work";
  codehost::spool::DownloadParams p{"dev", {}, codehost::spool::DownloadFormat::Text, to.generic_string(), std::nullopt};
  auto decoded = json::parse(kId);
  p.id = *codehost::read_spooled_file_id_dto(*decoded);
  std::atomic<bool> cancel{true};
  auto done = codehost::download_spooled_file(f.serve.state(), p, "early", cancel, tev::monotonic_clock());
  ASSERT_FALSE(done);
  EXPECT_EQ(servetest::outcome_text(std::unexpected(done.error())),
            R"({"code":-32040,"data":{"download":"early","pages":0},"message":"cancelled"})");
  EXPECT_TRUE(f.reads().empty());
  EXPECT_EQ(content(to), "the user's work");
  EXPECT_EQ(f.entries(), 1u);
}

TEST(SpoolDownload, ACancelWhileAReplyIsAwaitedSendsOneCancelHoweverOftenItIsAsked) {
  Fixture f;
  f.connect();
  const fs::path to = f.dir / "keep.txt";
  std::ofstream(to) << "the user's work";
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::UntilCancel{});
  f.serve.start("spool.download", f.download_params("text", to, R"(,"download":"c")"), 7);
  ASSERT_TRUE(f.wait_for_reads(1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.serve.answer("spool.cancel", R"({"name":"any","download":"c"})"), "null");
  EXPECT_EQ(f.serve.answer_to(7), R"({"code":-32040,"data":{"download":"c","pages":0},"message":"cancelled"})");
  EXPECT_EQ(f.cancels(), 1u);
  EXPECT_EQ(content(to), "the user's work");
  EXPECT_EQ(f.entries(), 1u);
  EXPECT_TRUE(f.serve.notes("spool.progress").empty());
}

TEST(SpoolDownload, AReplyThatArrivesAfterTheCancelIsNotWritten) {
  Fixture f;
  f.set_pages(numbered_pages(60));
  f.connect();
  const fs::path to = f.dir / "keep.scs";
  std::ofstream(to) << "the user's work";
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt,
                                                                           read_payload(0, 60, joined(numbered_pages(60), 1, 25)), 1});
  auto gate = f.host.host.hold(RequestKind::ReadSpooledFile);
  f.serve.start("spool.download", f.download_params("scs", to, R"(,"download":"late")"), 8);
  ASSERT_TRUE(f.wait_for_reads(2));
  EXPECT_EQ(f.serve.answer("spool.cancel", R"(["dev","late"])"), "null");
  ASSERT_TRUE(f.host.host.wait_for([](const std::vector<testhost::ReceivedFrame>& frames) {
    return std::any_of(frames.begin(), frames.end(), [](const testhost::ReceivedFrame& r) { return r.frame.kind == tev::FrameKind::Cancel; });
  }));
  gate->release(); // the held reply is an Ok one, with the data of pages 26-50
  EXPECT_EQ(f.serve.answer_to(8), R"({"code":-32040,"data":{"download":"late","pages":25},"message":"cancelled"})");
  EXPECT_EQ(content(to), "the user's work");
  EXPECT_EQ(f.entries(), 1u);
  EXPECT_EQ(f.serve.notes("spool.progress"), (std::vector<std::string>{R"({"download":"late","pages":25,"total":60})"}));
}

TEST(SpoolDownload, RunningIdsAreRefusedAndFreeAgainOnceAnswered) {
  Fixture f;
  f.connect();
  auto gate = f.host.host.hold(RequestKind::ReadSpooledFile);
  f.serve.start("spool.download", f.download_params("text", f.dir / "one", R"(,"download":"d1")"), 1);
  ASSERT_TRUE(f.wait_for_reads(1));
  // The same id given again, and the first made-up id, meet the running one.
  f.serve.start("spool.download", f.download_params("text", f.dir / "two", R"(,"download":"d1")"), 2);
  EXPECT_EQ(f.serve.answer_to(2), R"({"code":-32602,"message":"download d1 is running"})");
  f.serve.start("spool.download", f.download_params("text", f.dir / "two"), 3);
  EXPECT_EQ(f.serve.answer_to(3), R"({"code":-32602,"message":"download d1 is running"})");
  gate->release();
  EXPECT_EQ(f.serve.answer_to(1), R"({"pages":1,"size":21})");
  f.serve.start("spool.download", f.download_params("text", f.dir / "two", R"(,"download":"d1")"), 4);
  EXPECT_EQ(f.serve.answer_to(4), R"({"pages":1,"size":21})");
  f.serve.start("spool.download", f.download_params("text", f.dir / "three"), 5);
  EXPECT_EQ(f.serve.answer_to(5), R"({"pages":1,"size":21})");
  EXPECT_EQ(f.serve.notes("spool.progress").back(), R"({"download":"d2","pages":1,"total":1})");
  EXPECT_EQ(f.entries(), 3u);
}

TEST(SpoolDownload, AWorkerThatCannotStartFreesItsId) {
  Fixture f;
  f.connect();
  codehost::testing::fail_worker_starts(true);
  f.serve.start("spool.download", f.download_params("text", f.dir / "a", R"(,"download":"same")"), 1);
  f.serve.start("spool.readText", R"(["dev",)" + kId + "]", 2);
  codehost::testing::fail_worker_starts(false);
  EXPECT_EQ(f.serve.answer_to(1), R"({"code":-32603,"message":"the method ended without a reply"})");
  EXPECT_EQ(f.serve.answer_to(2), R"({"code":-32603,"message":"the method ended without a reply"})");
  f.serve.start("spool.download", f.download_params("text", f.dir / "a", R"(,"download":"same")"), 3);
  EXPECT_EQ(f.serve.answer_to(3), R"({"pages":1,"size":21})");
}

TEST(SpoolDownload, ABatchDroppedByTheSystemIsReadOnceMoreAfterANewSignOn) {
  Fixture f;
  f.connect();
  const std::size_t before = f.serve.notes().size();
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::DropConnection{});
  EXPECT_EQ(f.download("text", f.dir / "a.txt"), R"({"pages":1,"size":21})");
  EXPECT_EQ(content(f.dir / "a.txt"), "QSYSPRT: page 1 of 1\n");
  EXPECT_EQ(f.reads().size(), 2u);
  EXPECT_EQ(f.host.host.connections(), 2u);
  auto lines = f.serve.logs().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[info] tev: pages 1-0 lost with the connection (connection closed (by the system)); reading them once more"),
            lines.end());
  // The session went through a new sign-on before the second read.
  auto notes = f.serve.notes();
  ASSERT_GT(notes.size(), before);
  EXPECT_NE(notes.back().find("\"connected\""), std::string::npos);

  // Dropped twice: the download ends with the host error, and the file there stays as it was.
  const fs::path to = f.dir / "keep.txt";
  std::ofstream(to) << "the user's work";
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::DropConnection{});
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::DropConnection{});
  EXPECT_EQ(f.download("text", to), R"x({"code":-32011,"message":"connection closed (by the system)"})x");
  EXPECT_EQ(f.reads().size(), 4u);
  EXPECT_EQ(content(to), "the user's work");
  EXPECT_EQ(f.entries(), 2u);
}

TEST(SpoolDownload, AConnectionClosedForAnotherReasonIsNotReadAgain) {
  Fixture f;
  f.connect();
  // A frame whose length passes the limit: the connection ends as unreadable.
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::RawBytes{{0xFF, 0xFF, 0xFF, 0x7F}});
  const std::string answer = f.download("text", f.dir / "a.txt");
  EXPECT_NE(answer.find(R"("code":-32011)"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("by the system"), std::string::npos) << answer;
  EXPECT_EQ(f.reads().size(), 1u);
  EXPECT_EQ(f.entries(), 0u);
}

TEST(SpoolDownload, AHostRefusalOrABadReplyKeepsTheExistingFile) {
  Fixture f;
  f.connect();
  const fs::path to = f.dir / "keep.txt";
  std::ofstream(to) << "the user's work";
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::NotFound, std::nullopt, {}, 1});
  EXPECT_EQ(f.download("text", to), R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})");
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, read_payload(1, 1, "x"), 1});
  f.host.host.script(RequestKind::ReadSpooledFile, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {1, 1, 0}, 1});
  EXPECT_EQ(f.download("text", to), R"({"pages":1,"size":1})");
  EXPECT_EQ(f.download("text", to), R"({"code":-32011,"message":"message truncated at byte 1"})");
  EXPECT_EQ(content(to), "x");
  EXPECT_EQ(f.entries(), 1u);
}

// --- what the copies leave in memory ----------------------------------------------------------

std::atomic<bool> g_marker_wiped{false};
void watch_for_marker(std::span<const std::uint8_t> contents) {
  static constexpr std::string_view kMarker = "PAYROLL-4711";
  std::string_view text(reinterpret_cast<const char*>(contents.data()), contents.size());
  if (text.find(kMarker) != std::string_view::npos) g_marker_wiped = true;
}

TEST(SpoolSecrets, PayloadsAndChunkDataAreWipedWhenReleased) {
  Fixture f;
  f.set_contents("salary list PAYROLL-4711", 1);
  f.connect();
  support::testing::set_secret_wipe_observer(watch_for_marker);
  for (const char* format : {"text", "scs"}) {
    g_marker_wiped = false;
    EXPECT_EQ(f.download(format, f.dir / "p"), R"({"pages":1,"size":24})");
    EXPECT_TRUE(g_marker_wiped) << format;
  }
  g_marker_wiped = false;
  EXPECT_NE(f.read_text().find("PAYROLL-4711"), std::string::npos);
  EXPECT_TRUE(g_marker_wiped);
  support::testing::set_secret_wipe_observer(nullptr);
}

} // namespace
