// Copying token texts into the tree. Most are a few bytes long and fit a string's own buffer:
// they are copied with a few fixed-size moves in place of the general assignment, straight into
// the target string.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sql {

// n bytes, with sizeof(Word) <= n <= 2 * sizeof(Word), as two fixed-size moves that overlap in
// the middle: the first Word and the last.
template <class Word>
inline void copy_two_words(char* to, const char* from, std::size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// n bytes from `from` to `to`; the ranges do not overlap. Short runs are two overlapping
// fixed-size moves, which touch no byte outside [0, n).
inline void copy_bytes(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copy_two_words<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copy_two_words<std::uint32_t>(to, from, n);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Sets `to` to `from`.
inline void assign_text(std::string& to, std::string_view from) {
  if (from.size() > to.capacity()) {
    to.assign(from);
    return;
  }
  // The count is the one asked for, never the size handed to the callback (g++ 12's library
  // hands over the new capacity when the string grows).
  to.resize_and_overwrite(from.size(), [from](char* target, std::size_t) {
    copy_bytes(target, from.data(), from.size());
    return from.size();
  });
}

} // namespace sql
