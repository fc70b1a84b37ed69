// An optional text that takes one pointer of room: for a field that almost every record leaves
// empty (a token's indicator variable), so that the records stay small. Reads like
// std::optional<std::string> and converts to one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sql {

class OptionalText {
public:
  OptionalText() noexcept = default;
  OptionalText(std::nullopt_t) noexcept {}
  OptionalText(std::string text) : text_(std::make_unique<std::string>(std::move(text))) {}
  OptionalText(const OptionalText& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  OptionalText(OptionalText&&) noexcept = default;
  OptionalText& operator=(const OptionalText& other) {
    if (this != &other) text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
    return *this;
  }
  OptionalText& operator=(OptionalText&&) noexcept = default;
  ~OptionalText() = default;

  bool has_value() const noexcept { return text_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  // Present only: as for std::optional, reading an absent text through these is a fault.
  const std::string& operator*() const noexcept { return *text_; }
  const std::string* operator->() const noexcept { return text_.get(); }
  const std::string& value() const {
    if (!text_) throw std::bad_optional_access();
    return *text_;
  }
  operator std::optional<std::string>() const { return text_ ? std::optional<std::string>(*text_) : std::nullopt; }

  bool operator==(const OptionalText& other) const {
    return has_value() == other.has_value() && (!has_value() || *text_ == *other.text_);
  }

private:
  std::unique_ptr<std::string> text_;
};

} // namespace sql
