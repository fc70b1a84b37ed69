// A failure of a file on the developer's machine, as the editor receives it.
#include <gtest/gtest.h>

#include <cerrno>

#include "code-host/serve/local_file_error.hpp"

namespace {

TEST(LocalFileError, IsThePathThenTheSystemText) {
  auto error = codehost::local_file_error("C:\\work\\a b.txt", support::IoError::from_errno(ENOENT));
  EXPECT_EQ(error.code, -32012);
  EXPECT_EQ(error.message, "C:\\work\\a b.txt: No such file or directory (os error 2)");
  EXPECT_FALSE(error.data);
}

} // namespace
