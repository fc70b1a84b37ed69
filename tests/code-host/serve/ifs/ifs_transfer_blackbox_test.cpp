// The transfer methods through the real binary, in a fresh process without any host: the names,
// the refusals before any registration, and the notifications that come before each answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

namespace fs = std::filesystem;

class TransferBlackbox : public ::testing::Test {
protected:
  fs::path dir = fs::temp_directory_path() / ("transfer-blackbox-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Every message after the start-up announcement, as compact text, in order, until `count` came;
  // the input stays open meanwhile, since the transfers answer from threads of their own.
  std::vector<std::string> run(const std::vector<std::pair<std::string, std::string>>& requests, std::size_t count) {
    std::vector<std::string> bodies;
    int id = 0;
    for (const auto& [method, params] : requests)
      bodies.push_back(R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + method + R"(","params":)" +
                       params + "}");
    testkit::LspProcess serve(testkit::program_path(), {"serve"});
    serve.send(bodies);
    std::vector<std::string> out;
    (void)serve.next(); // the start-up announcement
    while (out.size() < count) {
      auto message = serve.next();
      if (!message) break;
      if (const json::Value* m = message->find("method"))
        out.push_back(std::string(*m->if_string()) + " " + json::write(*message->find("params")));
      else if (const json::Value* result = message->find("result"))
        out.push_back(json::write(*message->find("id")) + " " + json::write(*result));
      else
        out.push_back(json::write(*message->find("id")) + " " + json::write(*message->find("error")));
    }
    EXPECT_EQ(serve.finish(), 0) << serve.err();
    return out;
  }
};

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(TransferBlackbox, UnknownSessionsLocalFilesNamesAndRefusals) {
  const fs::path local = dir / "local.txt";
  std::ofstream(local) << "12345";
  const fs::path kept = dir / "kept.txt";
  std::ofstream(kept) << "keep me";
  const std::string missing = (dir / "missing.txt").generic_string();
  auto messages = run({
      {"ifs.upload", R"({"name":"nobody","from":")" + local.generic_string() + R"(","path":"/a","mode":"create"})"},
      {"ifs.download", R"({"name":"nobody","path":"/a","to":")" + kept.generic_string() + R"(","transfer":null})"},
      {"ifs.upload", R"({"name":"nobody","from":")" + missing + R"(","path":"/a","mode":"replace","transfer":"mine"})"},
      {"ifs.download", R"({"name":"nobody","path":"/a","to":")" + kept.generic_string() + R"(","transfer":""})"},
      {"ifs.upload", R"({"name":"nobody","from":"x","path":"/a","mode":"append"})"},
      {"ifs.upload", R"({"name":"nobody","from":"x","path":"/a","mode":"create","ccsid":70000})"},
      {"ifs.cancel", R"({"name":"whatever","transfer":"t9"})"},
      {"ifs.download", R"(["nobody","/a",")" + kept.generic_string() + R"("])"},
  }, 13);
  const std::string os_text = ": No such file or directory (os error 2)";
  // Each transfer's thread writes its notifications and then its answer; the threads may
  // interleave, so each run is checked on its own.
  auto position = [&](const std::string& text) {
    auto it = std::find(messages.begin(), messages.end(), text);
    return it == messages.end() ? std::ptrdiff_t(-1) : it - messages.begin();
  };
  const std::string progress1 = R"(ifs.progress {"done":0,"path":"/a","total":5,"transfer":"t1"})";
  const std::string ended1 = R"(ifs.transferEnded {"message":"nobody is not connected","offset":0,"outcome":"error","transfer":"t1"})";
  const std::string answer1 = R"(1 {"code":-32002,"message":"nobody is not connected"})";
  EXPECT_GE(position(progress1), 0);
  EXPECT_LT(position(progress1), position(ended1));
  EXPECT_LT(position(ended1), position(answer1));
  const std::string ended2 = R"(ifs.transferEnded {"message":"nobody is not connected","outcome":"error","transfer":"t2"})";
  EXPECT_GE(position(ended2), 0);
  EXPECT_LT(position(ended2), position(R"(2 {"code":-32002,"message":"nobody is not connected"})"));
  const std::string ended3 = R"(ifs.transferEnded {"message":")" + missing + os_text + R"(","outcome":"error","transfer":"mine"})";
  EXPECT_GE(position(ended3), 0);
  EXPECT_LT(position(ended3), position(R"(3 {"code":-32012,"message":")" + missing + os_text + "\"}"));
  EXPECT_GE(position(R"(4 {"code":-32602,"message":"transfer is empty"})"), 0);
  EXPECT_GE(position(R"(5 {"code":-32602,"message":"unknown variant `append`, expected one of `create`, `replace`, `resume`"})"), 0);
  EXPECT_GE(position(R"(6 {"code":-32602,"message":"invalid value: integer `70000`, expected u16"})"), 0);
  EXPECT_GE(position("7 null"), 0);
  // The given name "mine" and the refusals did not move the counter: the last download is t3.
  EXPECT_GE(position(R"(ifs.transferEnded {"message":"nobody is not connected","outcome":"error","transfer":"t3"})"), 0);
  EXPECT_EQ(messages.size(), 13u);
  // The download's file was never touched, and nothing was left beside it.
  EXPECT_EQ(content(kept), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

} // namespace
