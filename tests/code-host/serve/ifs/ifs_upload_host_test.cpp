// ifs.upload against the TEV test host over TLS: where a resume goes on, the chunks and their
// mode bytes, the notifications before the answer, and the deployment's upload without progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/ifs/ifs_transfer_methods.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/ifs_tree.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/ifs/ifs_records.hpp"

namespace {

namespace fs = std::filesystem;
using tev::RequestKind;
using Bytes = std::vector<std::uint8_t>;

struct Fixture {
  Fixture() {
    host.host.add_area(tree);
    fs::create_directories(dir);
    connect();
  }
  ~Fixture() { fs::remove_all(dir); }
  std::shared_ptr<testhost::IfsTree> tree = std::make_shared<testhost::IfsTree>();
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("ifs-upload-" + std::to_string(::getpid()));
  long long next_id = 1;

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  fs::path local(const std::string& name, const Bytes& bytes) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  std::string upload(const fs::path& from, const std::string& path, const std::string& mode) {
    long long id = next_id++;
    serve.start("ifs.upload", R"({"name":"dev","from":")" + from.generic_string() + R"(","path":")" + path + R"(","mode":")" + mode + "\"}", id);
    return serve.answer_to(id);
  }
  std::vector<tev::WriteFileRequest> writes() const {
    std::vector<tev::WriteFileRequest> out;
    const auto& info = tev::request_kind_info(RequestKind::WriteFile);
    for (const auto& r : host.host.requests())
      if (r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<tev::WriteFileRequest>(r.frame.payload.bytes()));
    return out;
  }
};

Bytes pattern(std::size_t n, int seed = 0) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>('a' + (i + seed) % 26);
  return out;
}

TEST(IfsUpload, ResumeGoesOnWhereTheHostFileStops) {
  struct Case {
    const char* what;
    std::optional<std::size_t> host_size;
    std::string answer;
    std::size_t writes;
    std::uint8_t first_mode;
    std::uint64_t first_offset;
    std::string first_progress;
  } cases[] = {
      {"longer host file: replace from 0", 250, R"({"size":100})", 1, 1, 0, R"("done":0)"},
      {"same size: nothing to send", 100, R"({"size":100})", 0, 0, 0, R"("done":100)"},
      {"shorter host file: at its end", 40, R"({"size":100})", 1, 2, 40, R"("done":40)"},
      {"missing host file: replace", std::nullopt, R"({"size":100})", 1, 1, 0, R"("done":0)"},
  };
  for (const auto& c : cases) {
    Fixture f;
    const Bytes content = pattern(100);
    if (c.host_size) {
      Bytes host = pattern(*c.host_size);
      f.tree->add_file("/up.txt", host);
    }
    EXPECT_EQ(f.upload(f.local("up.txt", content), "/up.txt", "resume"), c.answer) << c.what;
    auto writes = f.writes();
    ASSERT_EQ(writes.size(), c.writes) << c.what;
    if (!writes.empty()) {
      EXPECT_EQ(writes[0].mode, c.first_mode) << c.what;
      EXPECT_EQ(writes[0].offset, c.first_offset) << c.what;
    }
    EXPECT_EQ(f.tree->file("/up.txt"), content) << c.what;
    auto progress = f.serve.notes("ifs.progress");
    ASSERT_FALSE(progress.empty()) << c.what;
    EXPECT_NE(progress[0].find(c.first_progress), std::string::npos) << c.what << " " << progress[0];
  }
}

TEST(IfsUpload, ChunksFitTheFrameAndTheEndNeedsNoEmptyRequest) {
  Fixture f;
  const std::string path = "/home/u.bin";
  const std::size_t room = tev::write_chunk_capacity(path.size());
  f.tree->add_directory("/home");
  struct Case {
    std::size_t size;
    std::vector<std::size_t> chunks;
  } cases[] = {{0, {0}}, {room, {room}}, {room + 1, {room, 1}}};
  std::size_t seen = 0;
  for (const auto& c : cases) {
    const Bytes content = pattern(c.size, 3);
    EXPECT_EQ(f.upload(f.local("u.bin", content), path, "replace"), R"({"size":)" + std::to_string(c.size) + "}");
    auto writes = f.writes();
    ASSERT_EQ(writes.size() - seen, c.chunks.size()) << c.size;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(writes[seen + i].data.size(), c.chunks[i]);
      EXPECT_EQ(writes[seen + i].mode, i == 0 ? 1 : 2);
      EXPECT_EQ(writes[seen + i].offset, i == 0 ? 0 : room);
    }
    seen = writes.size();
    EXPECT_EQ(f.tree->file(path), content);
  }
  auto ended = f.serve.notes("ifs.transferEnded");
  ASSERT_EQ(ended.size(), 3u);
  EXPECT_EQ(ended[0], R"({"outcome":"done","transfer":"t1"})");
}

TEST(IfsUpload, AMissingLocalFileNamesItsPath) {
  Fixture f;
  const std::string from = (f.dir / "nothing.txt").generic_string();
  EXPECT_EQ(f.upload(from, "/x", "create"),
            R"({"code":-32012,"message":")" + from + R"x(: No such file or directory (os error 2)"})x");
  EXPECT_EQ(f.serve.notes("ifs.transferEnded"),
            (std::vector<std::string>{R"({"message":")" + from +
                                      R"x(: No such file or directory (os error 2)","outcome":"error","transfer":"t1"})x"}));
  EXPECT_TRUE(f.writes().empty());
}

TEST(IfsUpload, TheDeploymentsUploadWithoutAWriterSendsNoProgress) {
  Fixture f;
  const Bytes content = pattern(10);
  auto outcome = codehost::upload_for_deploy(
      f.serve.state(), codehost::DeployUpload{"dev", "deploy1", nullptr, nullptr, f.local("d.txt", content).generic_string(), "/d.txt", 37});
  ASSERT_TRUE(std::holds_alternative<std::uint64_t>(outcome));
  EXPECT_EQ(std::get<std::uint64_t>(outcome), 10u);
  EXPECT_EQ(f.tree->file("/d.txt"), content);
  auto writes = f.writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].mode, 1);
  EXPECT_EQ(writes[0].file_ccsid, 37);
  EXPECT_TRUE(f.serve.notes("ifs.progress").empty());
}

} // namespace
