// Bytes that held a password, a token or a payload: every buffer they ever occupied is wiped
// with zeros before it is released, also when the buffer grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace support {

// Overwrites memory with zeros in a way the optimiser may not drop.
void wipe(void* data, std::size_t size) noexcept;

namespace testing {
// Test-only hook: when set, it is called with a buffer's contents just before they are wiped (by
// wipe(), and by a SecretBytes on release, on clear and when it moves to a larger allocation),
// so a test can check that a password, token or payload was held in a wiped buffer. It may be
// called from any thread; null (the default) turns it off. Never set outside tests.
using SecretWipeObserver = void (*)(std::span<const std::uint8_t> contents);
void set_secret_wipe_observer(SecretWipeObserver observer) noexcept;
} // namespace testing

class SecretBytes {
public:
  SecretBytes() = default;
  explicit SecretBytes(std::string_view text) { append(text); }
  explicit SecretBytes(std::span<const std::uint8_t> bytes) { append(bytes); }
  SecretBytes(const SecretBytes& other) { append(other.view()); }
  SecretBytes(SecretBytes&& other) noexcept;
  SecretBytes& operator=(const SecretBytes& other);
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  ~SecretBytes() { release(); }

  void append(std::string_view text);
  void append(std::span<const std::uint8_t> bytes);
  void push_back(std::uint8_t b) { append(std::string_view(reinterpret_cast<const char*>(&b), 1)); }
  void reserve(std::size_t capacity);
  // Wipes the contents; the capacity is kept.
  void clear() noexcept;

  const std::uint8_t* data() const { return data_; }
  std::uint8_t* data() { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {reinterpret_cast<const char*>(data_), size_}; }
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

  friend bool operator==(const SecretBytes& a, const SecretBytes& b) { return a.view() == b.view(); }

private:
  void release() noexcept;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace support
