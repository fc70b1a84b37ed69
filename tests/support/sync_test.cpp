/*
 * Tests a mutex that is poisoned when an exception leaves a scope holding its guard, the buffer
 * and wipe function for secrets, UTF-8 checking and lossy decoding, and a buffered reader that
 * zeroes what it has handed out. The tests build their own objects and share no state. Both UTF-8
 * tests walk tables of byte strings, and the lossy one feeds its results back into the validity
 * check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "support/poison_mutex.hpp"
#include "support/secret_bytes.hpp"
#include "support/utf8.hpp"

namespace {

TEST(PoisonMutex, AFailureWhileHeldPoisonsForGood) {
  support::PoisonMutex<int> m(5);
  {
    auto g = m.lock();
    ASSERT_TRUE(g);
    **g = 6;
  }
  EXPECT_FALSE(m.is_poisoned());
  try {
    // This guard is destroyed by the unwinding that the throw starts, which is what poisons the
    // mutex. The guard in the block above left its scope normally.
    auto g = m.lock();
    throw std::runtime_error("fails while holding");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(m.is_poisoned());
  // A refused lock does not clear the poison, so the second attempt fails too. lock_anyway still
  // reaches the 6 stored earlier.
  EXPECT_FALSE(m.lock());
  EXPECT_FALSE(m.lock());
  EXPECT_EQ(*m.lock_anyway(), 6);
}

TEST(PoisonMutex, AGuardTakenDuringUnwindingDoesNotPoison) {
  support::PoisonMutex<int> m;
  struct Cleanup {
    support::PoisonMutex<int>& m;
    // Runs while the exception is already in flight: the guard is both taken and released during
    // unwinding. Poisoning on release just because an exception is active would fail this test.
    ~Cleanup() { auto g = m.lock(); }
  };
  try {
    Cleanup c{m};
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(m.is_poisoned());
}

TEST(SecretBytes, CopiesMovesAndGrowsKeepTheBytes) {
  support::SecretBytes s("pass");
  for (int i = 0; i < 100; ++i) s.append("word");
  // 4 bytes of "pass" and 100 times the 4 bytes of "word" make 404.
  EXPECT_EQ(s.size(), 404u);
  support::SecretBytes copy = s;
  support::SecretBytes moved = std::move(s);
  EXPECT_EQ(copy, moved);
  EXPECT_TRUE(s.empty());
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

TEST(SecretBytes, WipeZeroesMemory) {
  char buf[8] = {'s', 'e', 'c', 'r', 'e', 't', '!', '!'};
  support::wipe(buf, sizeof buf);
  for (char c : buf) EXPECT_EQ(c, 0);
}

TEST(Utf8, WellFormedSequencesOnly) {
  struct Case {
    std::string text;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},          // cut short
      {"\x80", false},              // lone continuation
  };
  for (const auto& c : cases) EXPECT_EQ(support::is_valid_utf8(c.text), c.valid) << c.text;
}

TEST(Utf8, LossyDecodingReplacesEachMaximalInvalidSubpartOnce) {
  const std::string r = "\uFFFD";
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"a\xE2\x82\xAC" "b", "a\u20AC" "b"},      // well formed: unchanged
      {"\xFF", r},                                  // a byte that starts nothing
      {"\xE2\x82", r},                              // a cut-off sequence is one subpart
      {"\xE2\x82x", r + "x"},
      {"\xF0\x9F\x98", r},
      {"\xF1\x80\x80\xE2\x82\xAC", r + "\u20AC"},  // ends where a new lead byte begins
      {"\xC0\xAF", r + r},                          // C0 is never a lead byte
      {"\xE0\x80", r + r},                          // E0 needs A0..BF next
      {"\xED\xA0\x80", r + r + r},                  // surrogates: ED stops at A0
      {"\xF4\x90\x80\x80", r + r + r + r},          // above U+10FFFF
      {"\x80\x80", r + r},                          // lone continuation bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(support::utf8_lossy(c.bytes), c.text) << testing::PrintToString(c.bytes);
    // U+FFFD is itself well formed, so the decoded text must be valid whatever bytes went in.
    EXPECT_TRUE(support::is_valid_utf8(support::utf8_lossy(c.bytes)));
  }
}

} // namespace

#include "support/io.hpp"

namespace {

TEST(BufferedReader, ConsumedBytesAreWipedFromItsBuffer) {
  // A source that lets the test look at the reader's buffer through the pointer it was given.
  struct Peek : support::ByteSource {
    std::string data = "Content-Length: 6\r\n\r\nsecret";
    char* buffer = nullptr;
    std::size_t size = 0;
    bool done = false;
    std::expected<std::size_t, support::IoError> read(char* d, std::size_t n) override {
      buffer = d;
      size = n;
      if (done) return 0;
      done = true;
      // The whole text goes over in one read, so the room offered must hold its 27 bytes; the
      // reader is made with 64.
      std::memcpy(d, data.data(), data.size());
      return data.size();
    }
  } source;
  support::BufferedReader reader(source, 64);
  std::string line, body;
  ASSERT_TRUE(reader.read_line(line, 100));
  // This is the empty line that ends the header, which leaves the 6 body bytes next.
  ASSERT_TRUE(reader.read_line(line, 100));
  ASSERT_TRUE(reader.read_exact(body, 6));
  EXPECT_EQ(body, "secret");
  // buffer points into the reader, so it can be looked at only while the reader lives. The header
  // lines must be zeroed as well as the body.
  for (std::size_t i = 0; i < source.data.size(); ++i) EXPECT_EQ(source.buffer[i], 0) << i;
}

} // namespace
