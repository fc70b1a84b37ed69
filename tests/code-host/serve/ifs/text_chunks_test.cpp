// Where a WriteFile request of a text ends: never inside a character, unless the request could
// hold nothing else.
#include <gtest/gtest.h>

#include <string>

#include "code-host/serve/ifs/text_chunks.hpp"

namespace {

TEST(TextChunks, EndOnlyAtACharacterBoundary) {
  struct Case {
    const char* what;
    std::string buffer;
    bool used_up;
    std::size_t sent;
  } cases[] = {
      {"ascii", "abcd", false, 4},
      {"empty", "", false, 0},
      {"complete two-byte end", "ab\xC3\xA9", false, 4},
      {"cut two-byte", "abc\xC3", false, 3},
      {"cut three-byte after one", "ab\xE2", false, 2},
      {"cut three-byte after two", "a\xE2\x82", false, 1},
      {"complete three-byte end", "a\xE2\x82\xAC", false, 4},
      {"cut four-byte after three", "a\xF0\x9F\x98", false, 1},
      {"complete four-byte end", "\xF0\x9F\x98\x80", false, 4},
      {"text used up: all of it", "ab\xE2\x82", true, 4},
      {"the cut character is the whole buffer", "\xE2\x82", false, 2},
      {"only continuation bytes", "\x80\x80\x80\x80\x80", false, 5},
      {"lone byte F8 announces nothing", "ab\xF8", false, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(codehost::text_chunk_length(c.buffer, c.used_up), c.sent) << c.what;
}

} // namespace
