/*
 * Appends integers low byte first, and strings behind a 32-bit length.
 */
#include "ipc/writer.hpp"

#include <stdexcept>

namespace ipc {

namespace {
// Shifting fixes the byte order on any host: 0x1234 with N = 2 appends 0x34, then 0x12.
template <std::size_t N> void put_le(support::SecretBytes& out, std::uint64_t v) {
  std::uint8_t b[N];
  for (std::size_t i = 0; i < N; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  out.append(std::span<const std::uint8_t>(b, N));
}
} // namespace

void Writer::u16(std::uint16_t v) { put_le<2>(out_, v); }
void Writer::u32(std::uint32_t v) { put_le<4>(out_, v); }
void Writer::u64(std::uint64_t v) { put_le<8>(out_, v); }

void Writer::length(std::size_t n) {
  // Thrown before anything is appended; the cast below would otherwise drop high bits.
  if (n > 0xFFFFFFFFu) throw std::length_error("length fits u32");
  u32(static_cast<std::uint32_t>(n));
}

void Writer::text(std::string_view s) {
  length(s.size());
  out_.append(s);
}

void Writer::bytes(std::span<const std::uint8_t> b) {
  length(b.size());
  out_.append(b);
}

} // namespace ipc
