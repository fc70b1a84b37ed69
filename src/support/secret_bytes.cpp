#include "support/secret_bytes.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

#include "support/secure_zero.hpp"

namespace support {

namespace {
std::atomic<testing::SecretWipeObserver> wipe_observer{nullptr};

void observe(const void* data, std::size_t size) noexcept {
  if (auto observer = wipe_observer.load(std::memory_order_acquire); observer && data && size)
    observer(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
}
} // namespace

void wipe(void* data, std::size_t size) noexcept {
  observe(data, size);
  if (data && size) secure_zero(data, size);
}

void testing::set_secret_wipe_observer(SecretWipeObserver observer) noexcept {
  wipe_observer.store(observer, std::memory_order_release);
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
  if (this != &other) {
    clear();
    append(other.view());
  }
  return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void SecretBytes::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* fresh = static_cast<std::uint8_t*>(::operator new(capacity));
  if (size_) std::memcpy(fresh, data_, size_);
  std::size_t keep = size_;
  release();
  data_ = fresh;
  size_ = keep;
  capacity_ = capacity;
}

void SecretBytes::append(std::string_view text) {
  if (text.empty()) return;
  if (size_ + text.size() > capacity_) reserve(std::max(capacity_ * 2, size_ + text.size()));
  std::memcpy(data_ + size_, text.data(), text.size());
  size_ += text.size();
}

void SecretBytes::append(std::span<const std::uint8_t> bytes) {
  append(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SecretBytes::clear() noexcept {
  observe(data_, size_);
  if (data_) secure_zero(data_, capacity_);
  size_ = 0;
}

void SecretBytes::release() noexcept {
  if (data_) {
    observe(data_, size_);
    secure_zero(data_, capacity_);
    ::operator delete(data_);
  }
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

} // namespace support
