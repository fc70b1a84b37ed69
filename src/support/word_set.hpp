// A fixed set of words, laid out when the program is compiled as a small open-
// addressed hash table, so that asking whether a token's text is one of them costs one hash of
// three characters and, mostly, one compare.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace support {

template <std::size_t N>
class WordSet {
public:
  // Every word non-empty and listed once.
  consteval explicit WordSet(const std::array<std::string_view, N>& words) {
    for (std::string_view w : words) {
      std::size_t slot = hash(w);
      while (!slots_[slot].empty()) slot = (slot + 1) & kMask;
      slots_[slot] = w;
      if (w.size() > longest_) longest_ = w.size();
    }
  }

  constexpr bool contains(std::string_view word) const {
    if (word.empty() || word.size() > longest_) return false;
    std::size_t slot = hash(word);
    while (!slots_[slot].empty()) {
      if (slots_[slot] == word) return true;
      slot = (slot + 1) & kMask;
    }
    return false;
  }

private:
  // At least four slots per word, so probe runs stay short and an empty slot always exists.
  static constexpr std::size_t kSlots = [] {
    std::size_t size = 8;
    while (size < 4 * N) size *= 2;
    return size;
  }();
  static constexpr std::size_t kMask = kSlots - 1;

  static constexpr std::size_t hash(std::string_view w) {
    const std::size_t first = static_cast<unsigned char>(w[0]);
    const std::size_t middle = static_cast<unsigned char>(w[w.size() / 2]);
    const std::size_t last = static_cast<unsigned char>(w[w.size() - 1]);
    return (w.size() * 131 + first * 31 + middle * 7 + last) & kMask;
  }

  std::array<std::string_view, kSlots> slots_{};
  std::size_t longest_ = 0;
};

} // namespace support
