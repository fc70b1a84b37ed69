/*
 * Keeps secret contents in one heap block laid out as front room, contents and spare capacity;
 * used_ marks how far from the block's start bytes may have been written. Growing, move assignment
 * and destruction all pass through release(), which wipes that stretch before the block goes to
 * its shelf or the allocator, while clear() wipes it in place. A shelf lends blocks through
 * take(), and each borrower holds a shared_ptr to it, so the shelf outlives its loans.
 */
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

// The source ends up empty and without a block, so exactly one object wipes and frees the
// allocation.
SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), front_(std::exchange(other.front_, 0)),
      size_(std::exchange(other.size_, 0)), capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)), shelf_(std::move(other.shelf_)) {}

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
  if (this != &other) {
    // Contents that fit reuse this object's own block and shelf; the other's front room is not
    // copied.
    clear();
    append(other.view());
  }
  return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    release();
    base_ = std::exchange(other.base_, nullptr);
    front_ = std::exchange(other.front_, 0);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    used_ = std::exchange(other.used_, 0);
    shelf_ = std::move(other.shelf_);
  }
  return *this;
}

SecretBytes SecretBytes::with_front_room(std::size_t front, std::size_t size) {
  SecretBytes out;
  out.grow(front + size);
  // Set after grow(), which would otherwise count the front a second time in its layout.
  out.front_ = front;
  return out;
}

void SecretBytes::grow(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* fresh = static_cast<std::uint8_t*>(::operator new(capacity));
  if (size_) std::memcpy(fresh + front_, base_ + front_, size_);
  // release() resets every field, so the layout is saved first. It also drops the shelf: a block
  // that has grown is later deleted, not shelved.
  const std::size_t front = front_, keep = size_;
  release();
  base_ = fresh;
  front_ = front;
  size_ = keep;
  capacity_ = capacity;
  used_ = front + keep;
}

void SecretBytes::reserve(std::size_t capacity) { grow(front_ + capacity); }

void SecretBytes::append(std::string_view text) {
  if (text.empty()) return;
  // Doubling keeps repeated appends cheap: with capacity 64 and 60 bytes held, adding 10 grows to
  // 128, while adding 100 grows to the exact 160.
  if (front_ + size_ + text.size() > capacity_) grow(std::max(capacity_ * 2, front_ + size_ + text.size()));
  std::memcpy(base_ + front_ + size_, text.data(), text.size());
  size_ += text.size();
  used_ = std::max(used_, front_ + size_);
}

void SecretBytes::append(std::span<const std::uint8_t> bytes) {
  append(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SecretBytes::prepend(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > front_) {
    // Not enough room in front: the contents move up in a new buffer.
    SecretBytes moved = with_front_room(bytes.size(), size_);
    // The new front room is exactly as long as the bytes to add, so front_ ends at 0 and a further
    // prepend moves the contents again.
    moved.append(view());
    *this = std::move(moved);
  }
  front_ -= bytes.size();
  size_ += bytes.size();
  std::memcpy(base_ + front_, bytes.data(), bytes.size());
  // Matters when the contents were empty: with 16 bytes of front room, prepending 4 gives front_
  // 12, size_ 4 and used_ 16.
  used_ = std::max(used_, front_ + size_);
}

void SecretBytes::drop_front(std::size_t n) noexcept {
  n = std::min(n, size_);
  // used_ stays, so the dropped bytes are still wiped later; front_room() grows by n and
  // capacity() shrinks by n.
  front_ += n;
  size_ -= n;
}

std::span<std::uint8_t> SecretBytes::extend(std::size_t n) {
  if (front_ + size_ + n > capacity_) grow(std::max(capacity_ * 2, front_ + size_ + n));
  // The span points into the block, so it is valid only until the buffer next grows or is
  // released.
  std::span<std::uint8_t> room(base_ + front_ + size_, n);
  size_ += n;
  used_ = std::max(used_, front_ + size_);
  return room;
}

void SecretBytes::truncate(std::size_t size) noexcept {
  if (size >= size_) return;
  secure_zero(base_ + front_ + size, size_ - size);
  size_ = size;
}

// The contents, then the whole part about to be wiped when it is more (a dropped front).
void SecretBytes::observe_wipe() const noexcept {
  observe(data(), size_);
  // A 16-byte header dropped before a 100-byte payload leaves front_ 16 and used_ 116, so all 116
  // bytes are reported too.
  if (front_ != 0 || used_ != size_) observe(base_, used_);
}

void SecretBytes::clear() noexcept {
  observe_wipe();
  if (base_) secure_zero(base_, used_);
  size_ = 0;
  // The front room goes as well; later contents start at the block's first byte.
  front_ = 0;
  used_ = 0;
}

void SecretBytes::release() noexcept {
  if (base_) {
    observe_wipe();
    secure_zero(base_, used_);
    // The block is already wiped here, so the shelf holds no old contents. A refusal leaves it
    // with this function to delete.
    if (!shelf_ || !shelf_->give_back(base_, capacity_)) ::operator delete(base_);
  }
  base_ = nullptr;
  front_ = 0;
  size_ = 0;
  capacity_ = 0;
  used_ = 0;
  shelf_.reset();
}

std::shared_ptr<BufferShelf> BufferShelf::create(std::size_t capacity, std::size_t keep) {
  return std::shared_ptr<BufferShelf>(new BufferShelf(capacity, keep));
}

BufferShelf::~BufferShelf() {
  for (auto* base : spare_) ::operator delete(base);
}

SecretBytes BufferShelf::take(std::size_t front) {
  SecretBytes out;
  std::uint8_t* base = nullptr;
  {
    // The lock covers only the list; a new block is allocated after it is released.
    std::lock_guard l(lock_);
    if (!spare_.empty()) {
      base = spare_.back();
      spare_.pop_back();
    }
  }
  out.base_ = base ? base : static_cast<std::uint8_t*>(::operator new(capacity_));
  out.capacity_ = capacity_;
  out.front_ = std::min(front, capacity_);
  out.shelf_ = shared_from_this();
  return out;
}

bool BufferShelf::give_back(std::uint8_t* base, std::size_t capacity) noexcept {
  if (capacity != capacity_) return false;
  std::lock_guard l(lock_);
  if (spare_.size() >= keep_) return false;
  // The constructor reserved keep_ slots, so this push never allocates and cannot throw out of a
  // noexcept function.
  spare_.push_back(base);
  return true;
}

} // namespace support
