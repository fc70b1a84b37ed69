// The wiped buffer's room in front and its dropped front (frames built and read where they lie),
// and the shelf that hands the same large buffers out again, wiped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "support/secret_bytes.hpp"

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(SecretBytes, AHeaderGoesIntoTheRoomInFrontWithoutMovingTheContents) {
  auto b = support::SecretBytes::with_front_room(6, 100);
  EXPECT_EQ(b.front_room(), 6u);
  b.append("payload");
  const std::uint8_t* payload = b.data();
  b.prepend(bytes_of("head:"));
  EXPECT_EQ(b.view(), "head:payload");
  EXPECT_EQ(b.data() + 5, payload);
  // More than the room left: the contents move, and stay whole.
  b.prepend(bytes_of("longer "));
  EXPECT_EQ(b.view(), "longer head:payload");
  // Without room in front, too.
  support::SecretBytes plain("tail");
  plain.prepend(bytes_of("head "));
  EXPECT_EQ(plain.view(), "head tail");
}

TEST(SecretBytes, DroppingTheFrontKeepsTheRestWhereItIs) {
  support::SecretBytes b("header|body");
  const std::uint8_t* body = b.data() + 7;
  b.drop_front(7);
  EXPECT_EQ(b.view(), "body");
  EXPECT_EQ(b.data(), body);
  b.append(" and more, enough to move the buffer to a larger one");
  EXPECT_EQ(b.view(), "body and more, enough to move the buffer to a larger one");
  b.drop_front(1000);
  EXPECT_TRUE(b.empty());
}

TEST(SecretBytes, ExtendAndTruncateSetTheSizeAroundAReadIntoTheBuffer) {
  support::SecretBytes b("ab");
  auto room = b.extend(3);
  ASSERT_EQ(room.size(), 3u);
  std::memcpy(room.data(), "cde", 3);
  EXPECT_EQ(b.view(), "abcde");
  b.truncate(4);
  EXPECT_EQ(b.view(), "abcd");
  b.truncate(10);
  EXPECT_EQ(b.view(), "abcd");
}

TEST(BufferShelf, ABufferComesBackWipedWhateverPartOfItWasUsed) {
  auto shelf = support::BufferShelf::create(4096, 1);
  const std::uint8_t* first = nullptr;
  {
    auto b = shelf->take(16);
    EXPECT_EQ(b.front_room(), 16u);
    EXPECT_GE(b.capacity(), 4096u - 16);
    b.append(std::string(1000, 'x'));
    b.prepend(bytes_of("frame head"));
    b.drop_front(30); // the dropped part is wiped with the rest
    b.truncate(500);
    first = b.data();
  }
  auto again = shelf->take();
  // Everything the first holder wrote: the room in front, the header, the contents, the dropped
  // front and the truncated tail.
  auto written = again.extend(16 + 1000);
  EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](std::uint8_t c) { return c == 0; }));
  EXPECT_LE(again.data(), first);
  EXPECT_GT(again.data() + 4096, first); // the same allocation, handed out again
}

TEST(BufferShelf, AHeaderWrittenIntoTheRoomInFrontAloneIsWipedToo) {
  auto shelf = support::BufferShelf::create(4096, 1);
  {
    auto b = shelf->take(16);
    b.prepend(bytes_of("frame head")); // a request without payload: nothing appended first
  }
  auto again = shelf->take();
  auto written = again.extend(16);
  EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](std::uint8_t c) { return c == 0; }));
}

TEST(BufferShelf, ABufferThatGrowsLeavesTheShelfsSizeAndStillWorks) {
  auto shelf = support::BufferShelf::create(64, 1);
  auto b = shelf->take();
  b.append(std::string(64, 'a'));
  b.append(std::string(64, 'b'));
  EXPECT_EQ(b.view(), std::string(64, 'a') + std::string(64, 'b'));
  support::SecretBytes moved = std::move(b);
  EXPECT_EQ(moved.size(), 128u);
}

} // namespace
