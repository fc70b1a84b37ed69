/*
 * Checks the conversion between single host bytes and UTF-8 text in both directions. Fixed pairs
 * pin chosen values, a full sweep over the 256 bytes checks that the mapping is reversible, and a
 * threaded test looks up one character from several threads at once.
 */
#include "ccsid/ccsid.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CcsidDecode, BytesGiveTheirCharacters) {
  struct Case {
    Bytes bytes;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{0x40}, " "},
      {{0x4A}, "\u00A2"},
      {{0xFF}, "\u009F"},
      {{0x5C}, "*"},
      {{0xC1, 0xF0}, "A0"},
      {{0xBA, 0xBB}, "[]"},
      {{0xD2, 0xE6, 0xC4, 0xF1}, "KWD1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ccsid::ccsid_decode(c.bytes), c.text) << c.text;
}

TEST(CcsidEncode, CharactersGiveTheirBytes) {
  struct Case {
    std::string text;
    Bytes bytes;
  } cases[] = {
      {"", {}},
      {"A", {0xC1}},
      {"[", {0xBA}},
      {"\u00FF", {0xDF}},
      {"*LIBL", {0x5C, 0xD3, 0xC9, 0xC2, 0xD3}},
      {"a 1", {0x81, 0x40, 0xF1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ccsid::ccsid_encode(c.text), c.bytes) << c.text;
}

TEST(CcsidEncode, StopsAtTheFirstCharacterWithoutAByte) {
  struct Case {
    std::string text;
    char32_t first_unencodable;
  } cases[] = {
      {"\u20AC", U'\u20AC'},
      {"AB\u20ACC\u0100", U'\u20AC'},
      {"x\u0100", U'\u0100'},
      {"\xFF", U'\uFFFD'}, // a byte that is not UTF-8 cannot be host text either
  };
  for (const auto& c : cases) {
    auto r = ccsid::ccsid_encode(c.text);
    // Must be an ASSERT, since error() may not be read when a value is present.
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(static_cast<unsigned>(r.error().character), static_cast<unsigned>(c.first_unencodable));
  }
}

TEST(Ccsid, EveryByteRoundTripsAndTheTableIsOneToOne) {
  Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  std::string text = ccsid::ccsid_decode(all);
  // Were two bytes to decode to one character, encoding could return only one of them and this
  // would fail.
  EXPECT_EQ(ccsid::ccsid_encode(text), all);
  for (char32_t c = 0; c < 0x100; ++c) EXPECT_TRUE(ccsid::ccsid_byte_for(c).has_value()) << static_cast<unsigned>(c);
  EXPECT_FALSE(ccsid::ccsid_byte_for(0x100).has_value());
}

TEST(Ccsid, ConcurrentFirstUseSeesOneTable) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes its own element and nothing is reallocated.
  std::vector<std::optional<std::uint8_t>> got(8);
  for (std::size_t t = 0; t < got.size(); ++t)
    threads.emplace_back([&got, t] { got[t] = ccsid::ccsid_byte_for(U'A'); });
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g, std::optional<std::uint8_t>(0xC1));
}

} // namespace
