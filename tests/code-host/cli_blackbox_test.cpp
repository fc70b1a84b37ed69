#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/run_program.hpp"

namespace {

testkit::RunResult run(std::vector<std::string> args, const std::string& input = "") {
  return testkit::run_program(testkit::program_path(), args, input);
}

TEST(CommandLine, UnknownLanguagesAreNamedInLowerCase) {
  for (const char* lang : {"cobol", "COBOL", "Cobol"}) {
    auto r = run({"lsp", lang});
    EXPECT_EQ(r.status, 2) << lang;
    EXPECT_EQ(r.err, "[error] no language server for cobol: rpgle, cl, dds, sql or cmd\n") << lang;
    EXPECT_EQ(r.out, "") << lang;
  }
}

// One word with a blank in it stays one word, also where the program splits its command line
// itself.
TEST(CommandLine, ALanguageWithABlankIsOneUnknownWord) {
  auto r = run({"lsp", "C L"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "[error] no language server for c l: rpgle, cl, dds, sql or cmd\n");
  EXPECT_EQ(r.out, "");
  // The empty word is a word too.
  auto empty = run({"lsp", ""});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "[error] no language server for : rpgle, cl, dds, sql or cmd\n");
}

// The program's own path with blanks in it is its name, not words of the command line.
TEST(CommandLine, AProgramPathWithBlanksServesAsUsual) {
  namespace fs = std::filesystem;
  const fs::path program = testkit::program_path();
  const fs::path dir = fs::temp_directory_path() / ("orvex code host " + std::to_string(std::hash<std::string>{}(program.string())));
  fs::create_directories(dir);
  const fs::path copy = dir / ("orvex code host" + program.extension().string());
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  const std::string input =
      testkit::frame(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})") +
      testkit::frame(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
      testkit::frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") + testkit::frame(R"({"jsonrpc":"2.0","method":"exit"})");
  auto r = testkit::run_program(copy.string(), {"lsp", "cl"}, input);
  fs::remove_all(dir);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> bodies = testkit::split_frames(r.out);
  ASSERT_EQ(bodies.size(), 2u) << r.out;
  EXPECT_TRUE(bodies[0].starts_with(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{)")) << bodies[0];
  EXPECT_EQ(bodies[1], R"({"id":2,"jsonrpc":"2.0","result":null})");
}

TEST(CommandLine, KnownLanguagesInAnyCaseReachTheirServer) {
  // A server whose input ends before initialize reports its failure with the name as given;
  // each server has its own black-box tests.
  for (const char* lang : {"dds", "DDS", "Dds"}) {
    auto r = run({"lsp", lang});
    EXPECT_EQ(r.status, 1) << lang;
    EXPECT_EQ(r.err, std::string("[error] language server ") + lang + ": initialize: disconnected channel\n") << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLine, RejectionsEndWithStatusTwo) {
  for (std::vector<std::string> args : {std::vector<std::string>{"lsp"}, {"bogus"}, {"serve", "extra"}, {"lsp", "cl", "more"}, {"--nope"}}) {
    auto r = run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(CommandLine, HelpAndVersion) {
  auto v = run({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, "orvex-code-host 1.0.0 (Orvex V1R0M0, TEV v9)\n");
  auto h = run({"--help"});
  EXPECT_EQ(h.status, 0);
  for (const char* text : {"Code for Orvex host", "JSON-RPC 2.0 server on stdin/stdout (the default)",
                           "Language server for one language, over stdio", "Debug adapter for one debug session, DAP over stdio"})
    EXPECT_NE(h.out.find(text), std::string::npos) << text;
  auto lh = run({"lsp", "--help"});
  EXPECT_EQ(lh.status, 0);
  EXPECT_NE(lh.out.find("LANG"), std::string::npos);
  EXPECT_NE(lh.out.find("rpgle, cl, dds, sql or cmd"), std::string::npos);
}

TEST(CommandLine, DapAnswersUntilEndOfInputAndEndsWithZero) {
  // The adapter's own tests check the answers byte for byte.
  auto r = run({"dap"}, testkit::frame(R"({"seq":1,"type":"request","command":"initialize"})"));
  EXPECT_EQ(r.status, 0);
  auto answers = testkit::split_frames(r.out);
  ASSERT_EQ(answers.size(), 1u) << r.out;
  EXPECT_NE(answers[0].find(R"("command":"initialize","request_seq":1,"seq":1,"success":true)"), std::string::npos);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(r.timed_out);
}

} // namespace
