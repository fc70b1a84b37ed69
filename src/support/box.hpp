// An owned, never-null, deep-copying holder for the recursive parts of the front ends' syntax
// trees (an operand inside an operand, a statement inside a statement). Copying a Box copies
// what it holds. The value lives in a block of the node pool, so that making and releasing
// whole trees reuses the blocks of the trees released before.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "support/node_pool.hpp"

namespace support {

template <class T>
class Box {
public:
  // A default-made value, built in its block: the record is filled where it is kept.
  explicit Box(std::in_place_t) : ptr_(make()) {}
  Box(const T& value) : ptr_(make(value)) {}
  Box(T&& value) : ptr_(make(std::move(value))) {} // one move, straight into the block
  Box(const Box& other) : ptr_(make(*other.ptr_)) {}
  Box(Box&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Box& operator=(const Box& other) {
    if (this != &other) reset(make(*other.ptr_));
    return *this;
  }
  Box& operator=(Box&& other) noexcept {
    if (this != &other) reset(std::exchange(other.ptr_, nullptr));
    return *this;
  }
  ~Box() { destroy(ptr_); }

  T& operator*() { return *ptr_; }
  const T& operator*() const { return *ptr_; }
  T* operator->() { return ptr_; }
  const T* operator->() const { return ptr_; }

  bool operator==(const Box& other) const { return *ptr_ == *other.ptr_; }

  // False only for a Box whose value was moved out, which only a release loop does.
  bool holds() const noexcept { return ptr_ != nullptr; }

private:
  template <class... Args>
  static T* make(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* block = node_pool::allocate(sizeof(T));
    try {
      return ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
      node_pool::release(block, sizeof(T));
      throw;
    }
  }
  static void destroy(T* p) noexcept {
    if (!p) return;
    p->~T();
    node_pool::release(p, sizeof(T));
  }
  // The old value is released after the new one is in place, as a unique_ptr does: the new
  // value may have been made from a part of the old one.
  void reset(T* p) noexcept { destroy(std::exchange(ptr_, p)); }

  T* ptr_;
};

// A Box holding the value, its type deduced: moved in from a temporary, copied from an lvalue.
template <class T>
Box<std::remove_cvref_t<T>> box(T&& value) {
  return Box<std::remove_cvref_t<T>>(std::forward<T>(value));
}

} // namespace support
