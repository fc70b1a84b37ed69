// A local file is replaced only by a complete one: until the commit the old content stays, and a
// failed or abandoned write leaves nothing beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "code-host/serve/replacing_file.hpp"

namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public ::testing::Test {
protected:
  fs::path dir = fs::temp_directory_path() / ("replacing-file-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string content(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t entries() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
};

TEST_F(ReplacingFileTest, TheOldFileStaysUntilTheCommit) {
  const fs::path to = dir / "out.txt";
  std::ofstream(to) << "old content";
  auto file = codehost::ReplacingFile::create(to.generic_string());
  ASSERT_TRUE(file) << file.error().message;
  ASSERT_TRUE(file->write("new "));
  ASSERT_TRUE(file->write("content"));
  EXPECT_EQ(content(to), "old content");
  EXPECT_EQ(entries(), 2u);
  ASSERT_TRUE(file->commit());
  EXPECT_EQ(content(to), "new content");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacingFileTest, AnAbandonedWriteDeletesOnlyTheNewFile) {
  const fs::path to = dir / "keep.txt";
  std::ofstream(to) << "precious";
  {
    auto file = codehost::ReplacingFile::create(to.generic_string());
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write("half"));
  }
  EXPECT_EQ(content(to), "precious");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacingFileTest, FailuresNameTheTarget) {
  // No directory to create the new file in.
  const std::string missing = (dir / "no-such-dir" / "f.txt").generic_string();
  auto file = codehost::ReplacingFile::create(missing);
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().code, -32012);
  EXPECT_EQ(file.error().message, missing + ": No such file or directory (os error 2)");

  // The target is a directory that is not empty: the rename fails, the new file goes.
  const fs::path busy = dir / "busy";
  fs::create_directories(busy / "inside");
  auto over = codehost::ReplacingFile::create(busy.generic_string());
  ASSERT_TRUE(over);
  ASSERT_TRUE(over->write("x"));
  auto committed = over->commit();
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error().message.rfind(busy.generic_string() + ": ", 0), 0u) << committed.error().message;
  EXPECT_EQ(entries(), 1u);
  EXPECT_TRUE(fs::is_directory(busy / "inside"));
}

// Local names travel as UTF-8 and reach the file system as the name the user sees, on Windows
// too, where the system takes them in UTF-16.
TEST_F(ReplacingFileTest, ANameBeyondAsciiIsTheFilesName) {
  const std::string name = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x93\x84.txt";
  const fs::path to = dir / fs::path(std::u8string(name.begin(), name.end()));
  std::ofstream(to) << "old";
  auto file = codehost::ReplacingFile::create((dir.generic_string() + "/") + name);
  ASSERT_TRUE(file) << file.error().message;
  const std::string bytes("\x00\n\r\n bytes as written", 21);
  ASSERT_TRUE(file->write(bytes));
  ASSERT_TRUE(file->commit());
  ASSERT_EQ(entries(), 1u);
  const std::u8string listed = fs::directory_iterator(dir)->path().filename().u8string();
  EXPECT_EQ(std::string(listed.begin(), listed.end()), name);
  EXPECT_EQ(content(to), bytes);
}

} // namespace
