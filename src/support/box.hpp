// An owned, never-null, deep-copying holder for the recursive parts of the front ends' syntax
// trees (an operand inside an operand, a statement inside a statement). Copying a Box copies
// what it holds.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace support {

template <class T>
class Box {
public:
  Box(const T& value) : ptr_(std::make_unique<T>(value)) {}
  Box(T&& value) : ptr_(std::make_unique<T>(std::move(value))) {} // one move, straight onto the heap
  Box(const Box& other) : ptr_(std::make_unique<T>(*other.ptr_)) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& other) {
    if (this != &other) ptr_ = std::make_unique<T>(*other.ptr_);
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  T& operator*() { return *ptr_; }
  const T& operator*() const { return *ptr_; }
  T* operator->() { return ptr_.get(); }
  const T* operator->() const { return ptr_.get(); }

  bool operator==(const Box& other) const { return *ptr_ == *other.ptr_; }

  // False only for a Box whose value was moved out, which only a release loop does.
  bool holds() const noexcept { return ptr_ != nullptr; }

private:
  std::unique_ptr<T> ptr_;
};

// A Box holding the value, its type deduced: moved in from a temporary, copied from an lvalue.
template <class T>
Box<std::remove_cvref_t<T>> box(T&& value) {
  return Box<std::remove_cvref_t<T>>(std::forward<T>(value));
}

} // namespace support
