/*
 * Implements the checked reads behind the record decoders. Variable-length fields go through
 * counted, which bounds the length before anything is copied, and failures end up in one stored
 * error that stops later reads.
 */
#include "ipc/reader.hpp"

#include "support/utf8.hpp"

namespace ipc {

bool Reader::boolean() {
  std::uint8_t b = u8();
  // After a failed read b is 0, so this gives false and the earlier error stands.
  if (b > 1) {
    fail_unknown_tag(b, "bool");
    return false;
  }
  return b == 1;
}

bool Reader::present() {
  std::uint8_t b = u8();
  if (b > 1) {
    fail_unknown_tag(b, "Option");
    return false;
  }
  return b == 1;
}

std::optional<std::span<const std::uint8_t>> Reader::counted() {
  std::uint32_t n = u32();
  if (!need(n)) return std::nullopt;
  std::span<const std::uint8_t> out(data_ + pos_, n);
  pos_ += n;
  return out;
}

std::span<const std::uint8_t> Reader::raw(std::size_t n) {
  if (!need(n)) return {};
  std::span<const std::uint8_t> out(data_ + pos_, n);
  pos_ += n;
  return out;
}

std::string Reader::text() {
  auto b = counted();
  if (!b) return {};
  std::string_view s(reinterpret_cast<const char*>(b->data()), b->size());
  if (!support::is_valid_utf8(s)) {
    fail(WireError::not_utf8());
    return {};
  }
  return std::string(s);
}

std::vector<std::uint8_t> Reader::bytes() {
  auto b = counted();
  if (!b) return {};
  return std::vector<std::uint8_t>(b->begin(), b->end());
}

support::SecretBytes Reader::secret_bytes() {
  auto b = counted();
  if (!b) return {};
  // The buffer can be handed over only when this field ends the input, as no later read then needs
  // its bytes, and while it is still the one the reader started on.
  if (owner_ && pos_ == size_ && owner_->data() == data_ && owner_->size() == size_) {
    support::SecretBytes taken = std::move(*owner_);
    owner_ = nullptr;
    // With 4 bytes of earlier fields, a 4-byte length and 12 secret bytes, this drops 8 and leaves
    // 12.
    taken.drop_front(static_cast<std::size_t>(b->data() - data_));
    return taken;
  }
  return support::SecretBytes(*b);
}

void Reader::fail(WireError error) {
  if (!error_) error_ = std::move(error);
}

} // namespace ipc
