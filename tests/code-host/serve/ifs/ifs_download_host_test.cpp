// ifs.download against the TEV test host over TLS: the chunks, the notifications before the
// answer, the cancel while a chunk is awaited, running names, and a local file that is only
// replaced by a complete download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/ifs_tree.hpp"
#include "tev-client/ifs/ifs_records.hpp"

namespace {

namespace fs = std::filesystem;
using tev::RequestKind;

// The destructor body removes the directory while the members still live; after that serve goes
// first, then the host, then the tree, so serve does not outlive the host it is connected to. The
// process id in the directory name keeps test processes running side by side apart.
struct Fixture {
  Fixture() {
    host.host.add_area(tree);
    fs::create_directories(dir);
  }
  ~Fixture() { fs::remove_all(dir); }
  std::shared_ptr<testhost::IfsTree> tree = std::make_shared<testhost::IfsTree>();
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("ifs-download-" + std::to_string(::getpid()));

  // ASSERT_NE leaves only this function: a failed connect is recorded, and the test body still
  // runs on.
  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // The parts are joined without JSON escaping, so path and to must hold no quotes or backslashes.
  // extra goes in before the closing brace and has to bring its own leading comma.
  std::string params(const std::string& path, const fs::path& to, const std::string& extra = "") const {
    return R"({"name":"dev","path":")" + path + R"(","to":")" + to.generic_string() + "\"" + extra + "}";
  }
  // Service and opcode together pick out the ReadFile requests. The decoded record is dereferenced
  // at once, so each of these payloads must decode.
  std::vector<tev::ReadFileRequest> reads() const {
    std::vector<tev::ReadFileRequest> out;
    const auto& info = tev::request_kind_info(RequestKind::ReadFile);
    for (const auto& r : host.host.requests())
      if (r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<tev::ReadFileRequest>(r.frame.payload.bytes()));
    return out;
  }
  // Waits for at least n reads counted from the start of the connection, not from this call. The
  // frame kind is checked too because the host's list also holds frames that are no requests, such
  // as a Cancel.
  bool wait_for_reads(std::size_t n) {
    const auto& info = tev::request_kind_info(RequestKind::ReadFile);
    return host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
      return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
               return r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode;
             })) >= n;
    });
  }
  // Counts what lies directly in the directory, so a temporary file left beside the target would
  // raise the number.
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  // The position of the first message with this text in the output.
  std::size_t position(const std::string& text) const { return serve.written().find(text); }
};

// A missing file gives the same empty string as an empty one. Where that matters, the tests look
// at entries() as well.
std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(IfsDownload, CopiesTheFileInChunksAndEndsBeforeTheAnswer) {
  Fixture f;
  std::vector<std::uint8_t> bytes(3 * 1048576);
  // The second term shifts the 256-byte cycle at every 4096 bytes: byte 0 is 0, byte 4096 is 1. A
  // block put in the wrong place within a chunk therefore shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
  f.tree->add_file("/big.bin", bytes, 65535);
  f.connect();
  const fs::path to = f.dir / "big.bin";
  f.serve.start("ifs.download", f.params("/big.bin", to), 7);
  EXPECT_EQ(f.serve.answer_to(7), R"({"size":3145728})");
  EXPECT_EQ(content(to), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(f.entries(), 1u);
  auto reads = f.reads();
  // 3145728 bytes are exactly three chunks, so the end is known from the size and no fourth read
  // goes out to find it.
  ASSERT_EQ(reads.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reads[i].offset, i * 1048576);
    EXPECT_EQ(reads[i].length, 1048576u);
    // The bytes are copied as they are; ifs.readText, in contrast, asks the host for 1208.
    EXPECT_EQ(reads[i].data_ccsid, std::nullopt);
  }
  auto progress = f.serve.notes("ifs.progress");
  ASSERT_FALSE(progress.empty());
  // Only the first notification is pinned, not how many follow. The request gave no transfer name,
  // so the counter supplied t1.
  EXPECT_EQ(progress[0], R"({"done":1048576,"path":"/big.bin","total":3145728,"transfer":"t1"})");
  EXPECT_EQ(f.serve.notes("ifs.transferEnded"), (std::vector<std::string>{R"({"outcome":"done","transfer":"t1"})"}));
  // A missing end would give npos and fail here. A missing answer would pass, but answer_to(7) has
  // already ruled that out.
  EXPECT_LT(f.position("ifs.transferEnded"), f.position(R"("id":7)"));
}

TEST(IfsDownload, AFailedDownloadLeavesTheExistingFileAsItWas) {
  Fixture f;
  f.connect();
  const fs::path to = f.dir / "keep.txt";
  std::ofstream(to) << "the user's work";
  // A null transfer counts as none given, so this download becomes t1.
  f.serve.start("ifs.download", f.params("/missing", to, R"(,"transfer":null)"), 1);
  EXPECT_EQ(f.serve.answer_to(1), R"({"code":-32010,"data":{"status":"NotFound"},"message":"NotFound"})");
  // The unknown session is met only after the transfer has its name, which is why t2 is used up
  // and gets an end of its own.
  f.serve.start("ifs.download", R"({"name":"nobody","path":"/x","to":")" + to.generic_string() + "\"}", 2);
  EXPECT_EQ(f.serve.answer_to(2), R"({"code":-32002,"message":"nobody is not connected"})");
  EXPECT_EQ(content(to), "the user's work");
  EXPECT_EQ(f.entries(), 1u);
  EXPECT_EQ(f.serve.notes("ifs.transferEnded"),
            (std::vector<std::string>{R"({"message":"NotFound","outcome":"error","transfer":"t1"})",
                                      R"({"message":"nobody is not connected","outcome":"error","transfer":"t2"})"}));
}

TEST(IfsDownload, ACancelWhileAChunkIsAwaitedSendsOneCancel) {
  Fixture f;
  f.tree->add_file("/f", {'a', 'b', 'c'});
  f.connect();
  f.host.host.script(RequestKind::ReadFile, testhost::UntilCancel{});
  const fs::path to = f.dir / "f";
  f.serve.start("ifs.download", f.params("/f", to, R"(,"transfer":"dl")"), 3);
  // The cancel must not overtake the read: only with a chunk in flight is there a request on the
  // host for a Cancel frame to stop.
  ASSERT_TRUE(f.wait_for_reads(1));
  // The session here is dev, not any: the transfer is found by its own name alone.
  EXPECT_EQ(f.serve.answer("ifs.cancel", R"({"name":"any","transfer":"dl"})"), "null");
  // The offset is 0 because no chunk had arrived when the cancel came.
  EXPECT_EQ(f.serve.answer_to(3), R"({"code":-32022,"data":{"offset":0,"transfer":"dl"},"message":"cancelled"})");
  std::size_t cancels = 0;
  for (const auto& r : f.host.host.received()) cancels += r.frame.kind == tev::FrameKind::Cancel;
  EXPECT_EQ(cancels, 1u);
  EXPECT_EQ(f.serve.notes("ifs.transferEnded"), (std::vector<std::string>{R"({"outcome":"cancelled","transfer":"dl"})"}));
  EXPECT_LT(f.position("ifs.transferEnded"), f.position(R"("id":3)"));
  EXPECT_EQ(f.entries(), 0u);
  // An unknown name is no error.
  EXPECT_EQ(f.serve.answer("ifs.cancel", R"(["nobody","dl"])"), "null");
}

TEST(IfsDownload, ARunningNameIsRefusedAndTheRunningOneGoesOn) {
  Fixture f;
  f.tree->add_file("/f", {'x'});
  f.connect();
  // With the reads held back, the first download stays running until the gate opens, so both
  // refusals below meet a live t1.
  auto gate = f.host.host.hold(RequestKind::ReadFile);
  f.serve.start("ifs.download", f.params("/f", f.dir / "one"), 1);
  ASSERT_TRUE(f.wait_for_reads(1));
  f.serve.start("ifs.download", f.params("/f", f.dir / "two", R"(,"transfer":"t1")"), 2);
  EXPECT_EQ(f.serve.answer_to(2), R"({"code":-32602,"message":"transfer t1 is running"})");
  f.serve.start("ifs.download", f.params("/f", f.dir / "three", R"(,"transfer":"")"), 3);
  EXPECT_EQ(f.serve.answer_to(3), R"({"code":-32602,"message":"transfer is empty"})");
  gate->release();
  EXPECT_EQ(f.serve.answer_to(1), R"({"size":1})");
  EXPECT_EQ(content(f.dir / "one"), "x");
  // Once ended, the name is free; a given name does not move the counter.
  f.serve.start("ifs.download", f.params("/f", f.dir / "two", R"(,"transfer":"t1")"), 4);
  EXPECT_EQ(f.serve.answer_to(4), R"({"size":1})");
  f.serve.start("ifs.download", f.params("/f", f.dir / "three"), 5);
  EXPECT_EQ(f.serve.answer_to(5), R"({"size":1})");
  auto ended = f.serve.notes("ifs.transferEnded");
  // The three ends belong to requests 1, 4 and 5; the two refused ones announce none.
  ASSERT_EQ(ended.size(), 3u);
  // The second generated name is t2 although four downloads were asked for in between or before:
  // neither the refusals nor the given t1 used up a number.
  EXPECT_EQ(ended[2], R"({"outcome":"done","transfer":"t2"})");
}

} // namespace

namespace {

TEST(IfsTransfers, AThreadThatCannotStartFreesTheNameAndAnswersWithoutAnEnd) {
  Fixture f;
  f.tree->add_file("/f", {'x'});
  f.connect();
  // The switch is global and must be turned off again, or the third download below could not get
  // its thread either.
  codehost::testing::fail_worker_starts(true);
  f.serve.start("ifs.download", f.params("/f", f.dir / "a", R"(,"transfer":"same")"), 1);
  // It takes the same name on purpose: had the failed download kept it, the answer would be that
  // the transfer is running.
  f.serve.start("ifs.upload", R"({"name":"dev","from":"/nowhere","path":"/u","mode":"create","transfer":"same"})", 2);
  codehost::testing::fail_worker_starts(false);
  EXPECT_EQ(f.serve.answer_to(1), R"({"code":-32603,"message":"the method ended without a reply"})");
  EXPECT_EQ(f.serve.answer_to(2), R"({"code":-32603,"message":"the method ended without a reply"})");
  EXPECT_TRUE(f.serve.notes("ifs.transferEnded").empty());
  f.serve.start("ifs.download", f.params("/f", f.dir / "a", R"(,"transfer":"same")"), 3);
  EXPECT_EQ(f.serve.answer_to(3), R"({"size":1})");
}

} // namespace
