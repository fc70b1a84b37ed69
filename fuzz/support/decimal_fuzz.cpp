// Feeds arbitrary text to the decimal parser: whatever parses keeps the value's invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/decimal.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto d = support::Decimal::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!d) return 0;
  check(d->scale <= support::kMaxDecimalDigits && d->digits.size() <= support::kMaxDecimalDigits);
  check(d->digits.empty() || d->digits.back() != 0);
  check(!d->negative || !d->digits.empty());
  for (auto v : d->digits) check(v <= 9);
  return 0;
}
