#include "code-host/serve/ifs/text_chunks.hpp"

namespace codehost {

namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length a sequence announces by its first byte; 1 for a byte that announces none.
std::size_t announced_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead <= 0xEF) return 3;
  if (lead < 0xF8) return 4;
  return 1;
}

} // namespace

std::size_t text_chunk_length(std::string_view buffer, bool text_used_up) {
  const std::size_t size = buffer.size();
  if (text_used_up || size == 0) return size;
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    auto b = static_cast<unsigned char>(buffer[size - back]);
    if (is_continuation(b)) continue;
    const std::size_t start = size - back;
    if (back >= announced_length(b) || start == 0) return size;
    return start;
  }
  return size;
}

} // namespace codehost
