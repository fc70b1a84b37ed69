#include "tev-client/conn/id_hash.hpp"

#include <random>

namespace tev {

namespace {
std::uint64_t process_key() {
  static const std::uint64_t key = [] {
    std::random_device source; // the system random source
    return (std::uint64_t(source()) << 32) ^ std::uint64_t(source());
  }();
  return key;
}
} // namespace

std::size_t IdHash::operator()(std::uint32_t id) const noexcept {
  // The finaliser of SplitMix64 over the keyed id.
  std::uint64_t x = std::uint64_t(id) ^ process_key();
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return static_cast<std::size_t>(x ^ (x >> 31));
}

} // namespace tev
