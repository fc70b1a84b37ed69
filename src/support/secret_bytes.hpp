// Bytes that held a password, a token or a payload: every buffer they ever occupied is wiped
// with zeros before it is released, also when the buffer grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace support {

// Overwrites memory with zeros in a way the optimiser may not drop.
void wipe(void* data, std::size_t size) noexcept;

namespace testing {
// Test-only hook: when set, it is called with a buffer's contents just before they are wiped (by
// wipe(), and by a SecretBytes on release, on clear and when it moves to a larger allocation;
// a SecretBytes whose buffer holds more than its contents, such as a frame's header before a
// payload decoded where it lies, is reported a second time with all of that), so a test can
// check that a password, token or payload was held in a wiped buffer. It may be
// called from any thread; null (the default) turns it off. Never set outside tests.
using SecretWipeObserver = void (*)(std::span<const std::uint8_t> contents);
void set_secret_wipe_observer(SecretWipeObserver observer) noexcept;
} // namespace testing

class BufferShelf;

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

  // An empty buffer with room for `size` bytes after `front` bytes kept free before them, which
  // prepend() fills later (a frame's header before its payload).
  static SecretBytes with_front_room(std::size_t front, std::size_t size);

  void append(std::string_view text);
  void append(std::span<const std::uint8_t> bytes);
  void push_back(std::uint8_t b) { append(std::string_view(reinterpret_cast<const char*>(&b), 1)); }
  // Puts bytes before the contents, into the room kept in front when it is large enough.
  void prepend(std::span<const std::uint8_t> bytes);
  // Room for at least `capacity` bytes of contents in all.
  void reserve(std::size_t capacity);
  // The first n bytes (at most size()) leave the contents without being moved; they stay in the
  // buffer, which is wiped whole as always.
  void drop_front(std::size_t n) noexcept;
  // Grows the contents by n bytes whose value is unspecified, to be written through data() (a
  // read straight into the buffer); the bytes before stay as they are.
  std::span<std::uint8_t> extend(std::size_t n);
  // Back to `size` bytes of contents (at most size()); the bytes given up are wiped.
  void truncate(std::size_t size) noexcept;
  // Wipes the contents; the capacity is kept.
  void clear() noexcept;

  const std::uint8_t* data() const { return base_ + front_; }
  std::uint8_t* data() { return base_ + front_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // How many bytes of contents fit before the buffer must grow.
  std::size_t capacity() const { return capacity_ - front_; }
  // How many bytes prepend() can put in front without moving the contents.
  std::size_t front_room() const { return front_; }
  std::string_view view() const { return {reinterpret_cast<const char*>(data()), size_}; }
  std::span<const std::uint8_t> bytes() const { return {data(), size_}; }

  friend bool operator==(const SecretBytes& a, const SecretBytes& b) { return a.view() == b.view(); }

private:
  friend class BufferShelf;
  // Moves to an allocation of at least `capacity` bytes in all, keeping the front room.
  void grow(std::size_t capacity);
  void release() noexcept;
  void observe_wipe() const noexcept;
  std::uint8_t* base_ = nullptr;
  std::size_t front_ = 0; // bytes before the contents
  std::size_t size_ = 0;
  std::size_t capacity_ = 0; // of the whole allocation
  std::size_t used_ = 0;     // the allocation's first bytes that may have been written: the part to wipe
  std::shared_ptr<BufferShelf> shelf_; // where the allocation goes back to, if anywhere
};

// Large buffers kept for reuse, so that work that moves a large payload again and again (one
// file chunk after another) does not allocate one each time: a buffer taken from the shelf goes
// back to it, wiped, when its SecretBytes releases it, unless the shelf is full. Buffers of one
// capacity only; any thread may take and give back.
class BufferShelf : public std::enable_shared_from_this<BufferShelf> {
public:
  static std::shared_ptr<BufferShelf> create(std::size_t capacity, std::size_t keep);
  ~BufferShelf();
  BufferShelf(const BufferShelf&) = delete;
  BufferShelf& operator=(const BufferShelf&) = delete;

  // An empty buffer of the shelf's capacity, with `front` bytes of it kept in front.
  SecretBytes take(std::size_t front = 0);
  std::size_t capacity() const { return capacity_; }

private:
  friend class SecretBytes;
  BufferShelf(std::size_t capacity, std::size_t keep) : capacity_(capacity), keep_(keep) { spare_.reserve(keep); }
  // Keeps an allocation of the shelf's capacity (already wiped) or frees it; false when it is
  // not the shelf's size.
  bool give_back(std::uint8_t* base, std::size_t capacity) noexcept;

  const std::size_t capacity_;
  const std::size_t keep_;
  std::mutex lock_;
  std::vector<std::uint8_t*> spare_;
};

} // namespace support
